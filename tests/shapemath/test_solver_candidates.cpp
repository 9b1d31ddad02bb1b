// The candidate table and the producers that fill it: fillets between
// lines and circles, arcs through a point, tangent lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shapemath/sm_solver.h"

namespace {

CulCandidate entry(int k)
{
    CulCandidate c;
    gs_OneSelectLine(&c, k);
    return c;
}

double dist(double ax, double ay, double bx, double by)
{
    return std::hypot(ax - bx, ay - by);
}

// Distance of a point from the line through (x, y) at angle a (degrees).
double lineDist(double x, double y, double a, double px, double py)
{
    const double t = a * M_PI / 180.0;
    return std::fabs(-(px - x) * std::sin(t) + (py - y) * std::cos(t));
}

// Counter-clockwise sweep from start to end about the centre, 0..360.
double sweep(const CulCandidate& c)
{
    double s = std::atan2(c.sy - c.cy, c.sx - c.cx) * 180.0 / M_PI;
    double e = std::atan2(c.ey - c.cy, c.ex - c.cx) * 180.0 / M_PI;
    double w = e - s;
    while (w < 0)
        w += 360.0;
    return w;
}

// An arc candidate whose ends lie on its own circle and whose
// counter-clockwise sweep from start to end is at most 180 degrees.
void expectArc(const CulCandidate& c, double R, int k)
{
    EXPECT_EQ(c.kind, 2) << "entry " << k;
    EXPECT_DOUBLE_EQ(c.r, R) << "entry " << k;
    EXPECT_NEAR(dist(c.sx, c.sy, c.cx, c.cy), std::fabs(R), 1e-9) << "entry " << k;
    EXPECT_NEAR(dist(c.ex, c.ey, c.cx, c.cy), std::fabs(R), 1e-9) << "entry " << k;
    EXPECT_LE(sweep(c), 180.0 + 1e-9) << "entry " << k;
}

// Which end of an arc candidate touches which figure is not fixed (the
// corner test may exchange them), so these ask whether either end does.
bool endOnCircle(const CulCandidate& c, double cx, double cy, double r)
{
    return std::fabs(dist(c.sx, c.sy, cx, cy) - std::fabs(r)) < 1e-9 ||
           std::fabs(dist(c.ex, c.ey, cx, cy) - std::fabs(r)) < 1e-9;
}

bool endOnLine(const CulCandidate& c, double x, double y, double a)
{
    return lineDist(x, y, a, c.sx, c.sy) < 1e-9 || lineDist(x, y, a, c.ex, c.ey) < 1e-9;
}

bool endAt(const CulCandidate& c, double px, double py)
{
    return dist(c.sx, c.sy, px, py) < 1e-9 || dist(c.ex, c.ey, px, py) < 1e-9;
}

void expectLine(const CulCandidate& c, double sx, double sy, double ex, double ey, double tol,
                int k)
{
    EXPECT_EQ(c.kind, 1) << "entry " << k;
    EXPECT_NEAR(c.sx, sx, tol) << "entry " << k;
    EXPECT_NEAR(c.sy, sy, tol) << "entry " << k;
    EXPECT_NEAR(c.ex, ex, tol) << "entry " << k;
    EXPECT_NEAR(c.ey, ey, tol) << "entry " << k;
}

// A line candidate that touches the circle at one of its ends.
void expectTangent(const CulCandidate& c, double cx, double cy, double r, bool atStart, int k)
{
    const double tx = atStart ? c.sx : c.ex;
    const double ty = atStart ? c.sy : c.ey;
    EXPECT_NEAR(dist(tx, ty, cx, cy), r, 1e-6) << "entry " << k;
    // The radius to the tangent point is perpendicular to the line.
    const double dot = (tx - cx) * (c.ex - c.sx) + (ty - cy) * (c.ey - c.sy);
    EXPECT_NEAR(dot / dist(c.sx, c.sy, c.ex, c.ey), 0, 1e-6) << "entry " << k;
}

class Solver : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs_cul_ClearLine();
        gs_SetCenter(0, 0, 0);
        gs_SetStp(0, 0);
        gs_SetEndp(0, 0);
    }
    void TearDown() override { gs_cul_ClearLine(); }

    static void expectEmpty(std::initializer_list<int> ks)
    {
        for (int k : ks)
            EXPECT_EQ(entry(k).kind, 0) << "entry " << k;
    }
};

