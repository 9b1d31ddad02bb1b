// The offset engine on its own: offsets of closed and open contours,
// corner arcs, the connection check, approach and retreat figures and
// passes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "contour/MLineOffset.h"
#include "offset_fixture.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

using namespace offset_test;

namespace {

// The line compensation's run on the whole table and its connection
// check; returns the first and last result index.
std::pair<int, int> lineCompensation(Table& t, double d, CMLineOffset* engine = nullptr)
{
    // This engine is built on every call but used only when the caller passes none. A caller that
    // wants to keep the engine's state must hand in its own.
    CMLineOffset local(d, 0.01, 0);
    CMLineOffset& e = engine ? *engine : local;
    e.SetMode(543);
    // The count is read before the run because results are appended behind the sources. With four
    // sources, the first result is slot 5, since the table counts from 1.
    const int c0 = t.count;
    const int n = e.RunOffsetByMode(t.f(), t.d(), t.s(), t.m(), c0, d, 0, 0, 10.0, 0.01, 543);
    // The check gets the range of the new figures alone, so the sources before c0 + 1 stay outside
    // it. The number of trims it returns is dropped here.
    e.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), c0 + n, c0 + 1, c0 + n, 0.01);
    // The range covers the n slots the run filled, including any the check has since deleted.
    // Tests that care about what is left must count the live figures, not the width of this range.
    return {c0 + 1, c0 + n};
}

// The contour run of modes 544 / 549 with the given type and leads.
int contourRun(Table& t, CMLineOffset& e, int type, double toolRadius)
{
    // Leads and passes must already be set on the engine. The results are not run through the
    // connection check here, so a test that needs trimmed corners calls it afterwards.
    e.SetMode(544);
    // The path distance follows toolRadius rather than the fixed 1.0. With radius 5 and no
    // allowance, the tests find the path 5 away from its source.
    return e.RunOffsetByMode(t.f(), t.d(), t.s(), t.m(), t.count, 1.0, type, 0, toolRadius, 0.01,
                             544);
}

int countKind(const std::vector<ZUKEI>& path, int kind)
{
    int n = 0;
    for (const ZUKEI& z : path)
        n += z.type == kind ? 1 : 0;
    return n;
}

} // namespace

TEST(OffsetEngine, RectangleOutwardGetsFourCornerArcsAndStaysClosed)
{
    Table t;
    t.rectangle(0, 0, 100, 50);
    // The sources are copied out before the run, so the distance is later measured against the
    // untouched contour.
    const auto src = live(t, 1, 4);
    const auto [from, to] = lineCompensation(t, 5.0);
    const auto path = live(t, from, to);
    ASSERT_EQ(path.size(), 8u);
    const double lengths[4] = {100, 50, 100, 50};
    // Lines take the even places and the arcs that round the following corners take the odd ones.
    // Outward, each line keeps its full source length because the arc fills the gap.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(path[2 * k].type, FigureKind::Line);
        EXPECT_NEAR(lengthOf(path[2 * k]), lengths[k], 1e-9);
        EXPECT_EQ(path[2 * k + 1].type, FigureKind::Arc);
        EXPECT_NEAR(path[2 * k + 1].r, 5.0, 1e-12);
        EXPECT_NEAR(sweepOf(path[2 * k + 1]), 90.0, 1e-9);
        // The mark 1 lets the connection check trim a figure. Figures with ltype 0 are passed
        // over, as UnmarkedFiguresAreNeverTrimmed shows.
        EXPECT_EQ(path[2 * k + 1].ltype, 1);
    }
    expectChained(path, true);
    expectAtDistance(t, from, to, src, 5.0);
}

TEST(OffsetEngine, RectangleInwardIsClosedSmallerRectangle)
{
    Table t;
    t.rectangle(0, 0, 100, 50);
    const auto src = live(t, 1, 4);
    const auto [from, to] = lineCompensation(t, -5.0);
    const auto path = live(t, from, to);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(countKind(path, FigureKind::Line), 4);
    // The first line begins at (5, 5), not (0, 5), so the closing corner between the last and the
    // first figure was trimmed too.
    EXPECT_NEAR(path[0].sx, 5.0, 1e-9);
    EXPECT_NEAR(path[0].sy, 5.0, 1e-9);
    // Each line loses 5 at both ends: 100 - 10 = 90 and 50 - 10 = 40.
    const double lengths[4] = {90, 40, 90, 40};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(lengthOf(path[k]), lengths[k], 1e-9);
    expectChained(path, true);
    expectAtDistance(t, from, to, src, 5.0);
}

