#pragma once
// The state of the tool-list editor without its window: the tool list of
// 500 line slots, the current line, the record mode that decides whether
// the fields and the editor line follow each other, the coolant code,
// the tool fields and the current tool file path; and the operations on
// them: composing and parsing, the checks before a line is stored, the
// speed calculation, loading and writing the tool file. The window shows
// the state through the refresh operations it overrides.
#include <array>
#include <string>
#include <vector>

#include "qeltool/ToolLineText.h"

class ToolEditor {
public:
    // Slots 1 to 500 hold the list; slot 0 and slot 501 always stay empty
    // so that shifting reads an empty neighbour.
    static constexpr int LastLine = 500;

    ToolEditor();
    virtual ~ToolEditor() = default;

    const std::string& line(int n) const { return m_Lines.at(n); }
    int currentLine() const { return m_CurLine; }
    bool recordMode() const { return m_RecordMode; }
    int coolantCode() const { return m_CoolantCode; }
    const ToolFields& fields() const { return m_Fields; }
    const std::string& toolFilePath() const { return m_ToolFilePath; }

    // Builds the record line from the fields into the editor line, only
    // while record mode is set.
    void ComposeToolLine();
    // While record mode is set, fills the fields from the editor line; in
    // any case the kind field then shows the name of the kind number.
    void ParseToolLine();

    // The checks before a line is stored; each returns true when the
    // confirmation is to stop.
    bool CheckKindPosition();
    bool CheckDuplicateToolNumber();
    bool CheckDuplicateDiameter();
    bool CheckLevelRange();
    bool CheckTapPitch();
    bool CheckValueRanges();

    // Puts the editor line back into the current line after the checks.
    void OnConfirmLine();
    // The same; whether the line was stored.
    bool ConfirmLine();
    // Adds the tool of the fields as a new record line at the end of its
    // kind's block (at the end of the list when the list has no block of
    // its kind), through the checks of a confirmation; the new line becomes
    // the current one. Whether it was added.
    bool AddNewTool();
    // The line a new tool of the kind goes to.
    int NewToolLine(int kind) const;
    void OnDeleteLine();
    void OnInsertLine();
    // Speed and feed of a drill or carbide drill into SE and FE.
    void OnCalcSpeed();

    // Replaces the list with the lines of the file.
    void LoadToolFile(const std::string& path);
    // Writes every non-empty line of the list to path, beside the file
    // first; raises platform::FileError and then leaves path as it was.
    void WriteToolLines(const std::string& path) const;

    // The tool numbers 1 to 500 that no record line uses.
    std::vector<int> FreeToolNumbers() const;
    // The diameter texts of the record lines of the current kind number.
    std::vector<std::string> KindDiameters() const;

protected:
    // Starts the list with the built-in lines and makes the line after
    // them current.
    void WriteBuiltInList();
    // Selecting line n of the list.
    void SelectLine(int n);

    // The window's side: show the fields; refill the list with the
    // non-empty lines, the current one selected; show lines 1 to count as
    // loaded, empty ones included; refill the free tool numbers and the
    // diameters of the kind; the title after a load.
    virtual void RefreshControls() {}
    virtual void RefillList() {}
    virtual void ShowLoadedLines(int /*count*/) {}
    virtual void RefillFreeToolNumbers() {}
    virtual void FillKindDiameters() {}
    virtual void ShowLoadedTitle(const std::string& /*path*/) {}

    std::array<std::string, LastLine + 2> m_Lines;
    int m_CurLine = 1;
    bool m_RecordMode = false;
    int m_CoolantCode = 8;
    ToolFields m_Fields;
    std::string m_ToolFilePath = "default.tl";

private:
    bool ask(const std::string& question) const;
    // Lines from..500 take the text of the line after them, or lines
    // 500..from+1 the text of the line before them.
    void shiftUp(int from);
    void shiftDown(int from);
};
