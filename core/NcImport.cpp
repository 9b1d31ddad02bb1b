// NC program import: every block that moves the tool in a straight line
// (G00, G01) or on a circle (G02, G03) becomes a line or an arc in the
// import plane, on the layer of the block-number counter.
#include "core/NcImport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/NcBlockWords.h"
#include "core/NcProgramFlow.h"
#include "core/qelcadDoc.h"
#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace ncimport {

void ReaderState::resetModal()
{
    for (int i = 0; i < 3; ++i)
        position[i] = previous[i] = ncPrevious[i] = 0.0;
    mode = DistanceMode::Absolute;
    motion = 0;
    inches = false;
    plane = 17;
    wordCounter = 0;
    initialLevel = rLevel = 0.0;
    returnToR = false;
}

void ReaderState::resetCounts()
{
    tableFull = false;
    movesRead = 0;
    movesNotStored = 0;
}

ReaderState& state()
{
    static ReaderState theState;
    return theState;
}

} // namespace ncimport

namespace {
namespace ncread {

constexpr double MinFigureLength = 0.001;
constexpr int PlaneXY = 17;
// Bytes of a line the end box or the refusal shows.
constexpr std::size_t ShownLineBytes = 60;
constexpr int WordCounterWrap = 10000;
constexpr int DrawStartWords = 3;

const char* planeName(int plane)
{
    switch (plane) {
    case 2: return "XZ　Plane";
    case 3: return "YZ　Plane";
    default: return "XY　Plane";
    }
}

// Whether a length read or reached is one a drawing can hold (a word of
// thousands of digits is infinite, and is not); within it every figure
// the reader makes is finite.
bool usable(double v)
{
    return std::fabs(v) <= CqelcadDoc::NcWordLimit;
}

// The start of a line as the end box and the refusal show it.
std::string lineStart(const std::string& line)
{
    const std::string shown = platform::cp932::cutBytes(line, ShownLineBytes);
    return shown.size() < line.size() ? shown + "..." : shown;
}

bool contains(std::string_view line, std::string_view what)
{
    return line.find(what) != std::string_view::npos;
}

// The number right after the first occurrence of letter, read whole;
// false when the letter is absent. refused becomes true when the word is
// no finite number ("XINF", "XNAN", one beyond a double) or is not usable.
bool wordValue(std::string_view line, char letter, double divisor, double& value, bool& refused)
{
    const std::size_t at = line.find(letter);
    if (at == std::string_view::npos)
        return false;
    double word = 0.0;
    const bool finite = platform::parseFiniteDouble(line.substr(at + 1), word);
    value = word / divisor;
    refused = refused || !finite || !usable(value);
    return true;
}

// Lines of one kind the end box names: how many, and the first.
struct NamedLines {
    int count = 0;
    std::string first;
    void note(int lineNumber, const std::string& line)
    {
        if (count++ == 0)
            first = platform::formatC("%d 行目：%s", lineNumber, lineStart(line).c_str());
    }
    std::string endBoxLine(const char* what) const
    {
        return count == 0 ? std::string()
                          : platform::formatC("\n%s　%d（最初は %s）", what, count, first.c_str());
    }
};

// The line from the previous point to the current one, or the arc of a
// circular block; false for motion codes that draw nothing.
bool buildFigure(const ncimport::ReaderState& st, bool byRadius, double radiusWord, double i,
                 double j, ZUKEI& fig)
{
    const double px = st.previous[0], py = st.previous[1];
    const double x = st.position[0], y = st.position[1];
    switch (st.motion) {
    case 0:
    case 1:
        gs_SetDxfLine_line(&fig, px, py, x, y);
        return true;
    case 2:
    case 3: {
        const bool clockwise = st.motion == 2;
        double cx, cy, radius;
        if (byRadius) {
            ncw_ChkArcLength(px, py, x, y, clockwise ? -radiusWord : radiusWord, &cx, &cy);
            radius = std::fabs(radiusWord);
        } else {
            cx = px + i;
            cy = py + j;
            radius = std::fabs(gs_Getlength(cx, cy, x, y));
        }
        const double toPrevious = gs_GetAngle(cx, cy, px, py);
        const double toCurrent = gs_GetAngle(cx, cy, x, y);
        double sa = clockwise ? toCurrent : toPrevious;
        double ea = clockwise ? toPrevious : toCurrent;
        // A centre block that ends where it starts is a full circle.
        if (!byRadius && gs_Getlength(px, py, x, y) <= MinFigureLength)
            ea = sa + 360.0;
        gs_SetDxfLine_arc(&fig, cx, cy, radius, sa, ea);
        return true;
    }
    default:
        return false;
    }
}

} // namespace ncread
} // namespace

