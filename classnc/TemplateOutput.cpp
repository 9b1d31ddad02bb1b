// The section emitters of the machine template, its motion writers and
// the estimate of machining time.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "classnc/MachineTemplate.h"
#include "classnc/NcFile.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"

namespace {
namespace templateout {

constexpr double RapidFeed = 4000.0;         // mm per minute of a G00 move
constexpr double PeckReturnFeed = 2000.0;    // G83 return to R and back
constexpr double ModalDummy = 9999875.0;
constexpr std::size_t ToolChangeNumber = 12; // characters read after X / Y

std::string error(const char* header)
{
    return std::string(" Template Format ERR!!    ") + header + " ";
}

bool holds(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

} // namespace templateout
} // namespace

void MachineTemplate::WriteExpanded(NcFile& file, std::string_view line, std::string_view word)
{
    ExpandInto(line, m_Expanded);
    // A template line's own trailing blanks and those of a left-aligned
    // last field ("N1   ") are nothing the control needs.
    std::size_t keep = m_Expanded.size() - 1;  // the expansion ends with "\n"
    while (keep > 0 && (m_Expanded[keep - 1] == ' ' || m_Expanded[keep - 1] == '\t'))
        --keep;
    m_Expanded.erase(keep, m_Expanded.size() - 1 - keep);
    NoteReturnLevel(m_Expanded);
    if (!word.empty()) {
        // After the sequence number, which opens the block.
        std::size_t at = 0;
        if (at < m_Expanded.size() && (m_Expanded[at] == 'N' || m_Expanded[at] == 'n')) {
            ++at;
            while (at < m_Expanded.size() && (m_Expanded[at] == ' ' ||
                                              std::isdigit(static_cast<unsigned char>(m_Expanded[at]))))
                ++at;
        }
        m_Expanded.insert(at, word);
    }
    file.writeText(m_Expanded);
}

bool MachineTemplate::WriteSection(NcFile& file, const TemplateSection& section, bool noteToolChange)
{
    if (Line(section.header) != section.text) {
        platform::messageBox(templateout::error(section.text), platform::MbButtons::Ok, platform::MbIcon::Error);
        return false;
    }
    for (int i = section.first; i <= section.last; ++i) {
        const std::string& line = Line(i);
        if (line.empty() || line.find('*') != std::string::npos)
            continue;
        WriteExpanded(file, line);
        if (noteToolChange)
            NoteToolChangePosition(m_Expanded);
    }
    return true;
}

void MachineTemplate::WriteToolChangeBlock(NcFile& file)
{
    WriteSection(file, TemplateSections::ToolChange, true);
}

void MachineTemplate::WriteCancelBlock(NcFile& file, int classCode)
{
    if (Line(TemplateSections::Cancel.header) != TemplateSections::Cancel.text) {
        platform::messageBox(templateout::error(TemplateSections::Cancel.text), platform::MbButtons::Ok,
                             platform::MbIcon::Error);
        return;
    }
    // "G80" shares the block with the next line.
    if (classCode < 1100 && m_G80OnCancel)
        file.writeText("G80");
    WriteSection(file, TemplateSections::Cancel);
    file.writeText("\n");
}

void MachineTemplate::WriteCycleSection(NcFile& file, const TemplateSection& section)
{
    // A cycle stored with L0 is run by the position lines after it, in
    // their distance mode: the control then reads R and Z in that mode,
    // whatever mode stood when the cycle line was read.
    m_CycleDistanceMode = PositionLineMode();
    WriteSection(file, section);
    m_CycleDistanceMode = -1;
}

void MachineTemplate::WriteCenterCycle(NcFile& file) { WriteCycleSection(file, TemplateSections::Center); }
void MachineTemplate::WriteDrillCycle(NcFile& file) { WriteCycleSection(file, TemplateSections::Drill); }
void MachineTemplate::WriteReamerCycle(NcFile& file) { WriteCycleSection(file, TemplateSections::Reamer); }
void MachineTemplate::WriteTapCycle(NcFile& file) { WriteCycleSection(file, TemplateSections::Tapping); }
void MachineTemplate::WriteBoringCycle(NcFile& file) { WriteCycleSection(file, TemplateSections::Boring); }
void MachineTemplate::WriteSDrillCycle(NcFile& file) { WriteCycleSection(file, TemplateSections::SDrill); }
void MachineTemplate::WriteMenmenCycle(NcFile& file) { WriteCycleSection(file, TemplateSections::Menmen); }
void MachineTemplate::WriteVMillCycle(NcFile& file) { WriteCycleSection(file, TemplateSections::VMill); }
void MachineTemplate::Write2MillCycle(NcFile& file) { WriteCycleSection(file, TemplateSections::TwoMill); }
void MachineTemplate::WriteMlstBlock(NcFile& file) { WriteSection(file, TemplateSections::Mlst); }

void MachineTemplate::WriteXYPos(NcFile& file, double x, double y, bool holeOfCycle)
{
    if (Line(101) != "[XYPOS:]") {
        platform::messageBox(" Template Format ERR!!    [XYPOS:]  " + Line(101), platform::MbButtons::Ok,
                             platform::MbIcon::Error);
        return;
    }
    SetXPos(x);
    SetYPos(y);
    if (holeOfCycle && LeavesOutXY(0, Value(TemplateVar::XPos)) && LeavesOutXY(1, Value(TemplateVar::YPos)))
        m_WriteNextXY[0] = true;
    // A position line with its own G98 or G99 decides for every hole; the
    // run refuses one whose G99 would keep a hole low.
    const char* word = "";
    if (holeOfCycle && PositionLineReturnLevel() == 0) {
        const int wanted =
            m_TemplateReturnLevel == 99 && ReturnsToTopOrBelow(GetHeightLevel()) ? 98 : m_TemplateReturnLevel;
        if (wanted != m_ReturnLevel)
            word = wanted == 98 ? "G98" : "G99";
        m_ReturnLevel = wanted;
    }
    WriteExpanded(file, Line(102), word);
}

namespace {
namespace templateout {

bool isCycleCode(int g) { return g == 66 || g == 73 || g == 74 || g == 76 || (g >= 81 && g <= 89); }

// Calls word(at) for each G outside comments, at the first place after the
// G and its blanks; stops at the first call that returns true, and says
// whether one did.
template <class Word>
bool anyGWord(std::string_view line, Word word)
{
    int depth = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '(' || c == ')') {
            depth = c == '(' ? depth + 1 : std::max(0, depth - 1);
            continue;
        }
        if (depth > 0 || (c != 'G' && c != 'g'))
            continue;
        std::size_t j = i + 1;
        while (j < line.size() && line[j] == ' ')
            ++j;
        if (word(j))
            return true;
    }
    return false;
}

// The G number written from at on, -1 where no digit stands there.
int gNumberAt(std::string_view line, std::size_t at)
{
    int g = -1;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) && g < 1000)
        g = std::max(g, 0) * 10 + (line[at++] - '0');
    return g;
}

