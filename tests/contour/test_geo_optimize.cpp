// The post-offset optimisation and the per-figure compensation of the
// engine: end-point judging and setting, the pairwise trim, gap bridges,
// the fuzzy connection, the walk over adjacent arcs, type-13 joins and the
// back-offset pass refusals.
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

#include "contour/GeoOptimize.h"
#include "contour/MLineOffset.h"
#include "nc_keep.h"
#include "offset_fixture.h"
#include "platform/messagebox.h"

using namespace offset_test;

// A selector of 1 asks for the distance from the point to the figure's end, 2 for the distance
// from its start, and a negative selector also moves that end onto the point. The return value
// says whether the point was accepted.
TEST(GeoOptimize, EndPointSetterJudgesLinesWithoutExtentAndSetsEnds)
{
    ZUKEI z{};
    z.type = FigureKind::Line;
    z.ex = 10.0;
    double remaining = 0.0;
    // A point 0.05 off the line is still accepted. The remainder runs from (4, 0.05) to (10, 0),
    // about 6.0002, which is why the tolerance is 1e-3 and not tighter.
    EXPECT_EQ(GeoOptimize::SetFigureEndPoint(&z, 4, 0.05, 1, 0, &remaining), 1);
    EXPECT_NEAR(remaining, 6.0, 1e-3);
    EXPECT_EQ(GeoOptimize::SetFigureEndPoint(&z, 14, 0, 2, 0, &remaining), 1);  // the extension
    EXPECT_NEAR(remaining, 14.0, 1e-6);
    // At 0.2 to the side the same point is refused, so the accepted sideways distance ends
    // somewhere between 0.05 and 0.2.
    EXPECT_EQ(GeoOptimize::SetFigureEndPoint(&z, 4, 0.2, 1, 0, &remaining), 0);
    EXPECT_EQ(GeoOptimize::SetFigureEndPoint(&z, 12, 0, -2, 0, &remaining), 1);
    EXPECT_EQ(z.ex, 12.0);
    z.type = FigureKind::Text;
    EXPECT_EQ(GeoOptimize::SetFigureEndPoint(&z, 0, 0, 1, 0, &remaining), 0);
}

TEST(GeoOptimize, EndPointSetterOnArcsNormalisesAndAlwaysGivesTheRemainder)
{
    // With the centre at the origin, the arc runs from (0, -10) through (10, 0) to (0, 10).
    ZUKEI z{};
    z.type = FigureKind::Arc;
    z.r = 10.0;
    z.sa = -90.0;
    z.ea = 90.0;
    double remaining = -1.0;
    EXPECT_EQ(GeoOptimize::SetFigureEndPoint(&z, 10, 0, 2, 0, &remaining), 1);
    // Even a call that only measures rewrites the start angle into 0 to 360, here -90 to 270. The
    // quarter turn from there to (10, 0) gives the 5 pi expected next.
    EXPECT_EQ(z.sa, 270.0);
    EXPECT_NEAR(remaining, 10.0 * std::numbers::pi / 2.0, 1e-9);
    // The -1 is put back so that the check below can tell a remainder written by the refused call
    // from one left over.
    remaining = -1.0;
    EXPECT_EQ(GeoOptimize::SetFigureEndPoint(&z, 0, 11, 1, 0, &remaining), 0);  // off the circle
    EXPECT_GE(remaining, 0.0);
    EXPECT_EQ(GeoOptimize::SetFigureEndPoint(&z, 0, 10, -1, 0, &remaining), 1);
    EXPECT_EQ(z.sa, 90.0);

    // The arc's own end does not count as within it: (0, 10) is the end of the 0 to 90 arc and
    // gives 0, but is the middle of the 0 to 180 arc and gives 1 with equal lengths on both sides.
    double len = 0, toEnd = 0, fromStart = 0;
    z.sa = 0.0;
    EXPECT_EQ(GeoOptimize::IsPointWithinFigure(&z, 0, 10, &len, &toEnd, &fromStart), 0);
    z.ea = 180.0;
    EXPECT_EQ(GeoOptimize::IsPointWithinFigure(&z, 0, 10, &len, &toEnd, &fromStart), 1);
    EXPECT_NEAR(fromStart, toEnd, 1e-9);
}