// The arcs of the slot are anticlockwise with radius 10, so arcRadius is 10 + d: 15 for d = 5 and
// 5 for d = -5.
struct SlotCase {
    const char* name;
    double d;
    double arcRadius;
};

class OffsetSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(OffsetSlot, LinesAndHalfCirclesOffsetWithoutCorners)
{
    // Two lines and two half circles, anticlockwise.
    Table t;
    // Each line runs tangentially into the next half circle, so the offset ends already meet and
    // neither a corner arc nor a trim is needed.
    t.line(0, 0, 100, 0);
    t.arc(100, 10, 10, -90, 90);
    t.line(100, 20, 0, 20);
    t.arc(0, 10, 10, 90, 270);
    const auto src = live(t, 1, 4);
    const auto [from, to] = lineCompensation(t, GetParam().d);
    const auto path = live(t, from, to);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_NEAR(path[1].r, GetParam().arcRadius, 1e-12);
    EXPECT_NEAR(path[3].r, GetParam().arcRadius, 1e-12);
    expectChained(path, true);
    expectAtDistance(t, from, to, src, GetParam().d);
}

// The prefix is left empty, so the case name alone tells the runs apart. It must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, OffsetSlot,
                         ::testing::Values(SlotCase{"Outward", 5.0, 15.0},
                                           SlotCase{"Inward", -5.0, 5.0}),
                         [](const auto& info) { return std::string(info.param.name); });

class OffsetConcaveArc : public ::testing::TestWithParam<double> {};

TEST_P(OffsetConcaveArc, ClosedContourWithADipStaysAtTheDistance)
{
    // A rectangle whose top edge dips into the material in a clockwise arc.
    Table t;
    t.line(0, 0, 100, 0);
    t.line(100, 0, 100, 50);
    t.line(100, 50, 70, 50);
    // A negative radius means clockwise. From angle 0 to 180 this arc therefore runs from (70, 50)
    // down through (50, 30) and up to (30, 50).
    t.arc(50, 50, -20, 0, 180);
    t.line(30, 50, 0, 50);
    t.line(0, 50, 0, 0);
    const auto src = live(t, 1, 6);
    const double d = GetParam();
    // Inward by 5 the arc grows to radius 25 and the top lines drop to y = 45, so they meet at x =
    // 50 ± 24.49 and must be trimmed there. Outward, the two ends of the dip are convex corners.
    const auto [from, to] = lineCompensation(t, d);
    const auto path = live(t, from, to);
    expectChained(path, true);
    expectAtDistance(t, from, to, src, d);
    // The dip keeps its centre; its radius shrinks outwards, grows inwards.
    bool dip = false;
    // For an arc, sx and sy hold the centre, which picks out the dip among the corner arcs. If no
    // arc has that centre, dip stays false and the test fails.
    for (const ZUKEI& z : path)
        if (z.type == FigureKind::Arc && std::fabs(z.sx - 50) < 1e-9 && std::fabs(z.sy - 50) < 1e-9)
            dip = std::fabs(z.r - (-20 + d)) < 1e-12;
    EXPECT_TRUE(dip);
}

INSTANTIATE_TEST_SUITE_P(, OffsetConcaveArc, ::testing::Values(5.0, -5.0),
                         [](const auto& info) {
                             return std::string(info.param > 0 ? "Outward" : "Inward");
                         });