// Whether the line holds, outside comments, a G word of a modal cycle: a
// number, or a field of the cycle-code token.
bool holdsCycleWord(std::string_view line, std::string_view cycleToken)
{
    return anyGWord(line, [&](std::size_t j) {
        if (j < line.size() && line[j] == '%') {
            const std::size_t token = line.find('<', j);
            return !cycleToken.empty() && token != std::string_view::npos && token - j <= 5 &&
                   line.substr(token, cycleToken.size()) == cycleToken;
        }
        return isCycleCode(gNumberAt(line, j));
    });
}

} // namespace templateout
} // namespace

namespace {
namespace templateout {

// Whether the line holds, outside comments, a word of the letter whose
// number is 0 (zero: true) or any word of the letter (zero: false).
bool holdsWord(std::string_view line, char letter, bool zero)
{
    int depth = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '(' || c == ')') {
            depth = c == '(' ? depth + 1 : std::max(0, depth - 1);
            continue;
        }
        if (depth > 0 || std::toupper(static_cast<unsigned char>(c)) != letter)
            continue;
        std::size_t j = i + 1;
        while (j < line.size() && line[j] == ' ')
            ++j;
        if (!zero)
            return j < line.size() && (line[j] == '%' || line[j] == '-' || line[j] == '+' || line[j] == '.' ||
                                       std::isdigit(static_cast<unsigned char>(line[j])));
        bool digits = false, nonZero = false;
        while (j < line.size() && (line[j] == '.' || std::isdigit(static_cast<unsigned char>(line[j])))) {
            digits = digits || line[j] != '.';
            nonZero = nonZero || (line[j] >= '1' && line[j] <= '9');
            ++j;
        }
        if (digits && !nonZero)
            return true;
    }
    return false;
}

} // namespace templateout
} // namespace