int CqelcadDoc::ReadNcBlock(const std::string& input)
{
    ncimport::ReaderState& st = ncimport::state();
    // Comments are no words; letters count in either case.
    std::string line = ncwords::BlockWords(input);
    if (line.empty())
        return 0;
    if (ncwords::NeedsEvaluation(line))
        return NcBlockPassedOver;

    // D, E and % become a letter the reader ignores.
    std::replace_if(line.begin(), line.end(), [](char c) { return c == 'D' || c == 'E' || c == '%'; },
                    'C');
    if (line == "NULL")
        st.resetModal();
    // Units and plane hold from the block they stand in.
    switch (ncwords::UnitCode(line)) {
    case 20: st.inches = true; break;
    case 21: st.inches = false; break;
    default: break;
    }
    if (const int plane = ncwords::PlaneCode(line))
        st.plane = plane;

    SystemData& sd = m_Settings;
    const int tn = sd.NcImportOptions.tn;
    // A divisor of 0 would turn every coordinate into infinity. Inches
    // are read as the millimetres they are.
    const double divisor = (ncread::contains(line, ".") || tn == 0 ? 1.0 : static_cast<double>(tn)) /
                           (st.inches ? ncwords::MmPerInch : 1.0);

    if (ncread::contains(line, "G90"))
        st.mode = ncimport::DistanceMode::Absolute;
    if (ncread::contains(line, "G91"))
        st.mode = ncimport::DistanceMode::Incremental;
    if (ncread::contains(line, "N"))
        ++st.blockCounter;

    // Only G0 to G3 and the drilling cycles set the motion (a cycle stands
    // over G0 to G3, and G0 to G3 over the cancel G80 in the same block);
    // every other G number (a dwell, a plane, a unit, a return to the
    // reference point) leaves it as it was. A cycle draws no figure.
    bool axisData = false;
    // A return to a reference point (G28, G30) moves by its own rule, not
    // by the modal motion.
    bool ownMove = false;
    int motion = -1, cycle = -1;
    bool cancel = false;
    ncwords::ForEachGWord(line, [&](double g) {
        if (g == 0.0 || g == 1.0 || g == 2.0 || g == 3.0)
            motion = static_cast<int>(g);
        else if (ncwords::IsDrillCycle(g))
            cycle = static_cast<int>(g);
        cancel = cancel || g == 80.0;
        if (g == 98.0 || g == 99.0)
            st.returnToR = g == 99.0;
        axisData = axisData || ncwords::AxisWordsAreData(g);
        ownMove = ownMove || g == 28.0 || g == 30.0;
    });
    const bool wasCycle = ncwords::IsDrillCycle(st.motion);
    if (cancel)
        st.motion = 80;
    if (motion >= 0)
        st.motion = motion;
    if (cycle >= 0)
        st.motion = cycle;
    if (axisData)
        return 1;
    const bool inCycle = ncwords::IsDrillCycle(st.motion);

    const bool incremental = st.mode == ncimport::DistanceMode::Incremental;
    double nc[3] = {st.ncPrevious[0], st.ncPrevious[1], st.ncPrevious[2]};
    const char axes[3] = {'X', 'Y', 'Z'};
    bool moves = false;
    bool refused = false;
    for (int a = 0; a < 3; ++a) {
        double v;
        if (!ncread::wordValue(line, axes[a], divisor, v, refused))
            continue;
        // A cycle's Z is the bottom of its holes, not where the tool stays.
        if (a == 2 && inCycle)
            continue;
        moves = true;
        nc[a] = incremental ? v + st.ncPrevious[a] : v;
        refused = refused || !ncread::usable(nc[a]);
        if (a < 2)
            ++st.wordCounter;
    }
    if (inCycle) {
        // A series of holes starts where the tool stands; R counts from
        // there in incremental mode. Each hole ends at the level the tool
        // returns to, which is where the next move starts.
        if (!wasCycle)
            st.initialLevel = st.rLevel = st.ncPrevious[2];
        double r = 0.0;
        if (ncread::wordValue(line, 'R', divisor, r, refused))
            st.rLevel = incremental ? st.initialLevel + r : r;
        nc[2] = st.returnToR ? st.rLevel : std::max(st.initialLevel, st.rLevel);
        refused = refused || !ncread::usable(nc[2]);
    }
    double i = 0.0, j = 0.0, k = 0.0, radiusWord = 0.0;
    const bool hasI = ncread::wordValue(line, 'I', divisor, i, refused);
    const bool hasJ = ncread::wordValue(line, 'J', divisor, j, refused);
    ncread::wordValue(line, 'K', divisor, k, refused);  // read, not used
    const bool byRadius = (st.motion == 2 || st.motion == 3) &&
                          ncread::wordValue(line, 'R', divisor, radiusWord, refused);
    if (refused)
        return NcBlockRefused;

    switch (sd.NcImportOptions.plane) {
    case 2:
        st.position[0] = nc[0];
        st.position[1] = nc[2];
        break;
    case 3:
        st.position[0] = nc[1];
        st.position[1] = nc[2];
        break;
    default:
        st.position[0] = nc[0];
        st.position[1] = nc[1];
        break;
    }
    st.position[2] = nc[2];

    // An arc in another plane than XY is followed, not drawn: its I, J
    // and K are not the centre the reader would take.
    const bool otherPlaneArc = moves && st.plane != ncread::PlaneXY && (st.motion == 2 || st.motion == 3);
    int taken = otherPlaneArc ? NcBlockPassedOver : 1;
    if (st.wordCounter >= ncread::DrawStartWords && !otherPlaneArc) {
        auto& ca = sd.CurrentAttributes;
        ca.ZHeight = st.previous[2];
        ca.SecondHeight = st.position[2];
        ca.grLlayer = static_cast<std::uint16_t>(st.blockCounter);
        ca.grLstyle = static_cast<std::uint16_t>(st.motion == 0 ? LineType::DashDot : LineType::Continuous);

        // An arc block a control refuses is no figure: one that names
        // neither a centre nor a radius, and one whose radius is short of
        // half its chord by more than the reader's thousandth (no circle of
        // it meets both ends).
        const bool arc = moves && !ownMove && (st.motion == 2 || st.motion == 3);
        if (arc && !byRadius && !hasI && !hasJ)
            taken = NcArcWithoutCentre;
        else if (arc && byRadius &&
                 gs_Getlength(st.previous[0], st.previous[1], st.position[0], st.position[1]) / 2.0 -
                         std::fabs(radiusWord) > ncread::MinFigureLength)
            taken = NcArcRadiusTooShort;
        ZUKEI fig{};
        if (taken == 1 && ncread::buildFigure(st, byRadius, radiusWord, i, j, fig) &&
            ncw_NcLength(&fig) > ncread::MinFigureLength) {
            if (!st.tableFull && AddFigure(&fig, 1)) {
                // The figure climbs from the previous height to this
                // block's, and its layer is the whole counter.
                ZUKEI& stored = m_Figures[m_LastFigure];
                stored.ez = st.position[2];
                stored.layer = st.blockCounter;
                ++st.movesRead;
            } else {
                // The table-full box is shown once; the end box counts
                // the moves it left out.
                st.tableFull = true;
                ++st.movesNotStored;
            }
        }
        if (st.wordCounter > ncread::WordCounterWrap)
            st.wordCounter = ncread::DrawStartWords;
    }

    for (int a = 0; a < 3; ++a) {
        st.previous[a] = st.position[a];
        st.ncPrevious[a] = nc[a];
    }
    return taken;
}

