#include "classnc/MachineTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "classnc/ToolTypeNames.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

namespace {
namespace machinefile {

struct BuiltInVariable {
    int index;
    const char* token;
    double value;
};

constexpr BuiltInVariable BuiltInVariables[] = {
    {1, "<XPOS>", 0},     {2, "<YPOS>", 0},    {3, "<ZPOS>", 0},    {4, "<WPOS>", 185},
    {5, "<MPOS>", 185},   {6, "<TNO>", 11},    {7, "<FEED>", 40},   {8, "<RPM>", 800},
    {9, "<KOTEI>", 73},   {10, "<RREF>", 5},   {11, "<QQQ>", 4.5},  {12, "<GCODE>", 1},
    {13, "<RUDS>", 10},   {14, "<IPOS>", 10},  {15, "<JPOS>", 10},  {16, "<WORLD>", 54},
    {17, "<TOFH>", 43},   {18, "<ABS>", 90},   {19, "<INC>", 91},   {20, "<DIA>", 20},
    {21, "<NXTN>", 20},   {22, "<FD3>", 500},  {23, "<FD2>", 400},  {24, "<FD1>", 200},
    {25, "<ZSEQ>", 1001}, {26, "<MSEQ>", 2001}, {27, "<NSEQ>", 0},  {151, "", 100},
    {152, "", 4},         {153, "<HLVL>", 0},  {155, "<TLVL>", 19}, {156, "<POMP>", 8},
    {158, "<DNO>", 11},   {163, "", 1.0},      {164, "", 1.0},      {166, "", 0.2},
    {167, "", 0.1},       {168, "", 0.8},
};

// The slots whose value the output takes as an int: the cycle's G code
// and the feeds of the milling moves.
constexpr int IntegerSlots[] = {TemplateVar::Kotei, TemplateVar::Fd3, TemplateVar::Fd1};

// Whether the value of a slot can be written in its word: every value is
// finite, and an int slot's lies in the range of an int.
bool fitsItsWord(int slot, double value)
{
    if (!std::isfinite(value))
        return false;
    for (int s : IntegerSlots)
        if (s == slot)
            return value > std::numeric_limits<int>::min() - 1.0 && value < std::numeric_limits<int>::max() + 1.0;
    return true;
}

const char* const CommentLine = "*（この行は注釈行です）";
const char* const LastLine = "*  ここまで記述できます";
const char* const DrillLine = "G%2.0<KOTEI>Z%3.2<ZPOS> R%3.2<RREF> Q%2.2<QQQ> P30 F%-4.0<FEED>L0";
const char* const MenmenLine = "G81Z%3.2<ZPOS> R%3.2<RREF>  P30 F%-4.0<FEED>L0";

struct BuiltInLine {
    int index;
    const char* text;
};

// A canned-cycle section: header, cycle line, tool line, two comments.
#define QEL_CYCLE(at, header, cycle, tool) \
    {at, header}, {at + 1, cycle}, {at + 2, tool}, {at + 3, CommentLine}, {at + 4, LastLine}

const BuiltInLine BuiltInLines[] = {
    {1, "[TOOLCHENGE:]"},
    {2, "N%-4.0<NSEQ>"},
    {3, "G91G28Z0T%-3.0<TNO>"},
    {4, "M06"},
    {5, "G90 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS>"},
    {6, "G43Z%4.2<WPOS> H%2.0<TNO> S%-4.0<RPM>"},
    {7, "M03"},
    {8, "M%-2.0<POMP>"},
    {9, CommentLine},
    {10, "(TOOL LEVEL  NO%3.0<TLVL>)"},
    {11, "[CANCEL:]"},
    {12, "M09"},
    {13, "M05"},
    {14, "*"},
    {15, LastLine},
    QEL_CYCLE(16, "[CENTER:]", "G81Z%2.2<ZPOS> R%3.2<RREF>  P30 F%-4.0<FEED>L0",
              "(CENTR D%3.2<DIA> H%4.2<HLVL>)"),
    QEL_CYCLE(21, "[DRILL:]", DrillLine, "(DRILL D%3.2<DIA> H%4.2<HLVL>)"),
    QEL_CYCLE(26, "[REAMER:]", "G%2.0<KOTEI>Z%3.2<ZPOS> R%3.2<RREF>  P30 F%-4.0<FEED>L0",
              "(REAM D%3.2<DIA> H%4.2<HLVL>)"),
    QEL_CYCLE(31, "[TAPPING:]", "G84Z%3.2<ZPOS> R%3.2<RREF>  P30 F%-4.0<FEED>L0",
              "(TAPP D%3.2<DIA> H%4.2<HLVL>)"),
    QEL_CYCLE(36, "[BORING:]", "G%2.0<KOTEI>Z%3.2<ZPOS> R%3.2<RREF> Q0.5 P30 F%-4.0<FEED>L0",
              "(BORNG D%3.2<DIA> H%4.2<HLVL>)"),
    QEL_CYCLE(41, "[SDRILL:]", DrillLine, "(SUPR DRL D%3.2<DIA> H%4.2<HLVL>)"),
    QEL_CYCLE(46, "[MENMEN:]", MenmenLine, "(MENMEN D%3.2<DIA> H%4.2<HLVL>)"),
    QEL_CYCLE(51, "[V-MILL:]", MenmenLine, "(V-MILL D%3.2<DIA> H%4.2<HLVL>)"),
    QEL_CYCLE(56, "[2MILL:]", DrillLine, "(2MILL D%3.2<DIA> H%4.2<HLVL>)"),
    {101, "[XYPOS:]"},
    {102, "X%4.3<XPOS> Y%4.3<YPOS>"},
    {103, "[LINE:]"},
    {104, "G%-2.0<GCODE>X%4.3<XPOS>Y%4.3<YPOS>F%-4.0<FEED>"},
    {105, "[ARC1:]"},
    {106, "G%-2.0<GCODE>X%4.3<XPOS>Y%4.3<YPOS>R%-5.3<RUDS>F%-4.0<FEED>"},
    {107, "[ARC2:]"},
    {108, "*  G%2.0<GCODE> X%4.3<XPOS> Y%4.3<YPOS> I%-5.3<IPOS> J%-5.3<JPOS>"},
    {201, "[MLST:]"},
    {202, "G00Z%4.3<MPOS>"},
    {203, "X%4.3<XPOS> Y%4.3<YPOS>"},
    {204, "Z%3.2<RREF>"},
    {205, "*G01Z%4.3<ZPOS>F%-4.0<FD1>"},
    {211, "*[ZAGRI:]"},
    {212, "N%4.0<MSEQ>G%-2.0<GCODE>X%4.3<XPOS>Y%4.3<YPOS>F%-4.0<FEED>"},
    {213, "G%-2.0<GCODE>Y%4.3<YPOS>J%4.3<JPOS>Z%4.3<ZPOS>F%-4.0<FEED>"},
    {214, "*"},
    {215, "G%-2.0<GCODE>X%4.3<XPOS>Y%4.3<YPOS>I%4.3<IPOS>J%4.3<JPOS> F%-4.0<FEED>"},
    {216, "G%-2.0<GCODE>X%4.3<XPOS>Y%4.3<YPOS>F%-4.0<FEED>"},
    {217, "N%4.0<MSEQ>G%-2.0<GCODE>D%2.0<DNO>X%4.3<XPOS>Y%4.3<YPOS>F%-4.0<FEED>"},
    {220, "*[MILLFMT:]"},
    {221, "G%-2.0<GCODE>X%4.3<XPOS>Y%4.3<YPOS>Z%4.3<ZPOS>F%-4.0<FEED>"},
    {222, "G%-2.0<GCODE>X%4.3<XPOS>Y%4.3<YPOS>Z%4.3<ZPOS>R%-5.3<RUDS>F%-4.0<FEED>"},
    {223, "G%-2.0<GCODE>X%4.3<XPOS>Y%4.3<YPOS>Z%4.3<ZPOS>I%4.3<IPOS>J%4.3<JPOS> F%-4.0<FEED>"},
    {224, "N%4.0<MSEQ>G01G%-2.0<GCODE>X%4.3<XPOS>Y%4.3<YPOS>F%-4.0<FEED>"},
    {225, "N%4.0<MSEQ>G01G%-2.0<GCODE>D%2.0<DNO>X%4.3<XPOS>Y%4.3<YPOS>F%-4.0<FEED>"},
    {226, "G40G%-2.0<GCODE>X%4.3<XPOS>Y%4.3<YPOS>F%-4.0<FEED>"},
};

#undef QEL_CYCLE

const char* const FileTitle = "MACHINE  TEMPLATE";
const char* const ClosingComments[] = {
    "*",
    "*",
    "*",
    "*本ファイルはマシンファイルよりエクスポートされたファイルです",
    "*ユーザーはこのファイルを編集して独自の仕様を作成することが許されています",
    "*",
    "*修正は十分に注意を払い、編集後の結果は必ず確認してください",
    "*",
    "*データ行の削除、行の追加挿入をしてはいけません",
    "*データの修正削除は基本的には禁止します",
};

const char* const ReadingMessage = "テンプレートファイルを読み込む  ";
const char* const OverlongMessage =
    "テンプレートファイルの行が表に収まらないため、超えた行は読み込みませんでした\n\n";

// What the reader does with the lines of the section it is in.
enum class ReadState { Ignore = 0, Variables = 1, Lines = 2, Values = 3, Words = 4, Placed = 5 };

struct PlacedHeader {
    const char* header;
    int index;
};

constexpr PlacedHeader PlacedHeaders[] = {
    {"[XYPOS:]", 101}, {"[LINE:]", 103}, {"[ARC1:]", 105}, {"[ARC2:]", 107}};

constexpr std::size_t ValueWindow = 50;  // characters read after "="

} // namespace machinefile
} // namespace

