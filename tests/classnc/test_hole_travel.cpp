// Holes of a whole class run as LinuxCNC's rs274 drills them, with edited
// templates: every drawn hole drilled at its place, none where nothing is
// drawn, and no travel between holes below the top of the job, a hole
// that G99 would leave lower rising first; templates that cannot give that
// are refused by the section's name.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "classnc_run_fixture.h"
#include "rs274_moves.h"

namespace {

using Lines = std::vector<std::string>;

std::size_t lineOf(const Lines& lines, const std::string& line)
{
    const auto at = std::find(lines.begin(), lines.end(), line);
    EXPECT_NE(at, lines.end()) << line;
    return at == lines.end() ? 0 : static_cast<std::size_t>(at - lines.begin());
}

const char* const PositionLine = "X%4.3<XPOS> Y%4.3<YPOS>";
const char* const DrillLine = "G%2.0<KOTEI>Z%3.2<ZPOS> R%3.2<RREF> Q%2.2<QQQ> P30 F%-4.0<FEED>L0";
const char* const CenterLine = "G81Z%2.2<ZPOS> R%3.2<RREF>  P30 F%-4.0<FEED>L0";
const char* const TapLine = "G84Z%3.2<ZPOS> R%3.2<RREF>  P30 F%-4.0<FEED>L0";

// A hole as the control drills it: the level its feed starts from and
// the lowest level it reaches.
struct Drilled {
    double x, y, r, bottom;
};

struct ControlRun {
    bool ran = false;
    std::string error;
    std::vector<rs274::Move> moves;
    std::vector<Drilled> holes;
};

// The class program as rs274 runs it, in the dialect of the Fanuc kind
// of control (number words in millimetres, as the run here writes
// them). The control starts at G98, returning to the initial level.
ControlRun onTheControl(const std::string& program)
{
    ControlRun run;
    rs274::Run ran = rs274::runAsControl("G98\n" + program, {.classProgram = true});
    run.error = ran.error;
    run.moves = std::move(ran.moves);
    if (!ran.taken)
        return run;
    run.ran = true;
    // The feeds down at one place make one hole, pecks included; a feed
    // that starts again from the hole's R level begins another.
    bool open = false;
    for (const rs274::Move& m : run.moves) {
        const bool here = open && m.from.x == run.holes.back().x && m.from.y == run.holes.back().y &&
                          m.to.x == m.from.x && m.to.y == m.from.y;
        if (!here)
            open = false;
        if (m.kind != rs274::Move::Kind::Feed || m.from.x != m.to.x || m.from.y != m.to.y || m.to.z >= m.from.z)
            continue;
        if (!open || m.from.z >= run.holes.back().r - 1e-6)
            run.holes.push_back({m.to.x, m.to.y, m.from.z, m.to.z});
        run.holes.back().bottom = std::min(run.holes.back().bottom, m.to.z);
        open = true;
    }
    return run;
}

class HoleTravel : public ClassNcRun {
public:
    using ClassNcRun::hole;

protected:
    // Every hole element drilled at its place, to at least its depth below
    // its height, and no hole where none is drawn.
    void expectEveryHoleDrilled(const ControlRun& control)
    {
        ASSERT_TRUE(control.ran) << control.error;
        std::vector<bool> used(control.holes.size(), false);
        for (int i = 1; i <= count(); ++i) {
            const ZUKEI& e = figures[static_cast<std::size_t>(i)];
            bool found = false;
            for (std::size_t k = 0; k < control.holes.size() && !found; ++k) {
                const Drilled& h = control.holes[k];
                if (!used[k] && std::abs(h.x - e.sx) <= 0.001 + 1e-9 && std::abs(h.y - e.sy) <= 0.001 + 1e-9 &&
                    h.bottom <= e.ez - e.sz + 1e-4) {
                    used[k] = found = true;
                }
            }
            EXPECT_TRUE(found) << "hole " << i << " at " << e.sx << " " << e.sy << "\n" << program();
        }
        EXPECT_EQ(control.holes.size(), static_cast<std::size_t>(count())) << program();
    }
};

// Holes where the tool already stands: the position line must still
// carry a word (an increment of 0 in G91), or it does not run the stored
// cycle.
enum class Words { Absolute, G91Positions, G91PositionsAndCycles };

struct ZeroIncrement {
    const char* name;
    Words words;
    std::function<void(HoleTravel&)> holes;
};

void PrintTo(const ZeroIncrement& c, std::ostream* out) { *out << c.name; }

class ZeroIncrements : public HoleTravel, public ::testing::WithParamInterface<ZeroIncrement> {};

TEST_P(ZeroIncrements, EveryHoleIsDrilledAtItsPlace)
{
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    const Words words = GetParam().words;
    useTemplate([words](Lines& l) {
        if (words != Words::Absolute)
            l[lineOf(l, PositionLine)] = std::string("G91 ") + PositionLine;
        if (words == Words::G91PositionsAndCycles) {
            l[lineOf(l, DrillLine)] = std::string("G91 ") + DrillLine;
            l[lineOf(l, TapLine)] = std::string("G91 ") + TapLine;
        }
    });
    GetParam().holes(*this);
    ASSERT_EQ(run(), 1) << program();
    expectEveryHoleDrilled(onTheControl(program()));
}

void drillThenTapAtOnePlace(HoleTravel& t)
{
    t.hole(1012, 8.6, 20.0, 30.0, 10.0);
    t.hole(1015, 10.0, 15.0, 30.0, 10.0);
}

void oneDrillTwoDepths(HoleTravel& t)
{
    t.hole(1012, 5.1, 10.0, 10.0, 10.0);
    t.hole(1012, 5.1, 15.0, 10.0, 10.0);
    t.hole(1012, 5.1, 15.0, 20.0, 10.0);
}

void nearTheToolChangePoint(HoleTravel& t) { t.hole(1012, 5.1, 10.0, 0.0004, 0.0004); }

void grid(HoleTravel& t)
{
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            t.hole(1012, 5.1, 10.0, 10.0 * i, 10.0 * j);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ZeroIncrements,
    ::testing::Values(ZeroIncrement{"DrillThenTapInG91Cycles", Words::G91PositionsAndCycles, drillThenTapAtOnePlace},
                      ZeroIncrement{"DrillThenTapInG91Positions", Words::G91Positions, drillThenTapAtOnePlace},
                      ZeroIncrement{"DrillThenTapAsExported", Words::Absolute, drillThenTapAtOnePlace},
                      ZeroIncrement{"TwoDepthsInG91Cycles", Words::G91PositionsAndCycles, oneDrillTwoDepths},
                      ZeroIncrement{"TwoDepthsInG91Positions", Words::G91Positions, oneDrillTwoDepths},
                      ZeroIncrement{"TwoDepthsAsExported", Words::Absolute, oneDrillTwoDepths},
                      ZeroIncrement{"AtTheToolChangePointInG91Cycles", Words::G91PositionsAndCycles,
                                    nearTheToolChangePoint},
                      ZeroIncrement{"AtTheToolChangePointInG91Positions", Words::G91Positions, nearTheToolChangePoint},
                      ZeroIncrement{"AtTheToolChangePointAsExported", Words::Absolute, nearTheToolChangePoint},
                      ZeroIncrement{"GridInG91Cycles", Words::G91PositionsAndCycles, grid},
                      ZeroIncrement{"GridInG91Positions", Words::G91Positions, grid},
                      ZeroIncrement{"GridAsExported", Words::Absolute, grid}),
    [](const ::testing::TestParamInfo<ZeroIncrement>& info) { return std::string(info.param.name); });

// The run's options beside the template.
enum class Options {
    Default,
    ByHeight,        // every tool at a height before the next height
    NoSafeClearance  // the safe height at the top height
};

// Edited cycle lines that the control would run where nothing is drawn,
// or between holes through a higher element, are refused by the section's
// name before anything is written; beside them the lines as exported and
// edits that stay sound, whose holes the control drills. Holes that G99
// brings back to an R level below the top rise to the initial level
// before the next travel; a safe height that leaves no level above the
// top to rise to is refused.
struct EditedCycle {
    const char* name;
    std::function<void(Lines&)> edit;
    std::function<void(HoleTravel&)> holes;
    const char* refusal;  // the refusal's line, or nothing
    Options options = Options::Default;
};

void PrintTo(const EditedCycle& c, std::ostream* out) { *out << c.name; }

class EditedCycles : public HoleTravel, public ::testing::WithParamInterface<EditedCycle> {};

// A centre drill and drills at two heights: on the top (Z0) and on a step
// 10 lower, between them a hole on the top.
void twoHeights(HoleTravel& t)
{
    t.hole(1011, 3.0, 1.5, 40.0, 10.0);
    t.hole(1012, 5.1, 10.0, 10.0, 10.0, -10.0);
    t.hole(1012, 5.1, 10.0, 40.0, 10.0);
    t.hole(1012, 5.1, 10.0, 70.0, 10.0, -10.0);
}

// The same, then a tap on the top, which may return to its R level again.
void twoHeightsThenTap(HoleTravel& t)
{
    twoHeights(t);
    t.hole(1015, 10.0, 15.0, 100.0, 10.0);
    t.hole(1015, 10.0, 15.0, 130.0, 10.0);
}

void oneHeight(HoleTravel& t)
{
    t.hole(1011, 3.0, 1.5, 40.0, 10.0);
    t.hole(1012, 5.1, 10.0, 10.0, 10.0);
    t.hole(1012, 5.1, 10.0, 40.0, 10.0);
}

TEST_P(EditedCycles, AreRefusedByNameOrDrilledWhereDrawn)
{
    useTemplate(GetParam().edit);
    GetParam().holes(*this);
    if (GetParam().options == Options::ByHeight)
        words[2] = 4;
    if (GetParam().options == Options::NoSafeClearance) {
        words[3] = 1;
        values[10] = 0.0;
    }
    const int result = run();
    std::vector<std::string> refused;
    for (const std::string& text : boxes(""))
        if (text.find("ＮＣデータは作成しません") != std::string::npos)
            refused.push_back(text);
    if (GetParam().refusal != nullptr) {
        EXPECT_EQ(result, 0);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].find(GetParam().refusal), std::string::npos) << refused[0];
        EXPECT_FALSE(QFile::exists(QString::fromStdString(ncFile())));
        EXPECT_FALSE(QFile::exists("tool.lst"));
        return;
    }
    ASSERT_EQ(result, 1) << (refused.empty() ? std::string() : refused[0]);
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    const ControlRun control = onTheControl(program());
    expectEveryHoleDrilled(control);
    // Between holes the tool travels above the top of the job (Z0).
    for (const rs274::Move& m : control.moves) {
        if (m.kind == rs274::Move::Kind::Traverse && m.planeLength() > 1e-9) {
            EXPECT_GT(std::min(m.from.z, m.to.z), 0.0)
                << m.from.x << " " << m.from.y << " to " << m.to.x << " " << m.to.y << " at Z" << m.to.z << "\n"
                << program();
        }
    }
}