// The overhang is how far each of the two lines runs past their crossing at (10, 0).
struct PairCase {
    const char* name;
    double overhang;
    bool trimmed;
};

class JoinPairsCase : public ::testing::TestWithParam<PairCase> {};

TEST_P(JoinPairsCase, CrossingNearTheEndsIsTrimmedOnlyWhenTheOverhangsAreShort)
{
    const double o = GetParam().overhang;
    Table t;
    t.line(0, 0, 10 + o, 0);
    t.line(10, o, 10, -10);
    // JoinPairs works on figures marked by ltype; without this line the pair would stay untrimmed,
    // as in UnmarkedFiguresAreLeftAlone.
    t.figs[1].ltype = t.figs[2].ltype = 1;
    GeoOptimize geo;
    geo.JoinPairs(nullptr, t.f(), t.d(), t.s(), t.m(), 1, 2, 1, 0.01);
    if (GetParam().trimmed) {
        EXPECT_NEAR(t.figs[1].ex, 10, 1e-9);
        EXPECT_NEAR(t.figs[2].sy, 0, 1e-9);
        EXPECT_EQ(t.figs[1].color, makeRgb(0, 255, 255));
    } else {
        EXPECT_NEAR(t.figs[1].ex, 10 + o, 1e-9);
    }
}