bool MachineTemplate::SectionRunsCycleAtOnce(const TemplateSection& section) const
{
    for (int i = section.first; i <= section.last; ++i) {
        const std::string& line = Line(i);
        if (line.empty() || line.find('*') != std::string::npos ||
            !templateout::holdsCycleWord(line, Token(TemplateVar::Kotei)))
            continue;
        if (!templateout::holdsWord(line, 'L', true) && !templateout::holdsWord(line, 'K', true) &&
            !templateout::holdsWord(line, 'X', false) && !templateout::holdsWord(line, 'Y', false))
            return true;
    }
    return false;
}

namespace {
namespace templateout {

// The R words carry hundredths: an R level closer to the top than that
// may be written at the top itself.
constexpr double TravelClearance = 0.01;

// The last G98 or G99 outside comments of the line (98, 99), 0 for none.
int returnLevelOf(std::string_view line)
{
    int level = 0;
    anyGWord(line, [&](std::size_t j) {
        if (const int g = gNumberAt(line, j); g == 98 || g == 99)
            level = g;
        return false;
    });
    return level;
}

} // namespace templateout
} // namespace

int MachineTemplate::PositionLineReturnLevel() const { return templateout::returnLevelOf(Line(102)); }

bool MachineTemplate::ReturnsToTopOrBelow(double height) const
{
    return height + GetApproachClearance() < m_TopHeight + templateout::TravelClearance;
}

bool MachineTemplate::SafeHeightClearsTop() const { return GetSafeClearance() >= templateout::TravelClearance; }

void MachineTemplate::NoteReturnLevel(std::string_view expanded)
{
    if (const int level = templateout::returnLevelOf(expanded); level != 0)
        m_ReturnLevel = m_TemplateReturnLevel = level;
}

bool MachineTemplate::SectionWritesCycle(const TemplateSection& section) const
{
    for (int i = section.first; i <= section.last; ++i) {
        const std::string& line = Line(i);
        if (!line.empty() && line.find('*') == std::string::npos &&
            templateout::holdsCycleWord(line, Token(TemplateVar::Kotei)))
            return true;
    }
    return false;
}

void MachineTemplate::WriteRapidToMPos(NcFile& file)
{
    WriteExpanded(file, "G00Z%4.3<MPOS>");
}

void MachineTemplate::WriteFeedZ(NcFile& file, double depth, double feed)
{
    SetFeed(feed);
    SetZDepth(depth);
    WriteExpanded(file, "G%-2.0<GCODE>Z%4.3<ZPOS>F%-4.0<FEED>");
}

void MachineTemplate::ResetModalGCode()
{
    SetGCode(0.0);
    std::string line = "G%-2.0<GCODE>";
    ExpandTemplateLine(line);
}

namespace {
namespace templateout {

// Start and end of the move; for an arc or circle also the centre offsets
// and radius into the template, and the record's end angle := start angle.
void prepareMove(MachineTemplate& t, ZUKEI& move, double& endX, double& endY)
{
    endX = move.ex;
    endY = move.ey;
    if (move.type == FigureKind::Arc || move.type == FigureKind::Circle) {
        double sx = 0, sy = 0;
        gs_ArcEdgePoint(move.sx, move.sy, move.r, move.sa, move.ea, &sx, &sy, &endX, &endY);
        t.SetArcRadius(move.r);
        t.SetArcI(move.sx - sx);
        t.SetArcJ(move.sy - sy);
        move.ea = move.sa;
    }
    t.SetGCode(move.ltype);
    t.SetXPos(endX);
    t.SetYPos(endY);
    t.SetZDepth(move.ez);
    t.SetFeed(move.lwidth);
}

} // namespace templateout
} // namespace

void MachineTemplate::WriteMotionLine(NcFile& file, ZUKEI& move)
{
    if (move.type == 0)
        return;
    double ex = 0, ey = 0;
    templateout::prepareMove(*this, move, ex, ey);
    static constexpr int Lines[] = {0, 221, 222, 223, 225, 226, 224};
    const int index = move.layer >= 0 && move.layer <= 6 ? Lines[move.layer] : 0;
    if (move.type == FigureKind::Arc || move.type == FigureKind::Circle)
        AimArcOffsets(Line(index), move.sx, move.sy);
    WriteExpanded(file, Line(index));
}