// --- the table itself ------------------------------------------------------

TEST_F(Solver, CallerEntryAndClear)
{
    EXPECT_EQ(gs_SetCenter(1, 2, 3), 0);
    EXPECT_EQ(gs_SetStp(4, 5), 0);
    EXPECT_EQ(gs_SetEndp(6, 7), 0);
    ASSERT_EQ(gs_cul_llr4(0, 0, 0, 0, 0, 0, 90, 0, 1), 0);
    const CulCandidate before = entry(1);

    EXPECT_EQ(gs_cul_ClearLine(), 0);
    const CulCandidate e0 = entry(0);
    EXPECT_EQ(e0.kind, 0);
    EXPECT_EQ(e0.cx, 1);
    EXPECT_EQ(e0.cy, 2);
    EXPECT_EQ(e0.r, 3);
    EXPECT_EQ(e0.sx, 4);
    EXPECT_EQ(e0.sy, 5);
    EXPECT_EQ(e0.ex, 6);
    EXPECT_EQ(e0.ey, 7);

    // Only kind and r of entries 1..9 are cleared.
    const CulCandidate after = entry(1);
    EXPECT_EQ(after.kind, 0);
    EXPECT_EQ(after.r, 0);
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
    EXPECT_EQ(after.sx, before.sx);
    EXPECT_EQ(after.sy, before.sy);
    EXPECT_EQ(after.ex, before.ex);
    EXPECT_EQ(after.ey, before.ey);
}

TEST_F(Solver, OneSelectLineOutsideTableGivesEmptyEntry)
{
    for (int k : {-1, 10, 1000}) {
        CulCandidate c{2, 1, 1, 1, 1, 1, 1, 1};
        gs_OneSelectLine(&c, k);
        EXPECT_EQ(c.kind, 0);
        EXPECT_EQ(c.cx, 0);
        EXPECT_EQ(c.r, 0);
    }
    gs_OneSelectLine(nullptr, 1);
}

TEST_F(Solver, CornerCheckOnEntryZero)
{
    struct Case {
        double sx, sy, ex, ey;
        bool want;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, 1, true},     // 90
        {0, 1, 1, 0, false},    // 270
        {1, 0, -1, 0, true},    // exactly 180
        {0, -1, 0, 1, true},    // -90 to 90
        {-1, 0, 0, -1, true},   // 180 to -90: 90
        {0, -1, -1, 0, false},  // -90 to 180: 270
    };
    gs_SetCenter(0, 0, 1);
    for (const auto& c : cases) {
        gs_SetStp(c.sx, c.sy);
        gs_SetEndp(c.ex, c.ey);
        EXPECT_EQ(gs_cul_cornerChk(0, 0.0), c.want) << c.sx << "," << c.sy;
    }
    EXPECT_FALSE(gs_cul_cornerChk(10, 0.0));
    EXPECT_FALSE(gs_cul_cornerChk(-1, 0.0));
}

// --- fillets between two lines ---------------------------------------------