TEST(OffsetEngine, OpenChainGetsApproachAndRetreatArcsWithTheirLines)
{
    Table t;
    t.line(0, 0, 100, 0);
    t.line(100, 0, 100, 50);
    const auto src = live(t, 1, 2);
    CMLineOffset e(1.0, 0.01, 2);
    // Each lead is given as kind, length and angle, approach first. Kind 0 gives no lead, 1 a line
    // and 2 an arc; the last value adds the extra line to an arc lead.
    e.SetOffsetParams(2, 20.0, 90.0, 2, 20.0, 90.0, 1);
    e.SetPassParams(5.0, 1, 1.0, 1, 0.0);
    const int n = contourRun(t, e, 2, 5.0);
    // Two approach figures, two copies with their corner arc, and two retreat figures make 7.
    ASSERT_EQ(n, 7);
    const ZUKEI* r = &t.figs[3];
    // Approach: the line from the arc centre to the arc start, then a
    // clockwise arc of radius 20 that meets the path tangentially.
    EXPECT_EQ(r[0].type, FigureKind::Line);
    // The path starts at (0, -5) heading right, so a clockwise arc of radius 20 has its centre at
    // (0, -25). Going back 90 degrees from its end puts its start at (-20, -25).
    EXPECT_NEAR(r[0].sx, 0, 1e-9);
    EXPECT_NEAR(r[0].sy, -25, 1e-9);
    EXPECT_NEAR(r[0].ex, -20, 1e-9);
    EXPECT_NEAR(r[0].ey, -25, 1e-9);
    EXPECT_EQ(r[1].type, FigureKind::Arc);
    EXPECT_NEAR(r[1].r, -20, 1e-12);
    EXPECT_LT(dist(endPoint(r[1]), {0, -5}), 1e-9);
    for (int k : {0, 1}) {
        // The mask includes 0x02, the side bit, so the comparison also proves that it is clear.
        // Other bits of flag1 are ignored.
        EXPECT_EQ(r[k].flag1 & 0x43u, 0x41u) << k;  // bits 1 and 7, side 0
        // Leads carry no mark, which keeps the connection check from trimming them where they
        // touch the path.
        EXPECT_EQ(r[k].ltype, 0);
    }
    // The path: copy, corner arc, copy.
    EXPECT_EQ(r[2].type, FigureKind::Line);
    EXPECT_EQ(r[3].type, FigureKind::Arc);
    EXPECT_NEAR(r[3].r, 5.0, 1e-12);
    EXPECT_EQ(r[4].type, FigureKind::Line);
    expectAtDistance(t, 5, 7, src, 5.0);
    // Retreat: a clockwise arc off the path, then a line that cancels
    // compensation and ends 3.0 beyond the arc centre, away from the path.
    EXPECT_EQ(r[5].type, FigureKind::Arc);
    EXPECT_NEAR(r[5].r, -20, 1e-12);
    EXPECT_LT(dist(startPoint(r[5]), {105, 50}), 1e-9);
    EXPECT_EQ(r[5].flag1 & 0x43u, 0x41u);
    EXPECT_EQ(r[6].type, FigureKind::Line);
    EXPECT_LT(dist(startPoint(r[6]), endPoint(r[5])), 1e-9);
    // The retreat arc leaves (105, 50) heading up, so its centre is (125, 50) and it ends at (125,
    // 70). The line then runs to 125 + 3 = 128.
    EXPECT_NEAR(r[6].ex, 128, 1e-9);
    EXPECT_NEAR(r[6].ey, 50, 1e-9);
    EXPECT_EQ(r[6].flag1 & 0x43u, 0x40u);
    expectChained(live(t, 3, 9), false);
}

TEST(OffsetEngine, LeftPathTakesAnticlockwiseLeadsAndLineLeadsStandPerpendicular)
{
    Table t;
    t.line(0, 0, 100, 0);
    CMLineOffset e(1.0, 0.01, 1);
    e.SetOffsetParams(2, 20.0, 90.0, 1, 10.0, 90.0, 0);
    e.SetPassParams(5.0, 1, 1.0, 1, 0.0);
    // Type 1 lays the path on the left, here at y = 5. The last lead value is 0, so the arc comes
    // without its line and three figures remain: arc, copy, retreat line.
    ASSERT_EQ(contourRun(t, e, 1, 5.0), 3);
    EXPECT_EQ(t.figs[2].type, FigureKind::Arc);
    EXPECT_NEAR(t.figs[2].r, 20, 1e-12);
    EXPECT_LT(dist(endPoint(t.figs[2]), {0, 5}), 1e-9);
    EXPECT_EQ(t.figs[4].type, FigureKind::Line);  // the retreat line, perpendicular
    EXPECT_NEAR(t.figs[4].sx, 100, 1e-9);
    EXPECT_NEAR(t.figs[4].sy, 5, 1e-9);
    EXPECT_NEAR(t.figs[4].ex, 100, 1e-9);
    EXPECT_NEAR(t.figs[4].ey, 15, 1e-9);
    EXPECT_EQ(t.figs[4].flag1 & 0x41u, 0u);
}