MachineTemplate::MachineTemplate()
{
    SetDefaultTemplate();
}

void MachineTemplate::SetDefaultTemplate()
{
    ForgetCompiledLines();
    for (const machinefile::BuiltInVariable& v : machinefile::BuiltInVariables) {
        m_Vars[static_cast<std::size_t>(v.index)].token = v.token;
        m_Vars[static_cast<std::size_t>(v.index)].value = v.value;
    }
    for (const machinefile::BuiltInLine& l : machinefile::BuiltInLines)
        m_Lines[static_cast<std::size_t>(l.index)] = l.text;
}

void MachineTemplate::ExportMachineFile(const std::string& path)
{
    // Only the built-in template is exported: entries a read file added
    // beside the built-in ones go as well.
    m_Vars.fill(TemplateVariable{});
    m_Lines.fill(std::string{});
    SetDefaultTemplate();

    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    WriteFileHeader(file, machinefile::FileTitle);
    file.writeLine("[INIT:]");
    for (int i = 1; i <= m_VarCount; ++i) {
        const TemplateVariable& v = m_Vars[static_cast<std::size_t>(i)];
        if (v.token.find('<') != std::string::npos)
            file.writeLine(v.token + "=" + platform::formatC("%f", v.value));
    }
    file.writeLine("*");
    file.writeLine("*");
    file.writeLine("[FORMAT:]");
    for (int i = 1; i <= m_LineCount; ++i)
        if (!m_Lines[static_cast<std::size_t>(i)].empty())
            file.writeLine(m_Lines[static_cast<std::size_t>(i)]);
    for (const char* line : machinefile::ClosingComments)
        file.writeLine(line);
    file.close();
}