TEST_F(Solver, Llr4AxesInOrder)
{
    ASSERT_EQ(gs_cul_llr4(0, 0, 0, 0, 0, 0, 90, 0, 1), 0);
    struct Want {
        double cx, cy, sx, sy, ex, ey;
    };
    const Want want[] = {
        {1, -1, 1, 0, 0, -1},    // right of both
        {1, 1, 0, 1, 1, 0},      // left of the x axis; ends exchanged
        {-1, -1, 0, -1, -1, 0},  // left of the y axis; ends exchanged
        {-1, 1, -1, 0, 0, 1},    // left of both
    };
    for (int k = 1; k <= 4; ++k) {
        const CulCandidate c = entry(k);
        expectArc(c, 1, k);
        const Want& w = want[k - 1];
        EXPECT_NEAR(c.cx, w.cx, 1e-12) << k;
        EXPECT_NEAR(c.cy, w.cy, 1e-12) << k;
        EXPECT_NEAR(c.sx, w.sx, 1e-12) << k;
        EXPECT_NEAR(c.sy, w.sy, 1e-12) << k;
        EXPECT_NEAR(c.ex, w.ex, 1e-12) << k;
        EXPECT_NEAR(c.ey, w.ey, 1e-12) << k;
    }
    expectEmpty({5, 6, 7, 8, 9});
}

TEST_F(Solver, Llr4NegativeRadiusAndSlantedLines)
{
    ASSERT_EQ(gs_cul_llr4(10, 5, 30, 0, -4, 2, 135, 0, -2.5), 0);
    for (int k = 1; k <= 4; ++k) {
        const CulCandidate c = entry(k);
        expectArc(c, 2.5, k);
        EXPECT_NEAR(lineDist(10, 5, 30, c.cx, c.cy), 2.5, 1e-9);
        EXPECT_NEAR(lineDist(-4, 2, 135, c.cx, c.cy), 2.5, 1e-9);
        EXPECT_TRUE(endOnLine(c, 10, 5, 30));
        EXPECT_TRUE(endOnLine(c, -4, 2, 135));
    }
}

TEST_F(Solver, Llr4ParallelLinesLeaveTable)
{
    EXPECT_EQ(gs_cul_llr4(0, 0, 0, 0, 0, 5, 180, 0, 1), -1);
    expectEmpty({1, 2, 3, 4});
}

// --- fillets between two circles -------------------------------------------

TEST_F(Solver, Ccr8CirclesApartAllPairs)
{
    // Two circles of radius 2, six apart; fillet radius 5 reaches every pair.
    const double R = 5;
    ASSERT_EQ(gs_cul_ccr8(0, 0, 2, 0, 6, 0, -2, 0, R), 0);
    const double h = std::sqrt(40.0);
    // Pair 5-6: 7 from centre 1 and 3 from centre 2.
    const double a = (36.0 + 49.0 - 9.0) / 12.0;
    const double b = std::sqrt(49.0 - a * a);
    struct Want {
        double cx, cy;
    };
    const Want want[] = {{3, h}, {3, -h}, {3, 0}, {3, 0}, {a, b}, {a, -b}, {6 - a, b}, {6 - a, -b}};
    for (int k = 1; k <= 8; ++k) {
        const CulCandidate c = entry(k);
        expectArc(c, R, k);
        EXPECT_NEAR(c.cx, want[k - 1].cx, 1e-9) << k;
        EXPECT_NEAR(c.cy, want[k - 1].cy, 1e-9) << k;
        // Both ends are the touching points, on the circles and on the arc.
        EXPECT_TRUE(endOnCircle(c, 0, 0, 2)) << k;
        EXPECT_TRUE(endOnCircle(c, 6, 0, 2)) << k;
    }
    // The enclosing arc of entry 3 touches the circles on their far sides.
    const CulCandidate c3 = entry(3);
    EXPECT_TRUE(endAt(c3, -2, 0));
    EXPECT_TRUE(endAt(c3, 8, 0));
    // The outer arc of entry 1 touches them on the sides facing its centre.
    const CulCandidate c1 = entry(1);
    EXPECT_TRUE(endAt(c1, 2 * 3 / 7.0, 2 * h / 7.0));
}

TEST_F(Solver, Ccr8OverlappingCirclesAndImpossibleRadius)
{
    ASSERT_EQ(gs_cul_ccr8(0, 0, 5, 0, 6, 0, 5, 0, 1), 0);
    for (int k = 1; k <= 8; ++k) {
        const CulCandidate c = entry(k);
        expectArc(c, 1, k);
        EXPECT_TRUE(endOnCircle(c, 0, 0, 5)) << k;
        EXPECT_TRUE(endOnCircle(c, 6, 0, 5)) << k;
    }

    // Apart and too small a radius: nothing, yet the result is 0.
    gs_cul_ClearLine();
    EXPECT_EQ(gs_cul_ccr8(0, 0, 1, 0, 10, 0, 1, 0, 1), 0);
    expectEmpty({1, 2, 3, 4, 5, 6, 7, 8});
}