// With a lead length of zero the radius is twice the tool radius, capped at 50: 10 gives 20, while
// 30 would give 60 and is held at 50.
struct LeadCase {
    const char* name;
    double toolRadius;
    double radius;
};

class LeadLength : public ::testing::TestWithParam<LeadCase> {};

TEST_P(LeadLength, NoLengthTakesTwiceTheToolRadiusUpToFifty)
{
    Table t;
    t.line(0, 0, 100, 0);
    CMLineOffset e(1.0, 0.01, 2);
    e.SetOffsetParams(2, 0.0, 90.0, 0, 0.0, 90.0, 0);
    e.SetPassParams(0.0, 1, 1.0, 1, 0.0);
    ASSERT_EQ(contourRun(t, e, 2, GetParam().toolRadius), 2);
    // The radius is negative because a path on the right takes a clockwise approach.
    EXPECT_NEAR(t.figs[2].r, -GetParam().radius, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(, LeadLength,
                         ::testing::Values(LeadCase{"Tool10", 10.0, 20.0},
                                           LeadCase{"Tool30", 30.0, 50.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OffsetEngine, ThreePassesAreLaidOutermostFirst)
{
    Table t;
    t.line(0, 0, 100, 0);
    const auto src = live(t, 1, 1);
    CMLineOffset e(1.0, 0.01, 2);
    e.SetOffsetParams(0, 0, 0, 0, 0, 0, 0);
    e.SetPassParams(2.0, 3, 1.0, 1, 0.1);
    ASSERT_EQ(contourRun(t, e, 2, 5.0), 3);
    // A pass lies at tool radius + allowance + a multiple of the pitch. With 5, 0.1 and 2 the
    // outermost is 5 + 0.1 + 2 * 2 = 9.1, followed by 7.1 and 5.1.
    const double expected[3] = {-9.1, -7.1, -5.1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(t.figs[2 + k].sy, expected[k], 1e-12);
        expectAtDistance(t, 2 + k, 2 + k, src, -expected[k]);
    }
}

TEST(OffsetEngine, TypeZeroCopiesAtATenThousandthWithoutMarksOrLeads)
{
    Table t;
    t.rectangle(0, 0, 10, 10);
    CMLineOffset e(1.0, 0.01, 0);
    e.SetOffsetParams(2, 20, 90, 2, 20, 90, 1);
    e.SetPassParams(5.0, 2, 1.0, 1, 0.0);
    // Two passes of four lines make 8. The arc leads set above add nothing for type 0, and no
    // corner arcs appear either.
    ASSERT_EQ(contourRun(t, e, 0, 5.0), 8);
    for (int i = 5; i <= 12; ++i) {
        EXPECT_EQ(t.figs[i].type, FigureKind::Line);
        EXPECT_EQ(t.figs[i].ltype, 0);
    }
    EXPECT_NEAR(t.figs[5].sy, -0.0001, 1e-12);
}

TEST(OffsetEngine, TinyDistanceMakesUnmarkedCopiesWithoutCorners)
{
    Table t;
    t.rectangle(0, 0, 10, 10);
    const auto [from, to] = lineCompensation(t, 0.001);
    // The same kind of rectangle yields eight figures at distance 5; four here means that the
    // corners were left without arcs.
    ASSERT_EQ(to - from + 1, 4);
    for (int i = from; i <= to; ++i)
        EXPECT_EQ(t.figs[i].ltype, 0);
}

TEST(OffsetEngine, CollapsedArcIsLeftOutAndItsNeighboursStillOffset)
{
    Table t;
    t.line(0, 0, 10, 0);
    t.arc(10, 2, 2, -90, 90);  // radius 2, offset inward by 3 collapses
    t.line(10, 4, 0, 4);
    const auto [from, to] = lineCompensation(t, -3.0);
    const auto path = live(t, from, to);
    // The arc's new radius would be 2 - 3 = -1, and a negative radius would read as a clockwise
    // arc. It has to be dropped without losing the lines on either side.
    EXPECT_EQ(countKind(path, FigureKind::Line), 2);
    for (const ZUKEI& z : path)
        EXPECT_FALSE(z.type == FigureKind::Arc && z.sy == 2.0) << "the collapsed arc";
}

TEST(OffsetEngine, TwoChainsEachGetTheirOwnLeadsInOneRange)
{
    Table t;
    t.line(0, 0, 10, 0);
    t.line(0, 20, 10, 20);
    CMLineOffset e(1.0, 0.01, 2);
    e.SetOffsetParams(1, 5, 90, 1, 5, 90, 0);
    e.SetPassParams(0.0, 1, 1.0, 1, 0.0);
    // Each chain gives approach, copy and retreat in turn: slots 3 to 5 for the first chain and 6
    // to 8 for the second.
    ASSERT_EQ(contourRun(t, e, 2, 1.0), 6);
    EXPECT_EQ(t.figs[3].flag1 & 0x40u, 0x40u);  // approach of chain 1
    EXPECT_EQ(t.figs[5].flag1 & 0x40u, 0u);     // its retreat
    EXPECT_EQ(t.figs[6].flag1 & 0x40u, 0x40u);  // approach of chain 2
    EXPECT_NEAR(t.figs[7].sy, 19.0, 1e-12);
}

TEST(OffsetEngine, ScatteredSelectionIsGatheredBeforeTheOffset)
{
    Table t;
    t.line(0, 0, 10, 0);
    // The last argument leaves this line unselected, so it separates the two selected lines in the
    // table.
    t.line(50, 50, 60, 50, false);
    t.line(10, 0, 10, 10);
    const auto [from, to] = lineCompensation(t, 1.0);
    // Gathering moves the sources themselves: the second selected line goes to slot 2 and the
    // unselected one to slot 3. Source indexes noted before a run may therefore point to another
    // figure afterwards.
    EXPECT_NEAR(t.figs[2].sx, 10, 1e-12);  // gathered into one block
    EXPECT_EQ(t.sel[3], 0);
    EXPECT_EQ(to - from + 1, 3);  // two copies and their corner
}

TEST(OffsetEngine, OppositeSidesUnderUserCompensationLeaveTheCornerOpen)
{
    // The responder must exist before the run, so that the message box is recorded.
    platform::RecordingResponder boxes;
    Table t;
    t.line(0, 0, 10, 0);
    t.line(10, 0, 10, 10);
    t.figs[1].flag1 = 0x03;  // compensated, right
    t.figs[2].flag1 = 0x01;  // compensated, left
    CMLineOffset e(1.0, 0.01, 13);
    e.SetOffsetParams(0, 0, 0, 0, 0, 0, 0);
    e.SetPassParams(0.0, 1, 1.0, 1, 0.0);
    // Type 13 takes the side from each figure's own flag1. Both copies are still returned after
    // the message, so a caller has to ask Failed() and cannot judge by the count.
    ASSERT_EQ(contourRun(t, e, 13, 2.0), 2);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "連続する２図形の補正方向が異なります\n\n処理を中断します");
    EXPECT_TRUE(e.Failed());
    EXPECT_NEAR(t.figs[3].sy, -2.0, 1e-12);
    // The second line runs upwards and is compensated to the left, so its copy lies at 10 - 2 = 8.
    EXPECT_NEAR(t.figs[4].sx, 8.0, 1e-12);
}

TEST(OffsetEngine, UnmarkedFiguresAreNeverTrimmed)
{
    Table t;
    t.line(0, 0, 10, 10, false);
    t.line(0, 10, 10, 0, false);
    CMLineOffset e(1.0, 0.01, 0);
    // The two diagonals cross at (5, 5), yet nothing is trimmed while ltype is 0. Once both are
    // marked, the same call cuts the end of the first and the start of the second there.
    EXPECT_EQ(e.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), 2, 1, 2, 0.01), 0);
    t.figs[1].ltype = t.figs[2].ltype = 1;
    EXPECT_EQ(e.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), 2, 1, 2, 0.01), 1);
    EXPECT_NEAR(t.figs[1].ex, 5, 1e-9);
    EXPECT_NEAR(t.figs[2].sx, 5, 1e-9);
}

