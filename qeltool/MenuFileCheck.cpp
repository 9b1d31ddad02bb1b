/*
 * Compares the tools that each line of a menu file asks for with the lines of a tool file and
 * reports the outcome in message boxes. A menu line is first turned into the slots of m_Required,
 * each holding a kind and a diameter; then each tool line is read into m_CurKind and m_CurDiameter
 * and tried against those slots. The slots are shared from line to line, so they are reset before
 * each parse, and the menu file's own kind must be known before the first one.
 */
#include "qeltool/MenuFileCheck.h"

#include <cmath>
#include <cstdint>

#include "toolfile/ClassMenuGrammar.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/cp932.h"

namespace {
namespace menucheck {

using platform::MbButtons;
using platform::MbIcon;

// The order in which a tool is matched and the missing ones are listed.
constexpr NBUMenuFileChk::Slot VisitOrder[] = {
    NBUMenuFileChk::UDD, NBUMenuFileChk::ADD, NBUMenuFileChk::BDD, NBUMenuFileChk::UDS, NBUMenuFileChk::ADS,
    NBUMenuFileChk::BDS, NBUMenuFileChk::HZA, NBUMenuFileChk::TPM, NBUMenuFileChk::RMD, NBUMenuFileChk::OWN,
};

struct Fixed {
    const char* keyword;
    int kind;
};
// Indexed by slot, so the rows must keep the order of Slot from UDD to TPM. The kind is what a
// tool line's ST number must equal: a UDS size is met by ST 22, not by ST 2.
constexpr Fixed Keywords[] = {
    {"UDD", 2}, {"ADD", 2}, {"BDD", 2}, {"UDS", 22}, {"ADS", 22}, {"BDS", 22}, {"HZA", 26}, {"RMD", 4}, {"TPM", 5},
};

std::string lower(std::string s)
{
    // Only ASCII letters change, whatever the locale; bytes of 0x80 and above pass through as they
    // are.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The file name of path without its folder and extension.
std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched after the folder is cut off, so a dot in a folder's name does no harm.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

// A key that counts only after the line's first character.
std::size_t keyAfterFirst(const std::string& line, const char* key)
{
    const std::size_t at = FindMenuKeyword(line, key);
    return at == 0 ? std::string::npos : at;
}

} // namespace menucheck
} // namespace

void NBCTOOLGROUP::Fill()
{
    m_Entries = {{
        {"[CENTR:]", "partCentr.ini", 1},
        {"[SPDRL:]", "partSDrill.ini", 22},
        {"[DRILL:]", "partDrill.ini", 2},
        {"[2MILL:]", "part2Mill.ini", 26},
        {"[EDGE :]", "partEdge.ini", 23},
        {"[REAMR:]", "partReamr.ini", 4},
        {"[TAPP :]", "partTapp.ini", 5},
        {"[BORNG:]", "partBoring.ini", 21},
        {"[VRTCL:]", "partVrtcl.ini", 25},
        {"[ARA 1:]", "partMill.ini", 56},
        {"[MID 1:]", "partMill.ini", 61},
        {"[FIN 1:]", "partMill.ini", 66},
        {"[SPST:]", "partSpst.ini", 0},
        {"[SPST:]", "partBolt.ini", 0},
    }};
}

// The last entry whose file name contains the given base name decides: partMill.ini stands in the
// table with 56, 61 and 66 and gives 66. The result 0, also given when nothing fits, keeps the OWN
// slot out of matching. Fill() must have run before.
int NBCTOOLGROUP::KindOfFile(const std::string& path) const
{
    // File names are compared without regard to letter case.
    const std::string name = menucheck::lower(menucheck::baseName(path));
    int kind = 0;
    for (const Entry& e : m_Entries)
        if (menucheck::lower(e.menuFile).find(name) != std::string::npos)
            kind = e.kind;
    return kind;
}

int NBUMenuFileChk::ReadKindNumber(const std::string& toolLine) const
{
    // A line without ST gets kind 0, which MatchTool can pair with no slot.
    if (menucheck::keyAfterFirst(toolLine, "ST") == std::string::npos)
        return 0;
    return MenuKeywordInt(toolLine, "ST", 5);
}

double NBUMenuFileChk::ReadDiameter(const std::string& toolLine) const
{
    if (menucheck::keyAfterFirst(toolLine, "DA") == std::string::npos)
        return 0;
    return MenuKeywordValue(toolLine, "DA", 7);
}

void NBUMenuFileChk::Setup(const std::string& toolFilePath, const std::string& menuFilePath)
{
    m_ToolFilePath = toolFilePath;
    m_MenuFilePath = menuFilePath;
    // OWN has no row in Keywords; ReadOwnTool fills it for each menu line. The keywords set here
    // outlast ResetRequired and are printed in the reports.
    for (int s = UDD; s <= TPM; ++s) {
        m_Required[s].keyword = menucheck::Keywords[s].keyword;
        m_Required[s].kind = menucheck::Keywords[s].kind;
    }
}

bool NBUMenuFileChk::CheckMenuFile(const std::string& toolFilePath, const std::string& menuFilePath)
{
    Setup(toolFilePath, menuFilePath);
    platform::messageBox("設定ファイルのチェック開始\n\n" + m_MenuFilePath, menucheck::MbButtons::Ok,
                         menucheck::MbIcon::Information, m_ToolFilePath);
    m_Group.Fill();
    m_MenuKind = m_Group.KindOfFile(m_MenuFilePath);
    ReadToolFile(m_ToolFilePath);
    ReadMenuFile(m_MenuFilePath);
    bool found = false;
    for (const std::string& line : m_MenuLines) {
        found = CheckMenuLine(line);
        if (!found)
            platform::messageBox("未登録工具が設定されてます\n\n" + line, menucheck::MbButtons::Ok,
                                 menucheck::MbIcon::Information, m_ToolFilePath);
    }
    platform::messageBox("設定ファイルのチェック終了\n\n" + m_ToolFilePath);
    return found;
}

bool NBUMenuFileChk::CheckMenuLine(const std::string& menuLine)
{
    ResetRequired();
    ParseMenuLine(menuLine);
    std::string foundList;
    bool found = false;
    // The search goes on after a match, since other tool lines may meet the remaining slots; two
    // lines that meet the same slot are both listed.
    for (const std::string& toolLine : m_ToolLines) {
        m_CurKind = ReadKindNumber(toolLine);
        m_CurDiameter = ReadDiameter(toolLine);
        std::string text;
        if (MatchTool(text)) {
            foundList += text;
            found = true;
        }
    }
    std::string missing;
    ListMissing(missing);
    // The missing sizes are shown only beside at least one match; with none, CheckMenuFile reports
    // the whole line instead.
    if (found)
        platform::messageBox("工具検索ができました\n\n" + menuLine + foundList + missing);
    return found;
}

bool NBUMenuFileChk::MatchTool(std::string& found)
{
    bool any = false;
    for (Slot s : menucheck::VisitOrder) {
        Required& r = m_Required[s];
        // Diameters come from parsed text, so they are compared with a tolerance: 8.5004 meets
        // 8.5, 8.502 does not. One tool line can meet several slots: kind 2 with 8.5 marks both
        // UDD and ADD if both ask for 8.5.
        if (r.kind != 0 && r.kind == m_CurKind && std::fabs(r.diameter - m_CurDiameter) < 0.001) {
            r.found = true;
            found += FormatFound(r);
            any = true;
        }
    }
    return any;
}

void NBUMenuFileChk::ListMissing(std::string& missing) const
{
    for (Slot s : menucheck::VisitOrder) {
        const Required& r = m_Required[s];
        // Keywords absent from the menu line have kind 0 and are passed over. OWN takes the menu
        // file's kind even when its size is 0, hence the extra test on the diameter.
        if (r.kind != 0 && !r.found && (s != OWN || r.diameter != 0))
            missing += FormatMissing(r);
    }
}

std::string NBUMenuFileChk::FormatFound(const Required& r) const
{
    return "\n\n  検索　" + r.keyword + platform::formatC("  Dia=%4.3f", r.diameter);
}

std::string NBUMenuFileChk::FormatMissing(const Required& r) const
{
    return "\n\n未検索　" + r.keyword + platform::formatC("  Dia=%4.3f", r.diameter);
}

void NBUMenuFileChk::StripSizePrefix(std::string& text) const
{
    if (text.starts_with("M"))
        text.erase(0, 1);
    if (text.starts_with("RM"))
        text.erase(0, 2);
}

// The size leading the line has no keyword to tell its kind, so it takes that of the menu file:
// under partTapp.ini a line starting with M10 is stripped to 10 and gets kind 5.
bool NBUMenuFileChk::ReadOwnTool(const std::string& menuLine)
{
    std::string size = menuLine;
    StripSizePrefix(size);
    Required& own = m_Required[OWN];
    own.keyword.clear();
    own.diameter = platform::parseDouble(platform::cp932::encode(size), 0, 9);
    own.kind = m_MenuKind;
    return true;
}

bool NBUMenuFileChk::ReadKeywordValue(const std::string& menuLine, Slot slot)
{
    Required& r = m_Required[slot];
    // A keyword at the very start of the line counts as absent.
    const char* keyword = menucheck::Keywords[slot].keyword;
    if (menucheck::keyAfterFirst(menuLine, keyword) == std::string::npos) {
        r.diameter = 0;
        r.kind = 0;
        r.found = false;
        return false;
    }
    r.diameter = MenuKeywordValue(menuLine, keyword, 9);
    r.kind = menucheck::Keywords[slot].kind;
    return true;
}

void NBUMenuFileChk::ResetRequired()
{
    // Diameters are left alone because ParseMenuLine gives each slot a new one.
    for (Required& r : m_Required) {
        r.kind = 0;
        r.found = false;
    }
}

bool NBUMenuFileChk::ParseMenuLine(const std::string& menuLine)
{
    for (int s = UDD; s <= TPM; ++s)
        ReadKeywordValue(menuLine, static_cast<Slot>(s));
    ReadOwnTool(menuLine);
    return true;
}

std::vector<std::string> NBUMenuFileChk::readLines(const std::string& path) const
{
    // Read without a limit, so that surplus lines are noticed and the user is told before the
    // check goes on with the first MaxLines.
    std::vector<std::string> lines = ReadMenuEntries(path, SIZE_MAX);
    if (lines.size() > MaxLines) {
        lines.resize(MaxLines);
        platform::messageBox(path + "\n\n999行を超える行はチェックしません");
    }
    return lines;
}

void NBUMenuFileChk::ReadToolFile(const std::string& path)
{
    m_ToolLines = readLines(path);
}

void NBUMenuFileChk::ReadMenuFile(const std::string& path)
{
    m_MenuLines = readLines(path);
}