TEST_F(Solver, Ccr8FilletAroundOwnCentreIsSkipped)
{
    // R equal to r1 puts the centres of pair 3-4 on centre 1 itself.
    ASSERT_EQ(gs_cul_ccr8(0, 0, 2, 0, 5, 0, 3, 0, 2), 0);
    for (int k = 1; k <= 8; ++k) {
        const CulCandidate c = entry(k);
        if (c.kind == 0)
            continue;
        expectArc(c, 2, k);
        EXPECT_GT(dist(c.cx, c.cy, 0, 0), 1e-6);
    }
}

// --- fillets between a line and a circle -----------------------------------

TEST_F(Solver, Lcr4LineCrossingCircle)
{
    // x axis and a circle of radius 3 about (0, 1), R = 1.
    ASSERT_EQ(gs_cul_lcr4(0, 0, 0, 0, 0, 1, 3, 0, 1), 0);
    const double s12 = std::sqrt(12.0);
    struct Want {
        double cx, cy;
    };
    const Want want[] = {{s12, -1}, {-s12, -1}, {2, 1}, {-2, 1}, {0, -1}, {0, -1}, {4, 1}, {-4, 1}};
    for (int k = 1; k <= 8; ++k) {
        const CulCandidate c = entry(k);
        expectArc(c, 1, k);
        EXPECT_NEAR(c.cx, want[k - 1].cx, 1e-9) << k;
        EXPECT_NEAR(c.cy, want[k - 1].cy, 1e-9) << k;
        EXPECT_TRUE(endOnLine(c, 0, 0, 0)) << k;
        EXPECT_TRUE(endOnCircle(c, 0, 1, 3)) << k;
    }
    // Entry 5 sits inside the circle below the line: ends (0, 0) and (0, -2).
    const CulCandidate c5 = entry(5);
    EXPECT_TRUE(endAt(c5, 0, 0));
    EXPECT_TRUE(endAt(c5, 0, -2));
}

TEST_F(Solver, Lcr4ArcEnclosingCircle)
{
    // A circle of radius 1 about (0, 3) above the x axis, fillet radius 3:
    // pair 3-4 holds arcs around the circle, touching its far side.
    ASSERT_EQ(gs_cul_lcr4(0, 0, 0, 0, 0, 3, 1, 0, 3), 0);
    expectEmpty({1, 2});
    for (int k = 3; k <= 4; ++k) {
        const CulCandidate c = entry(k);
        expectArc(c, 3, k);
        EXPECT_NEAR(c.cx, k == 3 ? 2 : -2, 1e-9);
        EXPECT_NEAR(c.cy, 3, 1e-9);
        EXPECT_TRUE(endAt(c, k == 3 ? -1 : 1, 3)) << k;
        EXPECT_TRUE(endOnLine(c, 0, 0, 0)) << k;
    }
}

TEST_F(Solver, Lcr4MissingEverywhereGivesNothing)
{
    EXPECT_EQ(gs_cul_lcr4(0, 0, 0, 0, 0, 50, 2, 0, 1), 0);
    expectEmpty({1, 2, 3, 4, 5, 6, 7, 8});
}

// --- arcs through a point ----------------------------------------------------