namespace {
namespace machinefile {

bool isHeader(std::string_view line)
{
    if (line == "[INIT:]" || line == "[FORMAT:]" || line == "[VALUE:]" || line == "[WORD:]")
        return true;
    for (const PlacedHeader& h : PlacedHeaders)
        if (line == h.header)
            return true;
    return false;
}

// A line without the blanks and tabs an editor may leave behind it.
std::string_view withoutTrailingBlanks(std::string_view line)
{
    const std::size_t end = line.find_last_not_of(" \t");
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

// The text a line stands for: a header of the reader or of a section the
// emitters check is the header whatever blanks follow it; any other line
// is kept as written.
std::string storedText(const std::string& line)
{
    const std::string_view head = withoutTrailingBlanks(line);
    if (head.size() == line.size())
        return line;
    if (isHeader(head))
        return std::string(head);
    for (const TemplateSection& s : TemplateSections::All)
        if (head == s.text)
            return std::string(head);
    return line;
}

// The sections every exported file holds: a file without one of them was
// damaged, and its edits there would be lost unseen.
constexpr const char* ExpectedSections[] = {"[INIT:]", "[FORMAT:]", "[XYPOS:]", "[LINE:]", "[ARC1:]", "[ARC2:]"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the digits from at.
std::size_t skipDigits(std::string_view s, std::size_t at)
{
    while (at < s.size() && isDigit(s[at]))
        ++at;
    return at;
}

// The end of the decimal number at the start of s (after blanks and a
// sign), 0 when none stands there whole: digits with an optional point
// and fraction, or a point and digits, then an optional exponent.
std::size_t numberEnd(std::string_view s)
{
    std::size_t at = 0;
    while (at < s.size() && isBlank(s[at]))
        ++at;
    if (at < s.size() && (s[at] == '+' || s[at] == '-'))
        ++at;
    const std::size_t whole = skipDigits(s, at);
    std::size_t end = whole;
    if (end < s.size() && s[end] == '.')
        end = skipDigits(s, end + 1);
    if (whole == at && end <= whole + 1)
        return 0;  // no digit before or after the point
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        std::size_t exp = end + 1;
        if (exp < s.size() && (s[exp] == '+' || s[exp] == '-'))
            ++exp;
        const std::size_t digits = skipDigits(s, exp);
        if (digits == exp)
            return 0;
        end = digits;
    }
    return end;
}

// Why a line of "[INIT:]" cannot stand there, empty when it can: a
// variable "<NAME>=value" whose number the reader takes whole, a comment,
// an empty line or the header that ends the section. A plain scan: file
// lines can be as long as the text reader lets them be.
std::string variableLineFault(std::string_view line)
{
    if (line.empty() || line.front() == '*' || isHeader(line))
        return {};
    const char* const unreadable = "変数の行（<名前>=数値）として読めません";
    const std::size_t close = line.find_first_of("<>=", 1);
    if (line.front() != '<' || close == std::string_view::npos || close == 1 || line[close] != '>' ||
        close + 1 >= line.size() || line[close + 1] != '=')
        return unreadable;
    const std::string_view value = line.substr(close + 2);
    std::size_t end = numberEnd(value);
    if (end == 0)
        return unreadable;
    const std::size_t number = end;
    while (end < value.size() && isBlank(value[end]))
        ++end;
    if (end != value.size())
        return unreadable;
    // The value is read from the first characters after "="; a number
    // running past them would be taken as another value.
    if (number > ValueWindow)
        return platform::formatC("数値が長すぎます（= の後 %d 文字までです）", static_cast<int>(ValueWindow));
    return {};
}

const char* builtInToken(int index)
{
    for (const BuiltInVariable& v : BuiltInVariables)
        if (v.index == index)
            return v.token;
    return "";
}

// The variables a run sets by their index, which the file places by the
// order of its lines.
constexpr int PlacedVariableLast = 27;

// Format lines written without the comment test: the position line and
// the lines of the motion writers.
constexpr int AlwaysWrittenLines[] = {102, 212, 213, 215, 216, 217, 221, 222, 223, 224, 225, 226};

// A template has some hundred lines (its tables hold 401 variables and
// 401 format lines); a file far past that is no template, and is refused
// before it takes the memory its lines would. Any one line the text reader
// takes still fits the byte bound.
constexpr std::size_t MaxFileLines = 10000;
constexpr std::size_t MaxFileBytes = 4 * platform::TextFile::MaxLineBytes;

// The refusal of a file that passes one of the bounds at the given line.
platform::FileError tooLarge(const platform::TextFile& file, std::size_t line, const std::string& what,
                             const std::string& bound, std::size_t limit)
{
    const std::string at = std::to_string(line), most = std::to_string(limit);
    return platform::FileError(platform::FileError::Kind::Format, file.path(),
                               "line " + at + ": a template has at most " + most + " " + what,
                               at + " 行目で" + bound + "の上限（" + most + "）を超えています");
}

// The lines of a file, whichever of CR LF, LF or CR ends them (old
// editors end lines with CR alone).
std::vector<std::string> readLines(platform::TextFile& file)
{
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    std::string text;
    while (file.readLine(text)) {
        for (std::size_t from = 0;;) {
            const std::size_t cr = text.find('\r', from);
            const std::size_t length = (cr == std::string::npos ? text.size() : cr) - from;
            if (lines.size() == MaxFileLines)
                throw tooLarge(file, lines.size() + 1, "lines", "テンプレートファイルの行数", MaxFileLines);
            bytes += length;
            if (bytes > MaxFileBytes)
                throw tooLarge(file, lines.size() + 1, "bytes", "テンプレートファイルのバイト数", MaxFileBytes);
            lines.push_back(text.substr(from, length));
            if (cr == std::string::npos)
                break;
            from = cr + 1;
        }
    }
    return lines;
}

// A line quoted in a message: its start, so that a line of megabytes does
// not fill the box.
std::string quoted(const std::string& text)
{
    constexpr std::size_t Shown = 80;
    if (text.size() <= Shown)
        return text;
    std::size_t cut = Shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a character
    return text.substr(0, cut) + platform::formatC("…（%d バイト）", static_cast<int>(text.size()));
}

std::string fault(int fileLine, const std::string& text, const std::string& reason)
{
    return platform::formatC("%d 行目「", fileLine) + quoted(text) + "」 : " + reason;
}

} // namespace machinefile
} // namespace

// Where the file read last put its lines, and what is wrong with them.
struct MachineTemplate::ReadOrigin {
    std::array<int, TableSize> varLine{}, lineLine{};  // the file's line that set each entry
    std::array<std::string, TableSize> varText;       // the text of that line
    std::vector<std::pair<int, std::string>> faults;  // by the file's line, one for each line

