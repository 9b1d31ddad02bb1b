#pragma once
// The check of a class menu file against the tool file: for every entry
// of the menu, which of the tools it names (drills, carbide drills, a
// two-flute end mill, a reamer, a tap, and the entry's own tool) the tool
// file holds. It reads both files from disk, reports through message
// boxes and changes nothing.
#include <array>
#include <string>
#include <vector>

// The menu files of the tool kinds and the kind each stands for.
class NBCTOOLGROUP {
public:
    struct Entry {
        std::string header;
        std::string menuFile;
        int kind = 0;
    };

    void Fill();
    // The kind of the last entry whose menu file name contains the file
    // name of path (without folder and extension); 0 when none does.
    int KindOfFile(const std::string& path) const;

    const std::array<Entry, 14>& entries() const { return m_Entries; }

private:
    std::array<Entry, 14> m_Entries;
};

class NBUMenuFileChk {
public:
    // One tool a menu line asks for: kind 0 when the line does not.
    struct Required {
        std::string keyword;
        double diameter = 0;
        int kind = 0;
        bool found = false;
    };
    // The entries in the order the menu line is read.
    enum Slot { UDD, ADD, BDD, UDS, ADS, BDS, HZA, RMD, TPM, OWN, SlotCount };
    // At most this many lines of each file take part.
    static constexpr std::size_t MaxLines = 999;

    // The kind number and diameter of a tool line; 0 when the key is
    // missing or stands at the line's first character.
    int ReadKindNumber(const std::string& toolLine) const;
    double ReadDiameter(const std::string& toolLine) const;

    void Setup(const std::string& toolFilePath, const std::string& menuFilePath);
    // The whole check of one menu file with its messages; whether the last
    // menu line found any tool. A file that cannot be read raises
    // platform::FileError.
    bool CheckMenuFile(const std::string& toolFilePath, const std::string& menuFilePath);
    // One menu line: true when a tool it needs was found.
    bool CheckMenuLine(const std::string& menuLine);
    // Marks the required entries the current tool matches.
    bool MatchTool(std::string& found);
    void ListMissing(std::string& missing) const;
    std::string FormatFound(const Required& r) const;
    std::string FormatMissing(const Required& r) const;
    // Removes a leading "M", then a leading "RM".
    void StripSizePrefix(std::string& text) const;
    bool ReadOwnTool(const std::string& menuLine);
    bool ReadKeywordValue(const std::string& menuLine, Slot slot);
    void ResetRequired();
    bool ParseMenuLine(const std::string& menuLine);
    void ReadToolFile(const std::string& path);
    void ReadMenuFile(const std::string& path);

    const Required& required(Slot s) const { return m_Required[s]; }
    int menuKind() const { return m_MenuKind; }
    const std::vector<std::string>& toolLines() const { return m_ToolLines; }
    const std::vector<std::string>& menuLines() const { return m_MenuLines; }

private:
    std::vector<std::string> readLines(const std::string& path) const;

    std::string m_ToolFilePath;
    std::string m_MenuFilePath;
    std::vector<std::string> m_ToolLines;
    std::vector<std::string> m_MenuLines;
    int m_MenuKind = 0;
    int m_CurKind = 0;
    double m_CurDiameter = 0;
    std::array<Required, SlotCount> m_Required;
    NBCTOOLGROUP m_Group;
};