TEST_F(Solver, Pcr4OutsideAndEnclosing)
{
    // Circle of radius 2 about the origin, point (5, 0), R = 4.
    ASSERT_EQ(gs_cul_pcr4(0, 0, 2, 0, 5, 0, 4), 0);
    const double a1 = (25.0 + 36.0 - 16.0) / 10.0;
    const double b1 = std::sqrt(36.0 - a1 * a1);
    const double a2 = (25.0 + 4.0 - 16.0) / 10.0;
    const double b2 = std::sqrt(4.0 - a2 * a2);
    struct Want {
        double cx, cy;
    };
    const Want want[] = {{a1, b1}, {a1, -b1}, {a2, b2}, {a2, -b2}};
    for (int k = 1; k <= 4; ++k) {
        const CulCandidate c = entry(k);
        expectArc(c, 4, k);
        EXPECT_NEAR(c.cx, want[k - 1].cx, 1e-9) << k;
        EXPECT_NEAR(c.cy, want[k - 1].cy, 1e-9) << k;
        EXPECT_TRUE(endAt(c, 5, 0)) << k;
        EXPECT_TRUE(endOnCircle(c, 0, 0, 2)) << k;
    }
    // Entry 3 encloses the circle and touches it opposite its centre.
    EXPECT_TRUE(endAt(entry(3), -a2, -b2));
    expectEmpty({5, 6, 7, 8});
}

TEST_F(Solver, Pcr4TooSmallRadiusGivesNothing)
{
    EXPECT_EQ(gs_cul_pcr4(0, 0, 2, 0, 10, 0, 1), 0);
    expectEmpty({1, 2, 3, 4});
}

TEST_F(Solver, Plr2ArcsThroughPointTangentToLine)
{
    ASSERT_EQ(gs_cul_plr2(0, 0, 0, 0, 3, 2, 2), 0);
    expectEmpty({1, 2});  // the right side of the x axis lies too far
    const CulCandidate c3 = entry(3), c4 = entry(4);
    expectArc(c3, 2, 3);
    expectArc(c4, 2, 4);
    EXPECT_NEAR(c3.cx, 5, 1e-12);
    EXPECT_NEAR(c3.cy, 2, 1e-12);
    // Start (5, 0) to end (3, 2) would sweep 270 degrees: exchanged.
    EXPECT_NEAR(c3.sx, 3, 1e-12);
    EXPECT_NEAR(c3.sy, 2, 1e-12);
    EXPECT_NEAR(c3.ex, 5, 1e-12);
    EXPECT_NEAR(c3.ey, 0, 1e-12);
    EXPECT_NEAR(c4.cx, 1, 1e-12);
    EXPECT_NEAR(c4.sx, 1, 1e-12);
    EXPECT_NEAR(c4.sy, 0, 1e-12);
    EXPECT_NEAR(c4.ex, 3, 1e-12);
    EXPECT_NEAR(c4.ey, 2, 1e-12);
}

TEST_F(Solver, Plr2PointAtLinesOwnPoint)
{
    EXPECT_EQ(gs_cul_plr2(2, 3, 45, 0, 2, 3, 1), 31);
    EXPECT_EQ(gs_cul_plr2(2, 3, 45, 0, 2.005, 3.005, 1), 31);
    expectEmpty({1, 2, 3, 4});
    // Another point of the same line is accepted.
    EXPECT_EQ(gs_cul_plr2(2, 3, 45, 0, 4, 5, 1), 0);
    EXPECT_EQ(entry(1).kind, 2);
}

// --- tangent lines -------------------------------------------------------------

TEST_F(Solver, Pcl2TangentsFromPoint)
{
    const double h = 5 * std::sqrt(3.0) / 2;
    ASSERT_EQ(gs_cul_pcl2(0, 0, 5, 0, 10, 0), 0);
    expectLine(entry(1), 10, 0, 2.5, h, 1e-9, 1);   // level: larger y first
    expectLine(entry(2), 10, 0, 2.5, -h, 1e-9, 2);

    ASSERT_EQ(gs_cul_pcl2(0, 0, 4, 1, 0, 10), 0);   // radius 4 + offset 1
    expectLine(entry(1), 0, 10, h, 2.5, 1e-9, 1);   // otherwise larger x first
    expectLine(entry(2), 0, 10, -h, 2.5, 1e-9, 2);

    // A point on the circle: two zero-length lines at the point.
    ASSERT_EQ(gs_cul_pcl2(0, 0, 5, 0, 3, 4), 0);
    expectLine(entry(1), 3, 4, 3, 4, 1e-9, 1);
    expectLine(entry(2), 3, 4, 3, 4, 1e-9, 2);
}

