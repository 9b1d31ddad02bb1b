#pragma once
// The tool table's working object of the class NC output: the text tool
// file's (".tl") writer, the class menu files, the tool selection and the
// run's tool list. The built-in list and the tool file's reader, which the
// rest of the program and the tool-list editor share, are in
// toolfile/ToolTable.h. Every user builds a ToolTypeNames on the
// stack for one call or one run; nothing persists in it between them.
#include <array>
#include <cstdint>
#include <string>

#include "toolfile/ToolFileFormat.h"
#include "toolfile/ToolKindNames.h"
#include "core/ToolRecord.h"

class MachineTemplate;

namespace platform {
class TextFile;
}

// The tool the class NC tool list shows as current: the fields of a
// ToolRecord without USRT and PM.
struct CurrentTool {
    std::int32_t ST = 2;
    double DA = 8.5;
    double TL = 200.0;
    double SL = 100.0;
    double GL = 5.0;
    std::int32_t SE = 600;
    std::int32_t FE = 120;
    double QQ = 3.0;
    std::int32_t GD = 73;
    std::int32_t LV = 0;
};

class ToolTypeNames {
public:
    // Lines 1 to ToolListCapacity of the tool list hold lines; slot 0 none.
    static constexpr int ToolListCapacity = 104;

    ToolTypeNames();

    // Writes the tools of the table (kind 1 or more) with the banner and a
    // section header at every change of kind. noLevel 1 writes every level
    // as 2. A file error reaches the caller.
    void WriteToolFile(const std::string& path, const ToolTableArray& table, int noLevel);

    // The class menu files. Each creates (or replaces) its file and writes
    // the banner, the entries and the closing comments; a file error
    // reaches the caller. The size menus of the tool kinds list the records
    // 1 to 299 of their kind in tool number order.
    void ExportMillMenuFile(const std::string& path, const ToolTableArray& table);
    void ExportCentrMenuFile(const std::string& path, const ToolTableArray& table);
    void ExportDrillMenuFile(const std::string& path, const ToolTableArray& table);
    void ExportReamerMenuFile(const std::string& path, const ToolTableArray& table);
    void ExportTapMenuFile(const std::string& path, const ToolTableArray& table);
    void ExportSDrillMenuFile(const std::string& path, const ToolTableArray& table);
    void Export2MillMenuFile(const std::string& path, const ToolTableArray& table);
    void ExportBoringMenuFile(const std::string& path, const ToolTableArray& table);
    void ExportEdgeMenuFile(const std::string& path, const ToolTableArray& table);
    void ExportVerticalMenuFile(const std::string& path, const ToolTableArray& table);
    void ExportBoltMenuFile(const std::string& path);
    void ExportZagriMenuFile(const std::string& path);
    void ExportSpstMenuFile(const std::string& path);
    void ExportHillGPMenuFile(const std::string& path);
    void ExportPocketMenuFile(const std::string& path);
    void ExportUMillMenuFile(const std::string& path);
    void ExportVMillMenuFile(const std::string& path);
    void ExportKeyMenuFile(const std::string& path);
    void ExportPiasArcMenuFile(const std::string& path);
    void ExportMetalFile(const std::string& path);
    void ExportClassMenuFile(const std::string& path);
    void ExportClassNameFile(const std::string& path);

    // The first tool of kind ST and diameter DA (exactly) in tool number
    // order: its number when its level is LV, -1 when it is not, 0 when
    // there is none. Without useLevel 1 a kind of 1000 or more never
    // matches. The template and the list are not used.
    int FindTool(const ToolTableArray& tools, const MachineTemplate& machine,
                 const ToolTypeNames& list, int ST, double DA, int LV, int useLevel) const;
    // Replaces the tool number by the tool's substitute when both are
    // positive. A substitute beyond the table or naming an empty record is
    // not used; a message names both numbers.
    void RedirectTool(const ToolTableArray& tools, int* toolNumber, const std::int32_t* substitute) const;
    // Copies the cutting data of tool TN into the template's variables.
    void ApplyToolToTemplate(const ToolTableArray& tools, MachineTemplate& machine,
                             const ToolTypeNames& list, int TN) const;

    // Shows, once at the end of a run, that the tool list lost lines.
    void ReportIncompleteToolList() const;
    bool IsToolListIncomplete() const { return m_ListDropped > 0; }

    // The kind's name; empty for unnamed kinds and kinds beyond 0 to 100.
    std::string KindName(int ST) const;

    const CurrentTool& GetCurrentTool() const { return m_CurrentTool; }
    void SetCurrentST(std::int32_t v) { m_CurrentTool.ST = v; }
    void SetCurrentDA(double v) { m_CurrentTool.DA = v; }
    void SetCurrentTL(double v) { m_CurrentTool.TL = v; }
    void SetCurrentSL(double v) { m_CurrentTool.SL = v; }
    void SetCurrentGL(double v) { m_CurrentTool.GL = v; }
    void SetCurrentSE(std::int32_t v) { m_CurrentTool.SE = v; }
    void SetCurrentFE(std::int32_t v) { m_CurrentTool.FE = v; }
    void SetCurrentQQ(double v) { m_CurrentTool.QQ = v; }
    void SetCurrentGD(std::int32_t v) { m_CurrentTool.GD = v; }
    void SetCurrentLV(std::int32_t v) { m_CurrentTool.LV = v; }

    // Appends a line to the tool list; beyond its capacity the line is
    // not kept and the list counts as incomplete.
    void AppendListLine(const std::string& line);

    CurrentTool m_CurrentTool;
    int m_ListCount = 0;
    std::array<std::string, ToolListCapacity + 1> m_ListLines;
    std::array<std::string, ToolKindNameCount> m_KindNames;

private:
    int m_ListDropped = 0;  // lines of the run that found no room
};

// Selects the tool of kind ST and diameter DA for the pass of level LV:
// the tool number when a tool serves in this pass (its data then in the
// template and a line in the tool list), 0 when it is missing and this is
// the pass of its kind (then entered in the list as missing), -1 when the
// element is not machined in this pass.
int SelectTool(const ToolTableArray& tools, MachineTemplate& machine, ToolTypeNames& list, int ST,
               double DA, int LV, int useLevel);
// Makes tool TN the list's current tool and appends its tool-list line;
// withD 1 prints the compensation number.
void WriteToolListLine(const ToolTableArray& tools, MachineTemplate& machine, ToolTypeNames& list,
                       int TN, int withD);
// Appends the missing-tool line and clears the tool-change values.
void WriteToolNotFound(MachineTemplate& machine, ToolTypeNames& list, int TN, double DA);

// Writes the eight-line star banner of the exported text files, with the
// application's version text and the title.
void WriteFileHeader(platform::TextFile& file, const std::string& title);