// The two overhangs lie on either side of the limit: 1.0 is still cut back to the crossing, 1.5 is
// left as drawn.
INSTANTIATE_TEST_SUITE_P(, JoinPairsCase,
                         ::testing::Values(PairCase{"Short", 1.0, true},
                                           PairCase{"Long", 1.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first two lines cross as in the Short case above and the third starts 0.3 from the second's
// end, so both a trim and a bridge would be due if the figures were marked.
TEST(GeoOptimize, UnmarkedFiguresAreLeftAlone)
{
    Table t;
    t.line(0, 0, 11, 0);
    t.line(10, 1, 10, -10);
    t.line(10.3, -10, 20, -10);
    GeoOptimize geo;
    geo.JoinPairs(nullptr, t.f(), t.d(), t.s(), t.m(), 1, 3, 1, 0.01);
    EXPECT_EQ(geo.FillCalculationErrors(nullptr, t.f(), t.d(), t.s(), t.m(), 3, 1, 3, 0, 1, 0.01),
              0);
    EXPECT_EQ(t.figs[1].ex, 11.0);
}

// The bridge over the 0.3 gap takes slot 2, so the second line moves to slot 3 and the third to
// slot 4. The third lies outside the range 1 to 2 but must move too, with its text and its
// selection entry, or it would be overwritten.
TEST(GeoOptimize, BridgeMovesTheFollowingRecordsUpAndKeepsThem)
{
    Table t;
    t.line(0, 0, 10, 0);
    t.line(10.3, 0, 20, 0);
    t.line(50, 50, 60, 50, false);
    t.figs[3].str = "kept";
    t.figs[1].ltype = 1;
    GeoOptimize geo;
    EXPECT_EQ(geo.FillCalculationErrors(nullptr, t.f(), t.d(), t.s(), t.m(), 3, 1, 2, 0, 1, 0.01),
              1);
    EXPECT_EQ(t.figs[2].lwidth, 3);
    EXPECT_EQ(t.figs[2].color, makeRgb(255, 255, 255));
    // The second line also gives up 0.18 of its length to the bridge, its start going from 10.3 to
    // 10.48.
    EXPECT_NEAR(t.figs[3].sx, 10.48, 1e-6);  // the gap is measured in single precision
    EXPECT_EQ(t.figs[4].str, "kept");
    EXPECT_EQ(t.sel[4], 0);
    EXPECT_FALSE(geo.Stopped());
}

// The gap is 2.5 while the lines are only 0.5 and 0.2 long. The call then inserts nothing, shows
// one message and leaves the object stopped.
TEST(GeoOptimize, BridgeStopsWhenThePairIsTooShort)
{
    platform::RecordingResponder boxes;
    Table t;
    t.line(0, 0, 0.5, 0);
    t.line(3.0, 0, 3.2, 0);
    t.figs[1].ltype = 1;
    GeoOptimize geo;
    EXPECT_EQ(geo.FillCalculationErrors(nullptr, t.f(), t.d(), t.s(), t.m(), 2, 1, 2, 0, 0, 0.01),
              0);
    EXPECT_TRUE(geo.Stopped());
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("この図形を使用しないでください"), std::string::npos);
}

// Gaps between the two limits are closed: 0.1 lies between 0.0004 and 0.15, so the first line is
// stretched to 10.1. The gap of 0.0003 is under the lower limit and the second line keeps its end
// at 20.
TEST(GeoOptimize, FuzzyConnectionClosesSmallGapsAndLogs)
{
    Table t;
    t.line(0, 0, 10, 0);
    t.line(10.1, 0, 20, 0);
    t.line(20.0003, 0, 30, 0);
    GeoOptimize geo;
    EXPECT_EQ(geo.FuzzyConnect(nullptr, t.f(), 1, 3, 0.0004, 0.15, 1, 1, 0), 1);
    EXPECT_NEAR(t.figs[1].ex, 10.1, 1e-12);
    EXPECT_EQ(t.figs[1].lwidth, 2);
    EXPECT_EQ(t.figs[2].ex, 20.0);
    EXPECT_TRUE(QFile::exists("OptAP.log"));
    nckeep::keepText("OptAP.log");
}

// The arc ends at (0, 10), 0.1 short of the line. Its end must move while its start stays at (10,
// 0), so the circle itself changes; the positive radius shows that the direction of turn is kept.
TEST(GeoOptimize, FuzzyConnectionRefitsAnArcThroughTheNextStart)
{
    Table t;
    t.arc(0, 0, 10, 0, 90);
    t.line(-0.1, 10, -20, 10);
    GeoOptimize geo;
    geo.FuzzyConnect(nullptr, t.f(), 1, 2, 0.0004, 0.15, 0, 0, 0);
    EXPECT_LT(dist(endPoint(t.figs[1]), {-0.1, 10}), 1e-9);
    EXPECT_LT(dist(startPoint(t.figs[1]), {10, 0}), 1e-9);
    EXPECT_GT(t.figs[1].r, 0.0);
}

TEST(GeoOptimize, AdjacentArcsWithinTheDistanceAreWalkedAsOne)
{
    Table t;
    t.arc(0, 0, 5, 0, 90);
    t.arc(-3, 5, 5, 180, 270);  // starts 3.0 from the first's end
    t.arc(-100, 0, 0.1, 0, 90);  // too short to count
    t.arc(-50, 50, 5, 0, 90);    // too far
    GeoOptimize geo;
    double x = 0, y = 0;
    // The walk starting at figure 1 hands back the end of figure 2, (-3, 0), through x and y.
    // Starting at figure 3 it finds nothing to join and returns 0.
    EXPECT_EQ(geo.WalkAdjacentArcs(t.f(), 1, 4, 1, 10.0, 0.01, &x, &y), 1);
    EXPECT_LT(dist({x, y}, endPoint(t.figs[2])), 1e-9);
    EXPECT_EQ(geo.WalkAdjacentArcs(t.f(), 1, 4, 3, 10.0, 0.01, &x, &y), 0);
}

TEST(UserCompensation, CompensatedStretchIsJoinedToItsUncompensatedNeighbours)
{
    Table t;
    t.line(0, 0, 10, 0);
    t.line(10, 0, 20, 0);
    t.line(20, 0, 30, 0);
    t.figs[2].flag1 = 0x03;  // compensated on the right
    CMLineOffset e(1.0, 0.01, 13);
    e.SetOffsetParams(2, 20, 90, 2, 20, 90, 1);
    e.SetPassParams(0.0, 1, 1.0, 1, 0.0);
    e.SetMode(544);
    // The offset comes from the 2.0 passed here, not from the 1.0 given to the constructor, hence
    // y = -2 on the right of a line drawn towards +x. The outer ends stay at (0, 0) and (30, 0),
    // so the neighbours slope to meet the offset line.
    ASSERT_EQ(e.RunOffsetByMode(t.f(), t.d(), t.s(), t.m(), 3, 1.0, 13, 0, 2.0, 0.01, 544), 3);
    const auto path = live(t, 4, 6);
    expectChained(path, false);
    EXPECT_LT(dist(startPoint(path[0]), {0, 0}), 1e-9);
    EXPECT_NEAR(path[1].sy, -2.0, 1e-12);
    EXPECT_LT(dist(endPoint(path[2]), {30, 0}), 1e-9);
    EXPECT_EQ(path[0].ltype, 0);
    EXPECT_EQ(path[1].ltype, 1);
}

// A refusal returns 0, shows one message and sets the failed state, and the source figure keeps
// its type.
TEST(UserCompensation, BackPassRefusesASingleFigureInTheOneToOneOutput)
{
    platform::RecordingResponder boxes;
    Table t;
    t.line(0, 0, 10, 0);
    t.figs[1].flag1 = 0x01;
    CMLineOffset e(1.0, 0.01, 13);
    e.SetMode(544);
    EXPECT_EQ(e.OffsetBackPass(t.f(), t.d(), t.s(), t.m(), 1, 1, 1, 2.0, 4, 2.0, 0.01), 0);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0],
              "NC輪郭　User指定判定にてn\n選択図形が１つなので通常のLeft/Right指定で行ってください");
    EXPECT_TRUE(e.Failed());
    EXPECT_EQ(t.figs[1].type, FigureKind::Line);
}