    void Report(int fileLine, const std::string& text, const std::string& reason)
    {
        for (const auto& f : faults)
            if (f.first == fileLine)
                return;
        faults.emplace_back(fileLine, machinefile::fault(fileLine, text, reason));
    }
};

void MachineTemplate::ReadMachineFile(const std::string& path)
{
    using machinefile::ReadState;
    platform::TextFile file(path, platform::TextFile::Mode::Read);
    platform::messageBox(machinefile::ReadingMessage + path);

    // The file is read into copies, so a read error leaves the tables.
    std::array<TemplateVariable, TableSize> vars = m_Vars;
    std::array<std::string, TableSize> lines = m_Lines;
    ReadOrigin origin;
    ReadState state = ReadState::Ignore;
    int index = 0;
    int fileLine = 0;
    bool ignored = false;
    std::vector<bool> seen(std::size(machinefile::ExpectedSections), false);
    for (const std::string& piece : machinefile::readLines(file)) {
        const std::string line = machinefile::storedText(piece);
        ++fileLine;
        for (std::size_t k = 0; k < seen.size(); ++k)
            if (line == machinefile::ExpectedSections[k])
                seen[k] = true;
        if (state == ReadState::Variables) {
            ++index;
            if (index < TableSize) {
                TemplateVariable& v = vars[static_cast<std::size_t>(index)];
                const std::size_t eq = line.find('=');
                const std::string_view rest =
                    eq == std::string::npos ? std::string_view(line)
                                            : std::string_view(line).substr(eq + 1, machinefile::ValueWindow);
                v.token = eq == std::string::npos ? std::string() : line.substr(0, eq);
                v.value = platform::parseDouble(rest);
                if (!machinefile::fitsItsWord(index, v.value))
                    throw platform::FileError(platform::FileError::Kind::Format, path,
                                              "a value its word cannot hold: " + line);
                origin.varLine[static_cast<std::size_t>(index)] = fileLine;
                origin.varText[static_cast<std::size_t>(index)] = line;
                const std::size_t rref = line.find("RREF");
                const std::size_t mpos = line.find("MPOS");
                if (rref != std::string::npos && rref > 0)
                    vars[TemplateVar::ApproachClearance].value = v.value;
                else if (mpos != std::string::npos && mpos > 0)
                    vars[TemplateVar::SafeClearance].value = v.value;
                const std::string why = machinefile::variableLineFault(line);
                if (!why.empty())
                    origin.Report(fileLine, line, why);
            } else {
                ignored = true;
            }
        } else if (state == ReadState::Lines || state == ReadState::Placed) {
            ++index;
            if (index < TableSize) {
                lines[static_cast<std::size_t>(index)] = line;
                origin.lineLine[static_cast<std::size_t>(index)] = fileLine;
            } else {
                ignored = true;
            }
        }

        bool header = true;
        if (line == "[INIT:]") {
            state = ReadState::Variables;
            index = 0;
        } else if (line == "[FORMAT:]") {
            state = ReadState::Lines;
            index = 0;
        } else if (line == "[VALUE:]") {
            state = ReadState::Values;
            index = 0;
        } else if (line == "[WORD:]") {
            state = ReadState::Words;
            index = 0;
        } else {
            header = false;
            for (const machinefile::PlacedHeader& h : machinefile::PlacedHeaders) {
                if (line == h.header) {
                    state = ReadState::Placed;
                    index = h.index;
                    lines[static_cast<std::size_t>(index)] = line;
                    origin.lineLine[static_cast<std::size_t>(index)] = fileLine;
                    header = true;
                }
            }
        }
        if (!header && line.size() > 1 && line[1] == '*')
            state = ReadState::Ignore;
    }
    for (std::size_t k = 0; k < seen.size(); ++k)
        if (!seen[k])
            origin.faults.emplace_back(0, std::string("見出しの行「") + machinefile::ExpectedSections[k] +
                                              "」がありません : この節の行は読み込まれていません");
    m_Vars = vars;
    m_Lines = lines;
    m_FileLines = origin.lineLine;
    m_FilePath = path;
    ForgetCompiledLines();

    m_FileFaults = FindFileFaults(origin);
    if (ignored)
        platform::messageBox(machinefile::OverlongMessage + path, platform::MbButtons::Ok,
                             platform::MbIcon::Warning);
}

std::vector<std::string> MachineTemplate::FindFileFaults(ReadOrigin& origin) const
{
    // Lines are placed by their count, so a line too many or too few
    // moves every later variable or section off its place. Of a run of
    // entries moved by the same count only the first is reported.
    auto fromFile = [](const std::array<int, TableSize>& set, auto holds) {
        for (int j = 1; j < TableSize; ++j)
            if (set[static_cast<std::size_t>(j)] > 0 && holds(static_cast<std::size_t>(j)))
                return j;
        return 0;
    };
    int shift = 0;
    for (int i = 1; i <= machinefile::PlacedVariableLast; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const std::string token = machinefile::builtInToken(i);
        const bool moved = origin.varLine[k] > 0 && m_Vars[k].token != token;
        const int at = moved ? fromFile(origin.varLine, [&](std::size_t j) { return m_Vars[j].token == token; }) : i;
        if (moved && (at == 0 || at - i != shift))
            origin.Report(origin.varLine[k], origin.varText[k],
                          at == 0 ? platform::formatC("%d 番目の変数 %s の位置です", i, token.c_str())
                                  : platform::formatC("%d 番目の変数 %s の位置です（%s は %d 番目にあります："
                                                      "行が足されたか抜けています）",
                                                      i, token.c_str(), token.c_str(), at));
        shift = at == 0 ? 0 : at - i;
    }
    std::vector<TemplateSection> headers(std::begin(TemplateSections::All), std::end(TemplateSections::All));
    headers.push_back({101, "[XYPOS:]", 102, 102});
    shift = 0;
    for (const TemplateSection& h : headers) {
        const std::size_t k = static_cast<std::size_t>(h.header);
        const bool moved = origin.lineLine[k] > 0 && m_Lines[k] != h.text;
        const int at =
            moved ? fromFile(origin.lineLine, [&](std::size_t j) { return m_Lines[j] == h.text; }) : h.header;
        if (moved && at == 0)
            origin.Report(origin.lineLine[k], m_Lines[k], std::string("ここは ") + h.text + " の位置です");
        else if (moved && at - h.header != shift)
            origin.Report(origin.lineLine[static_cast<std::size_t>(at)], m_Lines[static_cast<std::size_t>(at)],
                          platform::formatC("%d 番目の行のはずが %d 番目にあります（前の見出しとの間で行が足されたか"
                                            "抜けています）",
                                            h.header, at));
        shift = at == 0 ? 0 : at - h.header;
    }

    // A "%" left in a written line would reach the program, where it
    // ends the tape on many controls.
    std::vector<int> written(std::begin(machinefile::AlwaysWrittenLines), std::end(machinefile::AlwaysWrittenLines));
    for (const TemplateSection& h : headers)
        for (int i = h.first; i <= h.last; ++i)
            if (Line(i).find('*') == std::string::npos)
                written.push_back(i);
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    MachineTemplate probe = *this;
    for (int i : written) {
        if (origin.lineLine[static_cast<std::size_t>(i)] == 0)
            continue;
        std::string expanded = Line(i);
        probe.ExpandTemplateLine(expanded);
        if (expanded.find('%') != std::string::npos)
            origin.Report(origin.lineLine[static_cast<std::size_t>(i)], Line(i), "展開できない % の欄があります");
    }

    std::stable_sort(origin.faults.begin(), origin.faults.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> faults;
    for (const auto& f : origin.faults)
        faults.push_back(f.second);
    return faults;
}
