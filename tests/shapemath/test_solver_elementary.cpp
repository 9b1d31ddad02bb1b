// Elementary constructions: directions, intersections, feet, circles
// through points, rotation, arc end points and the round-off bias.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shapemath/sm_solver.h"

namespace {

// Absolute tolerance, shared by the direction and two-point-centre tests. The other tests write
// their own, looser at 1e-8 for large coordinates and tighter at 1e-15 for the round-off bias.
constexpr double kTol = 1e-9;

// One pair of points with the direction from the first to the second, in degrees, and their
// distance.
struct P2aCase {
    double x1, y1, x2, y2, ang, len;
};

TEST(SolverP2a, DirectionAndLength)
{
    // The row from (2, 3) to (5, 7) has differences 3 and 4, so the length is 5 and the direction
    // atan2(4, 3), about 53.13 degrees.
    const std::vector<P2aCase> cases = {
        {0, 0, -1, 0, 180, 1},           // to the left is 180, never -180
        {0, 0, 0, -2, -90, 2},
        {0, 0, 0, 3, 90, 3},
        {0, 0, 1, 1, 45, std::sqrt(2.0)},
        {0, 0, -1, 1, 135, std::sqrt(2.0)},
        {0, 0, -1, -1, -135, std::sqrt(2.0)},
        {2, 3, 5, 7, std::atan2(4.0, 3.0) * 180 / M_PI, 5},
        {4, 4, 4, 4, 0, 0},              // coincident points: no NaN
    };
    for (const auto& c : cases) {
        // No row expects -1, so an output the call leaves unwritten fails, even in the coincident
        // row where both results are 0.
        double ang = -1, len = -1;
        EXPECT_EQ(gs_cul_p2a(c.x1, c.y1, c.x2, c.y2, &ang, &len), 0);
        EXPECT_NEAR(ang, c.ang, kTol) << c.x2 << "," << c.y2;
        EXPECT_NEAR(len, c.len, kTol) << c.x2 << "," << c.y2;
    }
}

// Two lines, each given by a point, a direction in degrees and a sideways offset. The field order
// matches the argument order of gs_cul_llp.
struct LinePair {
    double x1, y1, a1, o1, x2, y2, a2, o2;
};

TEST(SolverLlp, ParallelLinesGiveCode1)
{
    // Angles are compared modulo a half turn: 179.9999 and -179.9999 differ by 359.9998 as numbers
    // but only by 0.0002 as directions. The first row shows that lines sharing a point still give
    // 1 when their directions are this close.
    const std::vector<LinePair> parallel = {
        {0, 0, 30, 0, 0, 0, 30.0004, 0},
        {0, 0, 0, 0, 0, 5, 180, 0},       // opposite directions
        {0, 0, 90, 0, 3, 0, -90, 0},      // two verticals
        {0, 0, 180, 0, 0, 5, -180, 0},    // the same direction named twice
        {0, 0, 0.0001, 0, 0, 5, -0.0001, 0},
        {0, 0, 179.9999, 0, 0, 5, -179.9999, 0},
        {0, 0, 10, 0, 0, 0, 370, 0},      // folded into range first
    };
    for (const auto& l : parallel) {
        double x = 0, y = 0;
        EXPECT_EQ(gs_cul_llp(l.x1, l.y1, l.a1, l.o1, l.x2, l.y2, l.a2, l.o2, &x, &y), 1)
            << l.a1 << " / " << l.a2;
    }
    // Only the return code matters here. With the 30.0004 row above, it places the parallel limit
    // between 0.0004 and 0.001 degrees.
    double x, y;
    EXPECT_EQ(gs_cul_llp(0, 0, 30, 0, 0, 5, 30.001, 0, &x, &y), 0);
}

struct LlpCase {
    LinePair l;
    double x, y;
};

TEST(SolverLlp, Intersections)
{
    // In the last row the lines at 30 and 120 degrees are perpendicular, so they meet 10 * cos 30
    // = 8.66 along the first one. That gives x = 8.66 * cos 30 = 7.5 and y = 7.5 * tan 30 = 4.33.
    const std::vector<LlpCase> cases = {
        {{5, 0, 90, 0, 0, 0, 0, 0}, 5, 0},
        {{5, 0, 90, 2, 0, 0, 0, 0}, 7, 0},    // offset moves right of the direction
        {{5, 0, 90, -2, 0, 0, 0, 0}, 3, 0},
        {{0, 0, 0, 0, 5, 0, 90, 0}, 5, 0},    // vertical second line
        {{0, 1, 0, 0, 3, 0, 90, 0}, 3, 1},
        {{0, 0, 45, 0, 10, 0, 135, 0}, 5, 5},
        {{0, 0, 0, 5, 0, 0, 90, 0}, 0, -5},   // x axis moved down by 5
        {{0, 0, 30, 0, 10, 0, 120, 0}, 7.5, 7.5 * std::tan(M_PI / 6)},
    };
    for (const auto& c : cases) {
        // -99 matches no expected coordinate, so an unwritten output cannot pass.
        double x = -99, y = -99;
        const auto& l = c.l;
        ASSERT_EQ(gs_cul_llp(l.x1, l.y1, l.a1, l.o1, l.x2, l.y2, l.a2, l.o2, &x, &y), 0);
        EXPECT_NEAR(x, c.x, 1e-9) << l.a1 << " / " << l.a2;
        EXPECT_NEAR(y, c.y, 1e-9) << l.a1 << " / " << l.a2;
    }
}

TEST(SolverPlp, FootOfPerpendicular)
{
    struct Case {
        double x, y, a, o, px, py, fx, fy;
    };
    // In the second row the offset 1 moves the horizontal line down to y = -1, so the foot of (3,
    // 4) is (3, -1). In the last row the point is already on the line and is its own foot.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 3, 4, 3, 0},
        {0, 0, 0, 1, 3, 4, 3, -1},
        {0, 0, 45, 0, 2, 0, 1, 1},
        {1, 1, 90, 0, 5, 7, 1, 7},
        {0, 0, -30, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        double fx = -99, fy = -99;
        EXPECT_EQ(gs_cul_plp(c.x, c.y, c.a, c.o, c.px, c.py, &fx, &fy), 0);
        EXPECT_NEAR(fx, c.fx, 1e-9);
        EXPECT_NEAR(fy, c.fy, 1e-9);
    }
}

// Return code and two points, used for both the computed and the expected answer of the
// line-circle and circle-circle tests.
struct TwoPoints {
    int code;
    double x1, y1, x2, y2;
};

// A two-point answer against the expected one; the points count only
// where the code is 0.
void expectTwoPoints(const TwoPoints& got, const TwoPoints& want)
{
    // ASSERT_EQ leaves only this helper, not the calling test, so the loop there goes on with its
    // next case.
    ASSERT_EQ(got.code, want.code);
    if (got.code != 0)
        return;
    EXPECT_NEAR(got.x1, want.x1, 1e-9);
    EXPECT_NEAR(got.y1, want.y1, 1e-9);
    EXPECT_NEAR(got.x2, want.x2, 1e-9);
    EXPECT_NEAR(got.y2, want.y2, 1e-9);
}

TEST(SolverLcp, LineAndCircle)
{
    struct Case {
        double x, y, a, o, cx, cy, r;
        TwoPoints want;
    };
    // With this radius the 45 degree line through the centre meets the circle at (1, 1) and (-1,
    // -1).
    const double s2 = std::sqrt(2.0);
    // The order of the points follows their coordinates, not the line's direction: 0 and 180
    // degrees both list x = 5 before x = -5. A touching line gives its point twice with code 0,
    // and a line that misses, such as y = 6 against radius 5, gives code 2.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0, 0, 5, {0, 5, 0, -5, 0}},
        {3, 0, 90, 0, 0, 0, 5, {0, 3, 4, 3, -4}},     // vertical: larger y first
        {3, 0, -90, 0, 0, 0, 5, {0, 3, 4, 3, -4}},
        {0, 5, 0, 0, 0, 0, 5, {0, 0, 5, 0, 5}},       // touching
        {0, 0, 0, -5, 0, 0, 5, {0, 0, 5, 0, 5}},      // touching through the offset
        {0, 0, 45, 0, 0, 0, -s2, {0, 1, 1, -1, -1}},  // radius sign ignored
        {0, 10, 0, 0, 10, 10, 2, {0, 12, 10, 8, 10}},
        {0, 0, 180, 0, 0, 0, 5, {0, 5, 0, -5, 0}},
        {0, 6, 0, 0, 0, 0, 5, {2, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // A failure inside expectTwoPoints reports the helper's own line, so the trace is what
        // tells which case failed.
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " @" << c.a);
        TwoPoints got{};
        got.code = gs_cul_lcp(c.x, c.y, c.a, c.o, c.cx, c.cy, c.r, 0, &got.x1, &got.y1, &got.x2,
                              &got.y2);
        expectTwoPoints(got, c.want);
    }
}

TEST(SolverCcp, TwoCircles)
{
    struct Case {
        double cx1, cy1, r1, cx2, cy2, r2;
        TwoPoints want;
    };
    // In the first row half the centre distance is 4 and sqrt(25 - 16) = 3, hence (4, 3) and (4,
    // -3). Code 19 means one circle lies inside the other and 18 that they are too far apart.
    // Nearly equal centres give 105 even where 19 would also fit, as with centres 0.007 apart and
    // radii 5 and 1.
    const std::vector<Case> cases = {
        {0, 0, 5, 8, 0, 5, {0, 4, 3, 4, -3}},         // level: larger y first
        {0, 0, 5, 0, 8, 5, {0, 3, 4, -3, 4}},         // else larger x first
        {0, 0, 5, 10, 0, 5, {0, 5, 0, 5, 0}},         // touching from outside
        {0, 0, 5, 3, 0, 2, {0, 5, 0, 5, 0}},          // touching from inside
        {3, 0, 2, 0, 0, 5, {0, 5, 0, 5, 0}},
        {0, 0, -5, 8, 0, -5, {0, 4, 3, 4, -3}},       // radius signs ignored
        {0, 0, 5, 1, 0, 1, {19, 0, 0, 0, 0}},
        {1, 0, 1, 0, 0, 5, {19, 0, 0, 0, 0}},
        {0, 0, 1, 10, 0, 1, {18, 0, 0, 0, 0}},
        {0, 0, 5, 0.005, -0.005, 1, {105, 0, 0, 0, 0}},
        {0, 0, 5, 0, 0, 5, {105, 0, 0, 0, 0}},        // the same circle
        {0, 0, 5, 0, 0, 3, {105, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx2 << "," << c.cy2 << " r" << c.r2);
        TwoPoints got{};
        got.code = gs_cul_ccp(c.cx1, c.cy1, c.r1, 0, c.cx2, c.cy2, c.r2, 0, &got.x1, &got.y1,
                              &got.x2, &got.y2);
        expectTwoPoints(got, c.want);
    }
}

TEST(SolverCcp, PointsLieOnBothCirclesFarFromOrigin)
{
    // The centres are about 5.64 apart, between the radius difference 2.75 and the sum 11.75, so
    // the circles cross at two points. No coordinates are worked out in advance; each point is
    // checked by its distance to both centres, with a tolerance that allows for digits lost at
    // coordinates near 12000.
    const double cx1 = 12345.678, cy1 = -9876.5, r1 = 7.25;
    const double cx2 = 12350.1, cy2 = -9880.0, r2 = 4.5;
    double x1, y1, x2, y2;
    ASSERT_EQ(gs_cul_ccp(cx1, cy1, r1, 0, cx2, cy2, r2, 0, &x1, &y1, &x2, &y2), 0);
    EXPECT_NEAR(std::hypot(x1 - cx1, y1 - cy1), r1, 1e-8);
    EXPECT_NEAR(std::hypot(x1 - cx2, y1 - cy2), r2, 1e-8);
    EXPECT_NEAR(std::hypot(x2 - cx1, y2 - cy1), r1, 1e-8);
    EXPECT_NEAR(std::hypot(x2 - cx2, y2 - cy2), r2, 1e-8);
    // The centres are not level, so the larger x comes first. The strict comparison also rejects
    // the same point returned twice.
    EXPECT_GT(x1, x2);
}

TEST(SolverP3c, CircleThroughThreePoints)
{
    struct Case {
        double x1, y1, x2, y2, x3, y3;
        int code;
        double cx, cy, r;
    };
    // In the third row symmetry puts the centre at y = 14. Equal distances to (10, 10) and (13,
    // 14) then give 6x = 53, so x = 53/6 and the radius is 13 - 53/6 = 25/6. Code 6 covers points
    // nearly on one line as well as coinciding ones.
    const std::vector<Case> cases = {
        {1, 0, 0, 1, -1, 0, 0, 0, 0, 1},
        {0, 0, 4, 0, 0, 4, 0, 2, 2, std::sqrt(8.0)},
        {10, 10, 13, 14, 10, 18, 0, 53.0 / 6, 14, 25.0 / 6},
        {0, 0, 10, 0, 20, 0.0001, 6, 0, 0, 0},
        {0, 0, 0, 0, 5, 5, 6, 0, 0, 0},               // first two coincide
        {0, 0, 0.0001, 0, 5, 5, 6, 0, 0, 0},
        {0, 0, 5, 5, 5, 5, 6, 0, 0, 0},               // last two coincide
    };
    for (const auto& c : cases) {
        double cx = 0, cy = 0, r = 0;
        const int code = gs_cul_p3c(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, &cx, &cy, &r);
        ASSERT_EQ(code, c.code) << c.x2 << "," << c.y2;
        if (code != 0)
            continue;
        // The centre is equidistant from the three points.
        EXPECT_NEAR(std::hypot(c.x1 - cx, c.y1 - cy), r, 1e-9);
        EXPECT_NEAR(std::hypot(c.x2 - cx, c.y2 - cy), r, 1e-9);
        EXPECT_NEAR(std::hypot(c.x3 - cx, c.y3 - cy), r, 1e-9);
        EXPECT_GT(r, 0);
        // A row whose expected radius is 0 would be checked by the distances alone.
        if (c.r > 0) {
            EXPECT_NEAR(cx, c.cx, 1e-9);
            EXPECT_NEAR(cy, c.cy, 1e-9);
            EXPECT_NEAR(r, c.r, 1e-9);
        }
    }
}

TEST(SolverP2c, CentresOfCirclesThroughTwoPoints)
{
    double ax, ay, bx, by;
    // The points are 6 apart, so each centre lies sqrt(25 - 9) = 4 from their midpoint, the one
    // with the larger y first.
    ASSERT_EQ(gs_cul_p2c(-3, 0, 3, 0, 5, &ax, &ay, &bx, &by), 0);
    EXPECT_NEAR(ax, 0, kTol);
    EXPECT_NEAR(ay, 4, kTol);
    EXPECT_NEAR(bx, 0, kTol);
    EXPECT_NEAR(by, -4, kTol);

    // Points 2R apart give one centre, twice.
    ASSERT_EQ(gs_cul_p2c(0, 0, 0, 10, 5, &ax, &ay, &bx, &by), 0);
    EXPECT_NEAR(ax, 0, kTol);
    EXPECT_NEAR(ay, 5, kTol);
    EXPECT_NEAR(by, 5, kTol);

    // Too far apart, or coincident: 106 and the outputs untouched.
    for (double x2 : {20.0, 0.0}) {
        // 7 marks the outputs, and exact comparison suits values that must not be written at all.
        ax = ay = bx = by = 7;
        EXPECT_EQ(gs_cul_p2c(0, 0, x2, 0, 5, &ax, &ay, &bx, &by), 106);
        EXPECT_EQ(ax, 7);
        EXPECT_EQ(ay, 7);
        EXPECT_EQ(bx, 7);
        EXPECT_EQ(by, 7);
    }
}

TEST(SolverRotation, TurnsAboutCentre)
{
    struct Case {
        double x, y, cx, cy, ang, rx, ry;
    };
    // A positive angle turns counter-clockwise. In the third row (2, 1) lies at (1, 0) from the
    // centre (1, 1); half a turn makes that (-1, 0), which is the point (0, 1).
    const std::vector<Case> cases = {
        {1, 0, 0, 0, 90, 0, 1},
        {1, 0, 0, 0, -90, 0, -1},
        {2, 1, 1, 1, 180, 0, 1},
        {3, 4, 1, 1, 360, 3, 4},
        {1, 0, 0, 0, 30, std::cos(M_PI / 6), 0.5},
        {1, 0, 0, 0, -30, std::cos(M_PI / 6), -0.5},
    };
    for (const auto& c : cases) {
        double x = c.x, y = c.y;
        EXPECT_EQ(gs_cul_Rotation(&x, &y, c.cx, c.cy, c.ang), 0);
        EXPECT_NEAR(x, c.rx, 1e-12) << c.ang;
        EXPECT_NEAR(y, c.ry, 1e-12) << c.ang;
    }
    // An angle of exactly 0 leaves the point bit for bit.
    double x = 1.2345678901234, y = -9.87654321;
    // Subtracting the centre and adding it back could round away low digits, so the centre lies
    // far from the point and the comparison is exact.
    gs_cul_Rotation(&x, &y, 100, 200, 0.0);
    EXPECT_EQ(x, 1.2345678901234);
    EXPECT_EQ(y, -9.87654321);
}

TEST(SolverArcEdgePoint, PointsAtAnglesIgnoreRadiusSign)
{
    for (double r : {3.0, -3.0}) {
        double sx, sy, ex, ey;
        // The start is (1 + 3, 2) and the end (1, 2 + 3). If the sign of the radius counted, -3
        // would put the start at (-2, 2).
        EXPECT_EQ(gs_ArcEdgePoint(1, 2, r, 0, 90, &sx, &sy, &ex, &ey), 0);
        EXPECT_NEAR(sx, 4, 1e-12);
        EXPECT_NEAR(sy, 2, 1e-12);
        EXPECT_NEAR(ex, 1, 1e-12);
        EXPECT_NEAR(ey, 5, 1e-12);
        gs_ArcEdgePoint(1, 2, r, 180, -90, &sx, &sy, &ex, &ey);
        EXPECT_NEAR(sx, -2, 1e-12);
        EXPECT_NEAR(sy, 2, 1e-12);
        EXPECT_NEAR(ex, 1, 1e-12);
        EXPECT_NEAR(ey, -1, 1e-12);
    }
}

TEST(SolverRoundOff, BiasByPrecision)
{
    struct Case {
        double value;
        int precision;
        double want;
    };
    // The bias is a 4 one place beyond the precision, away from zero, and zero itself goes up.
    // Precision counts either digits or a power of ten, so 2 and 100 both add 0.004. The values 0,
    // 6, 7 and -2 leave the number unchanged.
    const std::vector<Case> cases = {
        {-1.2, 2, -1.204}, {-1.2, 7, -1.2},   {1.2, 100, 1.204},     {0.0, 1, 0.04},
        {1.0, 10, 1.04},   {1.0, 3, 1.0004},  {1.0, 10000, 1.00004}, {1.0, 5, 1.000004},
        {1.0, 100000, 1.000004}, {1.0, 0, 1.0}, {1.0, 6, 1.0},       {1.0, -2, 1.0},
    };
    for (const auto& c : cases) {
        double v = c.value;
        gs_RoundOffVal(&v, c.precision);
        // Only a few units in the last place are allowed, far below the smallest bias of 0.000004.
        EXPECT_NEAR(v, c.want, 1e-15) << c.value << " p" << c.precision;
    }
}

} // namespace