TEST(OffsetEngine, ConnectionCheckDeletesASmallLoopInOneTrim)
{
    // Figures 1 and 4 cross; 2 and 3 form the loop between them.
    Table t;
    t.line(0, 0, 10, 0);
    t.line(10, 0, 10, 2);
    t.line(10, 2, 8, 2);
    t.line(8, 2, 8, -5);
    for (int i = 1; i <= 4; ++i)
        t.figs[i].ltype = 1;
    CMLineOffset e(1.0, 0.01, 0);
    // The result counts trims, not deleted figures: one cut at (8, 0) removes two. Deleted figures
    // keep their slots with type -1, so later indexes do not shift.
    EXPECT_EQ(e.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), 4, 1, 4, 0.01), 1);
    EXPECT_EQ(t.figs[2].type, -1);
    EXPECT_EQ(t.figs[3].type, -1);
    EXPECT_NEAR(t.figs[1].ex, 8, 1e-9);
    EXPECT_NEAR(t.figs[4].sy, 0, 1e-9);
}

// Copies of short chords meet at shallow angles: the crossing is found
// where the two lines meet, also within a few thousandths of an axis.
TEST(OffsetEngine, ConnectionCheckTrimsAShallowCrossingNearAnAxis)
{
    Table t;
    t.line(-61.980878277846, 0.000001877709, -61.964366704636, -0.032814832674);
    t.line(-61.989745389815, 0.014781206355, -61.944443090220, -0.065361326748);
    t.figs[1].ltype = t.figs[2].ltype = 1;
    CMLineOffset e(1.0, 0.01, 0);
    EXPECT_EQ(e.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), 2, 1, 2, 0.01), 1);
    // The directions differ by less than 3 degrees, so a small error across the lines moves the
    // crossing much further along them. The point lies about a quarter of the way along the first
    // line.
    EXPECT_NEAR(t.figs[1].ex, -61.976725428725, 1e-9);
    EXPECT_NEAR(t.figs[1].ey, -0.008251899513, 1e-9);
    // Both figures must receive the same point, hence the tighter tolerance than for the position
    // itself.
    EXPECT_NEAR(t.figs[2].sx, t.figs[1].ex, 1e-12);
    EXPECT_NEAR(t.figs[2].sy, t.figs[1].ey, 1e-12);
}