void MachineTemplate::WriteMillMotionLine(NcFile& file, ZUKEI& move)
{
    double ex = 0, ey = 0;
    templateout::prepareMove(*this, move, ex, ey);
    if (move.type == FigureKind::Line) {
        move.sx = move.ex;
        move.sy = move.ey;
    }
    static constexpr int Lines[] = {216, 212, 213, 215, 217};
    const int index = move.layer >= 0 && move.layer <= 4 ? Lines[move.layer] : 0;
    if (move.type == FigureKind::Arc || move.type == FigureKind::Circle)
        AimArcOffsets(Line(index), move.sx, move.sy);
    WriteExpanded(file, Line(index));
}

void MachineTemplate::ResetModalPosition()
{
    const double x = Value(TemplateVar::XPos);
    const double y = Value(TemplateVar::YPos);
    const double feed = Value(TemplateVar::Feed);
    // The dummy words are never written: the machine stays where it is.
    // Where X and Y were known they stay known, so that an incremental
    // line after an absolute one counts from there; only their next words
    // are written whatever they hold.
    const double writtenX = m_WrittenX, writtenY = m_WrittenY;
    const double lastX = m_LastX, lastY = m_LastY, sumX = m_SumX, sumY = m_SumY;
    const std::array<bool, 3> known = m_PositionKnown;
    SetXPos(templateout::ModalDummy);
    SetYPos(templateout::ModalDummy);
    SetZDepth(templateout::ModalDummy);
    std::string line = "X%4.3<XPOS> Y%4.3<YPOS>Z%4.3<ZPOS>";
    ExpandTemplateLine(line);
    SetValue(TemplateVar::XPos, x);
    SetValue(TemplateVar::YPos, y);
    SetValue(TemplateVar::Feed, feed);
    m_WrittenX = writtenX;
    m_WrittenY = writtenY;
    m_LastX = lastX;
    m_LastY = lastY;
    m_SumX = sumX;
    m_SumY = sumY;
    m_PositionKnown = {known[0], known[1], false};
    m_WriteNextXY = {true, true};
    // Z: a canned cycle leaves the tool at a level the memory does not
    // follow, so the next Z word counts from no known position.
}

namespace {
namespace templateout {

// The address words of a block outside its comments, with the text of
// each number.
struct BlockWord {
    char letter;
    std::string_view number;
};

std::vector<BlockWord> wordsOf(std::string_view block)
{
    std::vector<BlockWord> words;
    int depth = 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
        const char c = block[i];
        if (c == '(' || c == ')') {
            depth = c == '(' ? depth + 1 : std::max(0, depth - 1);
            continue;
        }
        if (depth > 0 || !std::isalpha(static_cast<unsigned char>(c)))
            continue;
        std::size_t j = i + 1;
        if (j < block.size() && (block[j] == '-' || block[j] == '+'))
            ++j;
        while (j < block.size() && (std::isdigit(static_cast<unsigned char>(block[j])) || block[j] == '.'))
            ++j;
        if (j > i + 1)
            words.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(c))), block.substr(i + 1, j - i - 1)});
    }
    return words;
}

constexpr char AxisLetters[] = {'X', 'Y', 'Z'};

} // namespace templateout
} // namespace

void MachineTemplate::NotePositionWords(std::string_view expanded)
{
    const std::vector<templateout::BlockWord> words = templateout::wordsOf(expanded);
    bool reference = false, setting = false;
    for (const templateout::BlockWord& w : words) {
        if (w.letter != 'G')
            continue;
        const double g = platform::parseDouble(w.number);
        reference = reference || g == 28.0 || g == 30.0;
        setting = setting || g == 92.0;
    }
    if (!reference && !setting)
        return;
    for (const templateout::BlockWord& w : words) {
        for (int axis = 0; axis < 3; ++axis) {
            if (w.letter != templateout::AxisLetters[axis])
                continue;
            if (!setting) {
                // The words are the way to the reference point, whose place
                // in the work's coordinates the program does not know.
                m_PositionKnown[static_cast<std::size_t>(axis)] = false;
                continue;
            }
            const double v = WordValue(w.number);
            double& last = axis == 0 ? m_LastX : axis == 1 ? m_LastY : m_LastZ;
            double& sum = axis == 0 ? m_SumX : axis == 1 ? m_SumY : m_SumZ;
            last = sum = v;
            if (axis == 0)
                m_WrittenX = v;
            else if (axis == 1)
                m_WrittenY = v;
            m_PositionKnown[static_cast<std::size_t>(axis)] = true;
        }
    }
}