const char* const AtOnceDrill =
    "見出しの行「[DRILL:]」の節に、L0 も K0 も穴の位置もないサイクルの行があります : "
    "そのサイクルは工具のいる位置で穴をあけます";
const char* const AtOnceCenter =
    "見出しの行「[CENTER:]」の節に、L0 も K0 も穴の位置もないサイクルの行があります : "
    "そのサイクルは工具のいる位置で穴をあけます";
const char* const LowSafeHeight = "工具安全移動高さが最も高い要素より高くありません";
const char* const LowReturn = "見出しの行「[XYPOS:]」の節の行が穴ごとに G99 を書きます";

INSTANTIATE_TEST_SUITE_P(
    Templates, EditedCycles,
    ::testing::Values(
        EditedCycle{"AsExported", [](Lines&) {}, twoHeights, nullptr},
        EditedCycle{"DrillWithoutL0",
                    [](Lines& l) { l[lineOf(l, DrillLine)] = "G%2.0<KOTEI>Z%3.2<ZPOS> R%3.2<RREF> Q%2.2<QQQ> P30 F%-4.0<FEED>"; },
                    twoHeights, AtOnceDrill},
        EditedCycle{"CenterDrillWithoutL0",
                    [](Lines& l) { l[lineOf(l, CenterLine)] = "G81Z%2.2<ZPOS> R%3.2<RREF>  P30 F%-4.0<FEED>"; },
                    twoHeights, AtOnceCenter},
        EditedCycle{"DrillWithL0InAComment",
                    [](Lines& l) {
                        l[lineOf(l, DrillLine)] = "G%2.0<KOTEI>Z%3.2<ZPOS> R%3.2<RREF> Q%2.2<QQQ> P30 F%-4.0<FEED>(L0)";
                    },
                    twoHeights, AtOnceDrill},
        EditedCycle{"DrillAtTheHoleWithoutL0",
                    [](Lines& l) {
                        l[lineOf(l, DrillLine)] = "G%2.0<KOTEI>X%4.3<XPOS> Y%4.3<YPOS> Z%3.2<ZPOS> R%3.2<RREF> "
                                                  "Q%2.2<QQQ> P30 F%-4.0<FEED>L0";
                    },
                    twoHeights, nullptr},
        EditedCycle{"DrillReturningToRAtTwoHeights",
                    [](Lines& l) { l[lineOf(l, DrillLine)] = std::string("G99 ") + DrillLine; }, twoHeights,
                    nullptr},
        EditedCycle{"ToolChangeReturningToRAtTwoHeights",
                    [](Lines& l) { l[lineOf(l, "G90 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS>")] =
                                       "G90 G99 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS>"; },
                    twoHeights, nullptr},
        // The centre drill's G99 stands on for the drill's cycle, and for
        // the tap's on the top after the drills below it.
        EditedCycle{"CenterDrillReturningToRBeforeDrillsAtTwoHeights",
                    [](Lines& l) { l[lineOf(l, CenterLine)] = std::string("G99 ") + CenterLine; },
                    twoHeightsThenTap, nullptr},
        EditedCycle{"CycleLinesReturningToRAtTwoHeightsSortedByHeight",
                    [](Lines& l) {
                        l[lineOf(l, CenterLine)] = std::string("G99 ") + CenterLine;
                        l[lineOf(l, DrillLine)] = std::string("G99 ") + DrillLine;
                    },
                    twoHeightsThenTap, nullptr, Options::ByHeight},
        // A G98 in front of the position line's own G99 would contradict
        // it in one block.
        EditedCycle{"PositionsReturningToRAtTwoHeights",
                    [](Lines& l) { l[lineOf(l, PositionLine)] = std::string("G99 ") + PositionLine; }, twoHeights,
                    LowReturn},
        EditedCycle{"PositionsReturningToRAtOneHeight",
                    [](Lines& l) { l[lineOf(l, PositionLine)] = std::string("G99 ") + PositionLine; }, oneHeight,
                    nullptr},
        EditedCycle{"DrillReturningToRWithG98PositionsAtTwoHeights",
                    [](Lines& l) {
                        l[lineOf(l, DrillLine)] = std::string("G99 ") + DrillLine;
                        l[lineOf(l, PositionLine)] = std::string("G98 ") + PositionLine;
                    },
                    twoHeights, nullptr},
        // A hole below rises to the safe height, which must clear the top.
        EditedCycle{"NoSafeHeightAboveTheTopAtTwoHeights", [](Lines&) {}, twoHeights, LowSafeHeight,
                    Options::NoSafeClearance},
        EditedCycle{"NoSafeHeightAboveTheTopAtOneHeight", [](Lines&) {}, oneHeight, nullptr,
                    Options::NoSafeClearance},
        EditedCycle{"DrillReturningToRAtOneHeight",
                    [](Lines& l) { l[lineOf(l, DrillLine)] = std::string("G99 ") + DrillLine; }, oneHeight,
                    nullptr}),
    [](const ::testing::TestParamInfo<EditedCycle>& info) { return std::string(info.param.name); });

} // namespace