TEST_F(Solver, Pcl2PointInsideLeavesTable)
{
    ASSERT_EQ(gs_cul_llr4(0, 0, 0, 0, 0, 0, 90, 0, 1), 0);
    const CulCandidate before = entry(1);
    EXPECT_EQ(gs_cul_pcl2(0, 0, 5, 0, 3, 0), 4);
    EXPECT_EQ(gs_cul_pcl2(0, 0, 0, 0, 0, 0), 4);     // point at a zero circle's centre
    const CulCandidate after = entry(1);
    EXPECT_EQ(after.kind, 2);
    EXPECT_EQ(after.sx, before.sx);
    EXPECT_EQ(after.ey, before.ey);
    EXPECT_EQ(entry(2).kind, 2);
}

TEST_F(Solver, Ccl4CirclesApartGiveFourLines)
{
    ASSERT_EQ(gs_cul_ccl4(0, 0, 1, 0, 10, 0, 1, 0), 0);
    const double y = std::sqrt(1 - 0.04);
    // Crossing tangents first, starting at circle 1's lower, then upper
    // point. Equal radii are told apart by 1e-7, hence the tolerance.
    expectLine(entry(1), 0.2, -y, 9.8, y, 1e-6, 1);
    expectLine(entry(2), 0.2, y, 9.8, -y, 1e-6, 2);
    // Then the outer ones.
    expectLine(entry(3), 0, 1, 10, 1, 1e-6, 3);
    expectLine(entry(4), 0, -1, 10, -1, 1e-6, 4);
}

TEST_F(Solver, Ccl4OverlappingGiveOuterTangentsOnly)
{
    ASSERT_EQ(gs_cul_ccl4(0, 0, 2, 0, 3, 0, 2, 0), 0);
    expectLine(entry(1), 0, 2, 3, 2, 1e-6, 1);
    expectLine(entry(2), 0, -2, 3, -2, 1e-6, 2);
    expectEmpty({3, 4});
}

TEST_F(Solver, Ccl4UnequalCirclesTouchBoth)
{
    struct Case {
        double cx1, cy1, r1, cx2, cy2, r2;
        int lines;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, 10, 0, 2, 4},
        {0, 0, 3, 4, 1, 1.5, 2},
        {0, 0, 1, 10, 0.0008, 2, 4},   // centres nearly level with the similitude centre
        {-50, 20, 5, 80, -35, 5, 4},
        {1000, 1000, 2, 1000.5, 1040, 2.0000005, 4},
    };
    for (const auto& c : cases) {
        gs_cul_ClearLine();
        ASSERT_EQ(gs_cul_ccl4(c.cx1, c.cy1, c.r1, 0, c.cx2, c.cy2, c.r2, 0), 0);
        for (int k = 1; k <= c.lines; ++k) {
            const CulCandidate e = entry(k);
            EXPECT_EQ(e.kind, 1);
            expectTangent(e, c.cx1, c.cy1, c.r1, true, k);
            expectTangent(e, c.cx2, c.cy2, c.r2, false, k);
        }
        if (c.lines == 2)
            expectEmpty({3, 4});
    }
}

TEST_F(Solver, Ccl4ConcentricAndNested)
{
    EXPECT_EQ(gs_cul_ccl4(0, 0, 5, 0, 0.00005, 0, 3, 0), 105);
    expectEmpty({1, 2, 3, 4});

    // One circle inside the other: entries 1 and 2 are emptied.
    ASSERT_EQ(gs_cul_llr4(0, 0, 0, 0, 0, 0, 90, 0, 1), 0);
    EXPECT_EQ(gs_cul_ccl4(0, 0, 5, 0, 1, 0, 1, 0), 105);
    expectEmpty({1, 2});
}

} // namespace