TEST(UserCompensation, PairCheckMarksTheMovesWhereCompensationChanges)
{
    Table t;
    t.line(0, 0, 10, 0);
    t.line(10, 0, 20, 0);
    t.line(20, 0, 30, 0);
    t.figs[2].flag1 = 0x03;
    CMLineOffset e(1.0, 0.01, 13);
    e.CheckPairCompensation(t.f(), t.d(), t.s(), t.m(), 3, 1, 3);
    // 0x43 is the 0x03 of the compensated middle line with 0x40 added, set on the neighbour at
    // each side.
    EXPECT_EQ(t.figs[1].flag1, 0x43u);  // becomes the approach move
    EXPECT_EQ(t.figs[3].flag1, 0x43u);  // the move that cancels
}

// The path is inset by 15 on each side, leaving 70 x 20. The sources are turned to type -2, which
// drops them from tests for a type above 0, and slots 5 to 8 take one quarter arc of the tool's
// radius per corner.
TEST(BackPass, CornerArcsOnlyLeaveOneArcPerInsideCornerOfTheContour)
{
    // The tool-centre path of a 100 x 50 pocket for a tool of radius 15.
    Table t;
    t.rectangle(15, 15, 70, 20);
    CMLineOffset e(-15.0, 0.01, 0);
    e.SetMode(543);
    const int n = e.OffsetBackPass(t.f(), t.d(), t.s(), t.m(), 4, 1, 4, -15.0, 7, 10.0, 0.01);
    ASSERT_EQ(n, 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(t.figs[i].type, -2);
    for (int i = 5; i <= 8; ++i) {
        EXPECT_EQ(t.figs[i].type, FigureKind::Arc);
        EXPECT_NEAR(t.figs[i].r, 15.0, 1e-12);
        EXPECT_NEAR(sweepOf(t.figs[i]), 90.0, 1e-9);
        EXPECT_EQ(t.figs[i].color, makeRgb(255, 255, 255));
    }
}