void MachineTemplate::NoteUnknownPosition(int axis)
{
    if (!m_PositionFault.empty())
        return;
    int index = 0;
    for (int i = 1; i < TableSize && index == 0; ++i)
        if (!m_Lines[static_cast<std::size_t>(i)].empty() && m_Lines[static_cast<std::size_t>(i)] == m_CurrentLine)
            index = i;
    const int fileLine = index > 0 ? m_FileLines[static_cast<std::size_t>(index)] : 0;
    std::string where;
    if (fileLine > 0)
        where = m_FilePath + platform::formatC(" の %d 行目", fileLine);
    else
        where = index > 0 ? platform::formatC("組み込みテンプレートの %d 番の行", index) : std::string("テンプレートの行");
    m_PositionFault = where + "「" + std::string(m_CurrentLine) + "」 : " +
                      templateout::AxisLetters[axis] + " のインクリメンタルの移動量を数える元の位置が分かりません";
}

void MachineTemplate::SyncIncrementalZ()
{
    if (!m_Incremental)
        return;
    // The run calls it where a cycle has brought the tool back to its
    // initial level, the safe height: that is where the machine is.
    m_LastZ = GetMPos();
    m_SumZ = GetMPos();
    m_PositionKnown[2] = true;
}

void MachineTemplate::NoteToolChangePosition(const std::string& expanded)
{
    using templateout::holds;
    if (m_Incremental)
        return;
    if (holds(expanded, "X0Y0") || holds(expanded, "X0 Y0") || holds(expanded, "X0.0Y0.0") ||
        holds(expanded, "X0.0 Y0.0")) {
        m_LastX = m_SumX = 0.0;
        m_LastY = m_SumY = 0.0;
        m_PositionKnown[0] = m_PositionKnown[1] = true;
        return;
    }
    const std::size_t x = expanded.find('X');
    if (x != std::string::npos) {
        m_LastX = m_SumX = WordValue(std::string_view(expanded).substr(x + 1, templateout::ToolChangeNumber));
        m_PositionKnown[0] = true;
    }
    const std::size_t y = expanded.find('Y');
    if (y != std::string::npos) {
        m_LastY = m_SumY = WordValue(std::string_view(expanded).substr(y + 1, templateout::ToolChangeNumber));
        m_PositionKnown[1] = true;
    }
}

double MachineTemplate::AddMachiningTime(const ZUKEI& move)
{
    const double feed = move.ltype == 0 ? templateout::RapidFeed : move.lwidth;
    const bool zMove = (move.type == FigureKind::Line || move.type == 0) && move.ex == move.sx &&
                       move.ey == move.sy;
    double length = 0.0;
    if (zMove)
        length = std::abs(move.ez - move.sz);
    else if ((move.ltype == 0 && move.ez == move.sz) || move.type == FigureKind::Line)
        length = gs_Getlength(m_TimeX, m_TimeY, move.ex, move.ey);
    else if (move.type == FigureKind::Arc || move.type == FigureKind::Circle)
        length = ncw_NcLength(&move);
    // A move without feed (after a missing tool) takes no time.
    const double time = feed > 0.0 ? length / feed : 0.0;
    m_TotalTime += time;
    m_TimeX = move.ex;
    m_TimeY = move.ey;
    m_TimeZ = move.ez;
    return time;
}

void MachineTemplate::SetTimePosition(double x, double y, double z)
{
    m_TimeX = x;
    m_TimeY = y;
    m_TimeZ = z;
}

void MachineTemplate::ComputeCycleTime(int g, double z, double r, double feed, double peck, double, int)
{
    const double d = std::abs(r + z);
    double time = 0.0;
    if (feed <= 0.0) {
        time = 0.0;  // no feed, no time
    } else if (g == 76 || g == 81 || g == 84 || g == 86 || ((g == 73 || g == 83) && peck <= 0.0)) {
        time = d / feed;
    } else if (g == 73 || g == 83) {
        // Every peck that ends short of the depth (n of them, at peck, 2 peck,
        // ... n peck) is fed with one millimetre of clearance, then the last
        // one; G83 also goes back to R level and down again after each of the
        // n. Counted, not stepped: a depth from a file may be any size.
        const double n = d > peck ? std::ceil(d / peck) - 1.0 : 0.0;
        time = (n + 1.0) * (peck + 1.0) / feed;
        if (g == 83)
            time += 2.0 * (peck * n * (n + 1.0) / 2.0 + n) / templateout::PeckReturnFeed;
    }
    m_CycleTime = time;
}