// An arc of a few ten-thousandths of a degree cut at its start stays that
// short: its new start angle is not read a turn away from its end.
TEST(OffsetEngine, ConnectionCheckKeepsACutArcShort)
{
    Table t;
    const P p = pointAt(0, 0, 1000, -100.0001);
    // A short radial line, 0.1 to either side of the circle, crosses the arc at -100.0001 degrees.
    t.line(p.x * (1 - 1e-4), p.y * (1 - 1e-4), p.x * (1 + 1e-4), p.y * (1 + 1e-4));
    t.arc(0, 0, -1000, -100.0, -100.0003);
    t.figs[1].ltype = t.figs[2].ltype = 1;
    CMLineOffset e(1.0, 0.01, 0);
    EXPECT_EQ(e.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), 2, 1, 2, 0.01), 1);
    // The cut leaves 0.0002 degrees, about 0.0035 long. Read a turn away, the arc would measure
    // nearly the full circumference of some 6283.
    EXPECT_NEAR(ncw_NcLength(&t.figs[2]), 1000 * 0.0002 * std::numbers::pi / 180, 1e-6);
}

// The figure count includes four lead figures. Outside, four lines and four corner arcs give 8 + 4
// = 12; inside, the corners are trimmed sharp and give 4 + 4 = 8.
struct ClosedLeadCase {
    const char* name;
    int type;
    size_t figures;
};