int CqelcadDoc::ImportNcFile(const std::string& path)
{
    SystemData& sd = m_Settings;
    const std::string question = std::string("ＮＣ　file　Convert　Start\n\n") +
                                 ncread::planeName(sd.NcImportOptions.plane) + "\n\nFileName　：" + path;
    if (platform::messageBox(question, platform::MbButtons::YesNo) != platform::MbResult::Yes)
        return 0;

    // The import draws with its own colour, layer and width; the user's
    // attributes come back on every way out, a file error included.
    auto& ca = sd.CurrentAttributes;
    struct AttributeKeeper {
        SdCurrentAttributes& target;
        std::uint16_t style, layer, width;
        COLORREF colour;
        ~AttributeKeeper()
        {
            target.grLstyle = style;
            target.grLlayer = layer;
            target.grLwidth = width;
            target.grLcolr = colour;
        }
    } keeper{ca, ca.grLstyle, ca.grLlayer, ca.grLwidth, ca.grLcolr};
    ca.grLcolr = sd.NcImportOptions.nccol;
    ca.grLlayer = sd.NcImportOptions.lyr;
    ca.grLwidth = 1;

    ncimport::ReaderState& st = ncimport::state();
    st.resetCounts();
    ReadNcBlock("NULL");
    platform::TextFile file(path, platform::TextFile::Mode::Read);
    // The lines are read in the order the control runs them, through the
    // sub programs the file holds.
    std::vector<std::string> lines;
    std::vector<ncflow::LineRole> roles;
    for (std::string text; file.readLine(text);) {
        roles.push_back(ncflow::RoleOf(ncwords::BlockWords(text)));
        lines.push_back(std::move(text));
    }
    ncflow::ProgramFlow flow(std::move(roles));
    int passedOver = 0;
    std::string firstPassedOver;
    ncread::NamedLines withoutCentre, radiusTooShort;
    for (std::size_t at = 0; flow.Next(at);) {
        const std::string& line = lines[at];
        const int lineNumber = static_cast<int>(std::min<std::size_t>(at + 1, INT_MAX));
        const int taken = ReadNcBlock(line);
        if (taken == NcBlockRefused) {
            throw platform::FileError(
                platform::FileError::Kind::Format, path,
                platform::formatC("line %d holds a number that is not finite or beyond %g mm", lineNumber,
                                  NcWordLimit),
                platform::formatC("%d 行目に読めない数値があります（%s）", lineNumber,
                                  ncread::lineStart(line).c_str()));
        }
        if (taken == NcArcWithoutCentre)
            withoutCentre.note(lineNumber, line);
        if (taken == NcArcRadiusTooShort)
            radiusTooShort.note(lineNumber, line);
        if (taken == NcBlockPassedOver && passedOver++ == 0)
            firstPassedOver =
                platform::formatC("%d 行目：%s", lineNumber, ncread::lineStart(line).c_str());
    }

    if (!st.firstImportDone) {
        const double axes[2][4] = {{0.0, 100.0, 0.0, -100.0}, {100.0, 0.0, -100.0, 0.0}};
        for (const auto& a : axes) {
            if (st.tableFull)
                break;
            ZUKEI axis{};
            gs_SetDxfLine_line(&axis, a[0], a[1], a[2], a[3]);
            if (!AddFigure(&axis, 1))
                st.tableFull = true;
        }
        st.firstImportDone = true;
    }

    std::string end = platform::formatC("ＮＣ　file　inport end\n\n読み込んだ移動　%d", st.movesRead);
    if (st.movesNotStored > 0)
        end += platform::formatC("\n登録できなかった移動　%d", st.movesNotStored);
    if (passedOver > 0)
        end += platform::formatC("\n読み飛ばした行　%d（最初は %s）", passedOver, firstPassedOver.c_str());
    end += withoutCentre.endBoxLine("中心も半径もない円弧");
    end += radiusTooShort.endBoxLine("半径が両端に届かない円弧");
    const auto callLine = [&lines](std::size_t at) {
        return platform::formatC("%zu 行目：%s", at + 1, ncread::lineStart(lines[at]).c_str());
    };
    if (flow.MissingCalls() > 0)
        end += platform::formatC("\nファイルにないサブプログラムの呼び出し　%d（最初は %s）", flow.MissingCalls(),
                                 callLine(flow.FirstMissingCall()).c_str());
    if (flow.DeepCalls() > 0)
        end += platform::formatC("\n%zu 重を超えて呼べなかったサブプログラム　%d（最初は %s）",
                                 ncflow::ProgramFlow::MaxDepth, flow.DeepCalls(),
                                 callLine(flow.FirstDeepCall()).c_str());
    if (flow.CutShort())
        end += platform::formatC("\nサブプログラムの繰り返しが多すぎるため、%zu 行を読んだところで止めました",
                                 lines.size() + ncflow::ProgramFlow::MaxExtraBlocks);
    platform::messageBox(end);
    file.close();
    return 1;
}