class ClosedChainLeads : public ::testing::TestWithParam<ClosedLeadCase> {};

TEST_P(ClosedChainLeads, LeadsMeetTheClosedPathWhereItBeginsAndEnds)
{
    Table t;
    t.rectangle(0, 0, 100, 50);
    const auto src = live(t, 1, 4);
    CMLineOffset e(1.0, 0.01, GetParam().type);
    e.SetOffsetParams(2, 20.0, 90.0, 2, 20.0, 90.0, 1);
    e.SetPassParams(5.0, 1, 1.0, 1, 0.0);
    const int n = contourRun(t, e, GetParam().type, 5.0);
    // The contour run leaves the trimming to this call. Its range starts at slot 5, behind the
    // four sources.
    e.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), 4 + n, 5, 4 + n, 0.01);
    const auto all = live(t, 5, 4 + n);
    ASSERT_EQ(all.size(), GetParam().figures);
    // Approach (line, arc), the closed path, retreat (arc, line).
    expectChained(all, false);
    // The leads leave the path on purpose, so they are cut off before closure and distance are
    // tested. The size asserted above keeps these iterators in range.
    const std::vector<ZUKEI> path(all.begin() + 2, all.end() - 2);
    expectChained(path, true);
    for (const ZUKEI& z : path)
        for (const P& p : samples(z))
            EXPECT_NEAR(distanceTo(p, src), 5.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(, ClosedChainLeads,
                         ::testing::Values(ClosedLeadCase{"OutsideRight", 2, 12},
                                           ClosedLeadCase{"InsideLeft", 1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OffsetEngine, RoundedCornersSmallerThanAnInwardOffsetBecomeSharp)
{
    // A 100 x 50 rectangle with corners of radius 2, offset inward by 3.
    Table t;
    t.line(2, 0, 98, 0);
    t.arc(98, 2, 2, -90, 0);
    t.line(100, 2, 100, 48);
    t.arc(98, 48, 2, 0, 90);
    t.line(98, 50, 2, 50);
    t.arc(2, 48, 2, 90, 180);
    t.line(0, 48, 0, 2);
    t.arc(2, 2, 2, 180, 270);
    const auto src = live(t, 1, 8);
    const auto [from, to] = lineCompensation(t, -3.0);
    const auto path = live(t, from, to);
    // The corner arcs collapse at 2 - 3 = -1, so neighbouring lines must be joined directly. The
    // bottom copy at y = 3 is cut from x = 2..98 to 3..97, where it meets the side lines.
    for (const ZUKEI& z : path)
        EXPECT_EQ(z.type, FigureKind::Line);
    ASSERT_EQ(path.size(), 4u);
    expectChained(path, true);
    expectAtDistance(t, from, to, src, 3.0);
}

TEST(OffsetEngine, NoApproachStillGetsItsRetreatLine)
{
    Table t;
    t.line(0, 0, 100, 0);
    CMLineOffset e(1.0, 0.01, 2);
    e.SetOffsetParams(0, 20.0, 90.0, 1, 10.0, 90.0, 1);
    e.SetPassParams(0.0, 1, 1.0, 1, 0.0);
    // The approach kind is 0, so its length and angle have no effect. The final 1 adds nothing to
    // a line lead either, which leaves the path and one retreat line.
    ASSERT_EQ(contourRun(t, e, 2, 5.0), 2);
    EXPECT_NEAR(t.figs[2].sy, -5.0, 1e-12);  // the path first
    EXPECT_EQ(t.figs[3].type, FigureKind::Line);
    EXPECT_LT(dist(startPoint(t.figs[3]), {100, -5}), 1e-9);
    // The retreat stands perpendicular to the path and points away from the source, 10 long from y
    // = -5 to y = -15.
    EXPECT_LT(dist(endPoint(t.figs[3]), {100, -15}), 1e-9);
}
