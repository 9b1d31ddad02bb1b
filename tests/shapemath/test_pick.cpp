// Picking distances, proximity, window tests, figure points, intersections
// and the flag-array operations.
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "figures.h"

namespace {

// Preset for output arguments. It differs from the expected results, so finding it again after a
// call shows that nothing was written.
constexpr double Untouched = -777.0;

using smtest::arc;
using smtest::circle;
using smtest::line;

// gs_mGetPoint takes CULGEO while the figure builders make ZUKEI, so type, points, radius and
// angles are copied across.
CULGEO geo(const ZUKEI& z)
{
    CULGEO g{};
    g.type = z.type;
    g.sx = z.sx;
    g.sy = z.sy;
    g.sz = z.sz;
    g.ex = z.ex;
    g.ey = z.ey;
    g.ez = z.ez;
    g.r = z.r;
    g.sa = z.sa;
    g.ea = z.ea;
    return g;
}

// The library keeps scale and origin between calls, and some tests change them. Setting both
// before each test keeps the results independent of the test order. At scale 10 one world unit is
// ten pixels.
class Pick : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs_SetMDIgScale(10.0);
        gs_Setgpram(0, 0);
    }
};

// ---------------------------------------------------------------- distances

TEST_F(Pick, LineDistanceCountsNearTheSegmentOnly)
{
    // At scale 10 the allowance beyond each end is ten pixels, 1 mm.
    struct Case {
        // 50.0 is the answer for a point that does not count. Otherwise the distance is taken
        // square to the line, even just past an end: (-0.5, 2) gives 2, not the 2.06 to the end
        // point (0, 0).
        double px, py, expected;
    } cases[] = {
        {50.0, 3.0, 3.0}, {100.5, 0.0, 0.0}, {-0.5, 2.0, 2.0}, {101.5, 0.0, 50.0},
        {-1.5, 0.0, 50.0}, {50.0, -4.0, 4.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(gs_mselectLine(0, 0, 100, 0, c.px, c.py), c.expected, 1e-9)
            << c.px << "," << c.py;
    }
    // The same point is far beyond the end at a larger scale (0.1 mm).
    gs_SetMDIgScale(100.0);
    EXPECT_DOUBLE_EQ(gs_mselectLine(0, 0, 100, 0, 100.5, 0.0), 50.0);
}

// Within the sweep the result is the distance to the rim, from inside or outside; beyond it the
// answer is 50.0, as for lines. A negative radius turns the direction round, so the same two
// angles then cover the other part of the circle.
TEST_F(Pick, ArcDistanceOnlyWithinTheSweep)
{
    // A point at 45 degrees and 12 from the centre, so 2 outside the rim of r 10.
    const double r45x = 12.0 * std::cos(std::numbers::pi / 4);
    const double r45y = 12.0 * std::sin(std::numbers::pi / 4);
    // Counter-clockwise 0..90: 45° counts, 100° does not.
    EXPECT_NEAR(gs_mselectArc(0, 0, 10, 0, 90, r45x, r45y), 2.0, 1e-9);
    // (-2, 11) lies at about 100.3 degrees. It is just 1.18 from the rim, so it is the sweep that
    // refuses it.
    EXPECT_DOUBLE_EQ(gs_mselectArc(0, 0, 10, 0, 90, -2.0, 11.0), 50.0);
    // Bounds are included.
    EXPECT_NEAR(gs_mselectArc(0, 0, 10, 0, 90, 0.0, 7.0), 3.0, 1e-9);
    // Across 0°: 350..10 accepts 0° and refuses 180°.
    EXPECT_NEAR(gs_mselectArc(0, 0, 10, 350, 10, 11.0, 0.0), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(gs_mselectArc(0, 0, 10, 350, 10, -11.0, 0.0), 50.0);
    // Negative angles: -30..30.
    EXPECT_NEAR(gs_mselectArc(0, 0, 10, -30, 30, 9.0, 0.0), 1.0, 1e-9);
    // Clockwise 0..90 is the 270° arc from 90° to 360°.
    EXPECT_NEAR(gs_mselectArc(0, 0, -10, 0, 90, -9.0, 0.0), 1.0, 1e-9);
    // 45 degrees falls in the quarter that the clockwise arc leaves open.
    EXPECT_DOUBLE_EQ(gs_mselectArc(0, 0, -10, 0, 90, r45x, r45y), 50.0);
}

// The result is the size of (distance to centre - |r|): (6, 8) is 10 away and gives 10 - 5 = 5,
// while (0, 1) lies inside and gives 5 - 1 = 4.
TEST_F(Pick, CircleDistanceIsSymmetricAndIgnoresTheRadiusSign)
{
    EXPECT_NEAR(gs_mselectCircle(0, 0, 5, 3, 4), 0.0, 1e-12);
    EXPECT_NEAR(gs_mselectCircle(0, 0, 5, 6, 8), 5.0, 1e-12);
    EXPECT_NEAR(gs_mselectCircle(6, 8, -5, 0, 0), 5.0, 1e-12);
    EXPECT_NEAR(gs_mselectCircle(0, 0, 5, 0, 1), 4.0, 1e-12);
}

TEST_F(Pick, EndPointProximity)
{
    EXPECT_FALSE(gs_PCheckLine(0, 0, 3, 4, 5.0));
    EXPECT_TRUE(gs_PCheckLine(0, 0, 3, 4, 5.01));
    EXPECT_TRUE(gs_mousePointCheckLine(1, 1, 1.5, 1, 1.0));

    // Q is (cx + r, cy) turned by the angle: (10, 15) for 90°.
    double qx = Untouched;
    double qy = Untouched;
    EXPECT_TRUE(gs_PCheckArc(10.5, 15, 10, 10, 5, 90, 1.0, &qx, &qy));
    EXPECT_NEAR(qx, 10.0, 1e-9);
    EXPECT_NEAR(qy, 15.0, 1e-9);
    // On a miss the rim point is not handed back. Here Q is (10, 15), about 7.07 from the click
    // against a limit of 1.
    qx = qy = Untouched;
    EXPECT_FALSE(gs_mousePointCheckArc(15, 10, 10, 10, 5, 90, 1.0, &qx, &qy));
    EXPECT_EQ(qx, Untouched);
    EXPECT_EQ(qy, Untouched);
    EXPECT_TRUE(gs_mousePointCheckArc(15, 10.2, 10, 10, 5, 0, 0.5, &qx, &qy));
    EXPECT_NEAR(qx, 15.0, 1e-12);
}

// ----------------------------------------------------------- window tests

TEST_F(Pick, PointInsideIsStrict)
{
    EXPECT_TRUE(gs_aria_Pchk(5, 5, 0, 0, 10, 10));
    // A point on an edge is not inside, so x = 0 fails here and y = 10 in the next check.
    EXPECT_FALSE(gs_aria_Pchk(0, 5, 0, 0, 10, 10));
    EXPECT_FALSE(gs_aria_Pchk(5, 10, 0, 0, 10, 10));
    // The corners are taken as given here.
    EXPECT_FALSE(gs_aria_Pchk(5, 5, 10, 10, 0, 0));
}

// A segment counts when some part of it lies strictly inside. Running along y = 10 or passing
// through the corner (0, 0) is mere contact and gives false, while a segment shrunk to the point
// (3, 3) still counts.
TEST_F(Pick, SegmentInsideOrCrossingTheWindow)
{
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool expected;
    } cases[] = {
        {"one end inside", 5, 5, 50, 50, true},
        {"crossing through", -5, 5, 15, 5, true},
        {"crossing diagonally", -5, -5, 15, 15, true},
        {"passing beside", -5, 11, 15, 11, false},
        {"along the edge", -5, 10, 15, 10, false},
        {"touching a corner only", -1, 1, 1, -1, false},
        {"stopping short", -5, 5, -0.1, 5, false},
        {"zero length inside", 3, 3, 3, 3, true},
        {"zero length outside", 30, 3, 30, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gs_aria_srchLine(c.x1, c.y1, c.x2, c.y2, 0, 0, 10, 10), c.expected) << c.what;
        // Corners in the other order give the same answer.
        EXPECT_EQ(gs_aria_srchLine(c.x1, c.y1, c.x2, c.y2, 10, 0, 0, 10), c.expected) << c.what;
    }
}

// The segment follows y = x + 0.5 and is inside just from x = 0 to x = 0.5, while the centre of
// the window is at x = 50. Judging by the distance to the centre would lose it. In the last case
// the segment stops at x = -0.1 and stays outside.
TEST_F(Pick, SegmentThroughALongThinWindowIsCaught)
{
    // The window's centre is far from the segment; the segment still
    // passes through the window.
    EXPECT_TRUE(gs_aria_srchLine(-1, -0.5, 1, 1.5, 0, 0, 100, 1));
    EXPECT_TRUE(gs_aria_srchLine(1, 1.5, -1, -0.5, 100, 1, 0, 0));
    EXPECT_FALSE(gs_aria_srchLine(-1, -0.5, -0.1, 1.5, 0, 0, 100, 1));
}

// gs_aria_srchSpEp looks at the two end points, gs_aria_srchArcSpEp at a given number of samples
// and gs_aria_srchArc at the whole sweep. The window from 6 to 8 shows the difference: it holds
// the 45 degree point (7.07, 7.07) but neither end, so the first misses it and the last finds it.
TEST_F(Pick, ArcWindowTests)
{
    // End points: the point at 90° of the arc (0,0) r 10.
    EXPECT_TRUE(gs_aria_srchSpEp(0, 0, 10, 0, 90, -1, 9, 1, 11));
    // The sign of the radius changes the direction of travel, not the place of the end points.
    EXPECT_TRUE(gs_aria_srchSpEp(0, 0, -10, 0, 90, -1, 9, 1, 11));
    EXPECT_FALSE(gs_aria_srchSpEp(0, 0, 10, 0, 90, 6, 6, 8, 8));
    // No samples, no hit.
    EXPECT_FALSE(gs_aria_srchArcSpEp(0, 0, 10, 0, 90, 0, -20, -20, 20, 20));
    // The end angle itself is not sampled.
    EXPECT_FALSE(gs_aria_srchArcSpEp(0, 0, 10, 0, 90, 1, -1, 9, 1, 11));
    // With one sample the point looked at is the start, (10, 0).
    EXPECT_TRUE(gs_aria_srchArcSpEp(0, 0, 10, 0, 90, 1, 9, -1, 11, 1));

    // Only the middle of the arc lies in the window.
    EXPECT_TRUE(gs_aria_srchArc(0, 0, 10, 0, 90, 6, 6, 8, 8));
    EXPECT_TRUE(gs_aria_srchArc(0, 0, 10, 0, 90, 8, 8, 6, 6));
    // The same window misses the clockwise arc, which runs round the rest.
    EXPECT_FALSE(gs_aria_srchArc(0, 0, -10, 0, 90, 6, 6, 8, 8));
    // Clockwise from 0 to 90 the arc passes 225 degrees, the point (-7.07, -7.07).
    EXPECT_TRUE(gs_aria_srchArc(0, 0, -10, 0, 90, -8, -8, -6, -6));
    // An arc through 0°.
    EXPECT_TRUE(gs_aria_srchArc(0, 0, 10, 350, 10, 9, -0.5, 11, 0.5));
    EXPECT_FALSE(gs_aria_srchArc(0, 0, 10, 0, 90, 20, 20, 30, 30));
}

// The window spanned by the rim points at angles a1 and a2 (degrees) of a
// circle about the origin, both in one quadrant: the rim runs through its
// inside exactly between the two angles and touches it at the corners.
struct RimWindow {
    // Two opposite corners in no fixed order: from 195 to 198 degrees x grows while y falls. The
    // tests therefore also need the window functions to accept corners either way round.
    double x1, y1, x2, y2;
};
// Within one quadrant x and y each change in one direction along the rim, so the piece between the
// angles stays in the box of its two end points. Across an axis the rim would bulge out of it. For
// r 20, 300 and 322 degrees give about (10, -17.3) and (15.8, -12.3).
RimWindow rimWindow(double r, double a1, double a2)
{
    const double d = std::numbers::pi / 180.0;
    return {r * std::cos(a1 * d), r * std::sin(a1 * d), r * std::cos(a2 * d), r * std::sin(a2 * d)};
}

TEST_F(Pick, CircleIsCaughtWhenItsRimRunsThroughTheWindow)
{
    struct Case {
        const char* what;
        double cx, cy, r;
        RimWindow w;
        bool expected;
    } cases[] = {
        // 22 degrees of the lower rim between the old sample points.
        {"22 degrees of rim", 0, 0, 20, rimWindow(20, 300, 322), true},
        {"the same, clockwise radius", 0, 0, -20, rimWindow(20, 300, 322), true},
        {"3 degrees of rim", 0, 0, 20, rimWindow(20, 195, 198), true},
        // About 30 mm of the rim of r 100 through a 22 x 30 window.
        {"long chord", 0, 0, 100, {85, -42.6, 107, -12.6}, true},
        {"long chord, other centre", 500, -300, 100, {585, -342.6, 607, -312.6}, true},
        {"through a side", 0, 0, 10, {9, -1, 11, 1}, true},
        {"circle inside the window", 0, 0, 10, {-20, -20, 20, 20}, true},
        {"window inside the circle", 0, 0, 10, {-2, -2, 2, 2}, false},
        {"window beside the circle", 0, 0, 10, {11, -1, 13, 1}, false},
        {"rim touching an edge from outside", 0, 0, 10, {10, -1, 12, 1}, false},
        {"window inside, a corner on the rim", 0, 0, 10, {0, 0, 6, 8}, false},
        {"rim touching a corner only", 0, 0, 10, rimWindow(10, 30, 30) /*zero size*/, false},
        {"window of zero width on the rim", 0, 0, 10, {10, -1, 10, 1}, false},
    };
    for (const Case& c : cases) {
        const RimWindow& w = c.w;
        EXPECT_EQ(gs_aria_srchCircle(c.cx, c.cy, c.r, w.x1, w.y1, w.x2, w.y2), c.expected) << c.what;
        // The same window with its two corners exchanged.
        EXPECT_EQ(gs_aria_srchCircle(c.cx, c.cy, c.r, w.x2, w.y2, w.x1, w.y1), c.expected) << c.what;
    }
}

// The rim has to run through the inside of the window, and that piece has to belong to the sweep.
// The first window holds 300 to 322 degrees, so an arc ending at 303 is caught and one ending at
// 299.5 is not. An arc ending at 180.4 just reaches a corner of the second window, which does not
// count.
TEST_F(Pick, ArcIsCaughtWhenItsRimRunsThroughTheWindowWithinItsSweep)
{
    // 22 degrees of the rim of r 20, from 300 to 322 degrees.
    const RimWindow w22 = rimWindow(20, 300, 322);
    // Less than a degree of the rim of r 100, between the old samples.
    const RimWindow w1 = rimWindow(100, 180.4, 181.3);
    struct Case {
        const char* what;
        // With a negative radius the arc runs clockwise: -20 from 340 to 200 is the same piece as
        // 20 from 200 to 340, but -20 from 200 to 340 goes round by 180 and 0 and misses the
        // window. From 280 to 10 the arc passes through 0, and 0 to 360 must stay a full turn
        // rather than shrink to nothing.
        double r, sa, ea;
        RimWindow w;
        bool expected;
    } cases[] = {
        {"lower half through the window", 20, 200, 340, w22, true},
        {"clockwise, the same arc", -20, 340, 200, w22, true},
        {"clockwise, the other way round", -20, 200, 340, w22, false},
        {"upper half", 20, 0, 180, w22, false},
        {"ending a few degrees in", 20, 250, 303, w22, true},
        {"starting a few degrees before the end", 20, 319, 30, w22, true},
        {"wholly inside", 20, 305, 315, w22, true},
        {"ending just short of the window", 20, 250, 299.5, w22, false},
        {"starting just past the window", 20, 322.5, 40, w22, false},
        {"through 0 degrees", 20, 280, 10, w22, true},
        {"a whole turn", 20, 0, 360, w22, true},
        {"long arc, short piece in the window", 100, 180, 360, w1, true},
        {"long arc on the other half", 100, 0, 180, w1, false},
        {"long arc, as far as the window", 100, 90, 180.4, w1, false},
    };
    for (const Case& c : cases) {
        const RimWindow& w = c.w;
        EXPECT_EQ(gs_aria_srchArc(0, 0, c.r, c.sa, c.ea, w.x1, w.y1, w.x2, w.y2), c.expected) << c.what;
        // Exchanging the x values alone names the other diagonal of the same window.
        EXPECT_EQ(gs_aria_srchArc(0, 0, c.r, c.sa, c.ea, w.x2, w.y1, w.x1, w.y2), c.expected) << c.what;
    }
    // Away from the origin, the long chord of r 100 through a 22 x 30 window.
    EXPECT_TRUE(gs_aria_srchArc(500, -300, 100, 270, 360, 585, -342.6, 607, -312.6));
    // The rim crosses this window from about 335 to 353 degrees, so the quarter from 0 to 90 has
    // no part in it.
    EXPECT_FALSE(gs_aria_srchArc(500, -300, 100, 0, 90, 585, -342.6, 607, -312.6));
}

// ---------------------------------------------------------- figure points

TEST_F(Pick, EdgePointsBySelector)
{
    // Selector 1 gives the start and 2 the end. For an arc, 3 gives the angles sa and ea in place
    // of a point, and for a circle 4 gives the centre. A dimension answers 1 to 3 with its pairs
    // sx/sy, ex/ey and sa/ea.
    struct Case {
        ZUKEI fig;
        int which;
        double x, y;
    };
    // Six different values, so a pair read from the wrong fields cannot pass.
    ZUKEI dim{};
    dim.type = FigureKind::Dimension;
    dim.sx = 1;
    dim.sy = 2;
    dim.ex = 3;
    dim.ey = 4;
    dim.sa = 5;
    dim.ea = 6;
    // Reuses the line builder because the end of a spline point is expected from ex and ey, just
    // as for a line.
    ZUKEI spline = line(7, 8, 9, 10);
    spline.type = FigureKind::SplinePoint;
    const Case cases[] = {
        {line(1, 2, 3, 4), 1, 1, 2},
        {line(1, 2, 3, 4), 2, 3, 4},
        {spline, 2, 9, 10},
        {arc(FigureKind::Arc, 10, 0, -5, 0, 90), 1, 15, 0},
        {arc(FigureKind::Arc, 10, 0, -5, 0, 90), 2, 10, 5},
        {arc(FigureKind::Arc, 10, 0, 5, 30, 60), 3, 30, 60},
        {circle(10, 20, 5), 4, 10, 20},
        {dim, 1, 1, 2},
        {dim, 2, 3, 4},
        {dim, 3, 5, 6},
    };
    for (const Case& c : cases) {
        double x = Untouched;
        double y = Untouched;
        EXPECT_EQ(gs_getGeoEdgePoint(c.fig, &x, &y, c.which), 1);
        EXPECT_NEAR(x, c.x, 1e-9) << c.fig.type << " which " << c.which;
        EXPECT_NEAR(y, c.y, 1e-9) << c.fig.type << " which " << c.which;
    }

    // Other kinds and selectors write nothing.
    ZUKEI text = line(1, 2, 3, 4);
    text.type = FigureKind::Text;
    // The zeros merely fill the x and y of Case and are not compared. The call returns 1 here as
    // well, so its result does not tell a caller whether x and y were set.
    const Case silent[] = {{text, 1, 0, 0}, {line(1, 2, 3, 4), 3, 0, 0}, {dim, 4, 0, 0}};
    for (const Case& c : silent) {
        double x = Untouched;
        double y = Untouched;
        EXPECT_EQ(gs_getGeoEdgePoint(c.fig, &x, &y, c.which), 1);
        EXPECT_EQ(x, Untouched);
        EXPECT_EQ(y, Untouched);
    }
}

// gs_getGeoEdgePoint2 fills both ends in one call but skips a dimension, which gs_getGeoEdgePoint
// does read. The chain function counts differently from both: its selector 0 means the end.
TEST_F(Pick, BothEndPointsAndChainPoints)
{
    double sx = Untouched, sy = Untouched, ex = Untouched, ey = Untouched;
    gs_getGeoEdgePoint2(arc(FigureKind::Arc, 0, 0, 10, 90, 180), &sx, &sy, &ex, &ey);
    EXPECT_NEAR(sx, 0, 1e-9);
    EXPECT_NEAR(sy, 10, 1e-9);
    EXPECT_NEAR(ex, -10, 1e-9);
    EXPECT_NEAR(ey, 0, 1e-9);
    ZUKEI dim = line(1, 2, 3, 4);
    dim.type = FigureKind::Dimension;
    sx = Untouched;
    gs_getGeoEdgePoint2(dim, &sx, &sy, &ex, &ey);
    EXPECT_EQ(sx, Untouched);

    // A chain element gives its end for selector 0, its start otherwise; a
    // clockwise arc runs from ea to sa.
    double x = Untouched, y = Untouched;
    gs_getGeoCheinPoint(line(1, 2, 3, 4), &x, &y, 0);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    gs_getGeoCheinPoint(line(1, 2, 3, 4), &x, &y, 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    gs_getGeoCheinPoint(arc(FigureKind::Arc, 0, 0, 10, 0, 90), &x, &y, 0);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 10, 1e-9);
    gs_getGeoCheinPoint(arc(FigureKind::Arc, 0, 0, -10, 0, 90), &x, &y, 0);
    EXPECT_NEAR(x, 10, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    gs_getGeoCheinPoint(arc(FigureKind::Arc, 0, 0, -10, 0, 90), &x, &y, 1);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 10, 1e-9);
    x = Untouched;
    // A circle is closed and has no chain end, so x keeps its preset.
    gs_getGeoCheinPoint(circle(0, 0, 10), &x, &y, 0);
    EXPECT_EQ(x, Untouched);
}

TEST_F(Pick, ReadPointsOnLinesAndCircles)
{
    double x = Untouched, y = Untouched, d = Untouched;
    // Each line is given by a point and an angle. The horizontal through (0, 0) meets the vertical
    // through (5, 5) at (5, 0), and d is the distance from there to (5, 5).
    EXPECT_EQ(gs_GetReadPointLine(0, 0, 0, 5, 5, 90, &x, &y, &d), 1);
    EXPECT_NEAR(x, 5, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_NEAR(d, 5, 1e-9);
    // Parallel lines leave the point at the origin.
    EXPECT_EQ(gs_GetReadPointLine(0, 1, 0, 3, 4, 180, &x, &y, &d), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // d is still measured from the returned point: (0, 0) to (3, 4) is 5, whereas the lines are 3
    // apart. The result is 1 in both cases, so it does not reveal that the lines are parallel.
    EXPECT_NEAR(d, 5, 1e-9);

    // The point is brought along its ray from the centre onto the rim: (6, 8), at distance 10,
    // comes in to (3, 4). Both angles are 0 and a point at 53 degrees is still answered, so the
    // sweep plays no part. The result is 0 here, where the line function gives 1.
    EXPECT_EQ(gs_GetReadPointArc(0, 0, 5, 0, 0, 6, 8, &x, &y), 0);
    EXPECT_NEAR(x, 3, 1e-6);
    EXPECT_NEAR(y, 4, 1e-6);
    // From inside, the point moves outwards, (10, 9) to (10, 5), and a negative radius counts by
    // its size.
    EXPECT_EQ(gs_GetReadPointArc(10, 10, -5, 0, 0, 10, 9, &x, &y), 0);
    EXPECT_NEAR(x, 10, 1e-6);
    EXPECT_NEAR(y, 5, 1e-6);
}

// ---------------------------------------------------------- intersections

TEST_F(Pick, IntersectionsOfFigurePairs)
{
    // An arc is treated as its full circle: the line x = 3 also yields (3, -4), although the arc
    // covers just 0 to 90 degrees. Two lines have one common point, which goes into both pairs.
    // The circles of r 5 with centres 8 apart meet at x = 4, y = 3 and -3, from 25 - 16 = 9.
    struct Case {
        const char* what;
        ZUKEI a, b;
        int result;
        // The order of the two points is part of the check, because gs_mSelectPointget takes the
        // second one when both are equally near.
        double x1, y1, x2, y2;
    } cases[] = {
        {"two lines", line(0, 0, 10, 0), line(5, -5, 5, 5), 1, 5, 0, 5, 0},
        {"line and circle", line(-10, 0, 10, 0), circle(0, 0, 5), 1, 5, 0, -5, 0},
        {"circle and line", circle(0, 0, 5), line(-10, 0, 10, 0), 1, 5, 0, -5, 0},
        {"line and arc", line(3, -10, 3, 10), arc(FigureKind::Arc, 0, 0, 5, 0, 90), 1, 3, 4, 3,
         -4},
        {"two circles", circle(0, 0, 5), arc(FigureKind::Arc, 8, 0, 5, 90, 270), 1, 4, 3, 4, -3},
    };
    for (const Case& c : cases) {
        double x1 = Untouched, y1 = Untouched, x2 = Untouched, y2 = Untouched;
        EXPECT_EQ(gs_mGetPoint(0, geo(c.a), geo(c.b), &x1, &y1, &x2, &y2), c.result) << c.what;
        EXPECT_NEAR(x1, c.x1, 1e-6) << c.what;
        EXPECT_NEAR(y1, c.y1, 1e-6) << c.what;
        EXPECT_NEAR(x2, c.x2, 1e-6) << c.what;
        EXPECT_NEAR(y2, c.y2, 1e-6) << c.what;
    }

    ZUKEI text = line(0, 0, 1, 1);
    text.type = FigureKind::Text;
    ZUKEI empty{};
    // Figures that do not meet and kinds that cannot be intersected give the same result 0, so a
    // caller must look at it before using the outputs, which stay unwritten.
    struct Miss {
        const char* what;
        ZUKEI a, b;
    } misses[] = {
        {"parallel lines", line(0, 0, 10, 0), line(0, 1, 10, 1)},
        {"line missing the circle", line(-10, 9, 10, 9), circle(0, 0, 5)},
        {"circles apart", circle(0, 0, 1), circle(10, 0, 1)},
        {"a text", text, line(0, 0, 10, 0)},
        {"the empty record", line(0, 0, 10, 0), empty},
    };
    for (const Miss& m : misses) {
        double x1 = Untouched, y1 = Untouched, x2 = Untouched, y2 = Untouched;
        EXPECT_EQ(gs_mGetPoint(0, geo(m.a), geo(m.b), &x1, &y1, &x2, &y2), 0) << m.what;
        EXPECT_EQ(x1, Untouched) << m.what;
        EXPECT_EQ(x2, Untouched) << m.what;
    }
}

TEST_F(Pick, SnapToTheIntersectionNearestTheClick)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::DrawContext dc(image);
    dc.selectPen(platform::Pen{0, 1, 0x000000});
    // Screen y runs downwards, so world y is subtracted: (4, 3) lands at 100 - 30 = 70.
    gs_Setgpram(60, 100);  // world (4, 0) is pixel (100, 100)

    const ZUKEI a = circle(0, 0, 5);
    const ZUKEI b = circle(8, 0, 5);
    double x = Untouched, y = Untouched;
    // Near the upper intersection (4, 3), pixel (100, 70).
    EXPECT_EQ(gs_mSelectPointget(&dc, a, b, 101, 72, &x, &y), 1);
    EXPECT_NEAR(x, 4, 1e-6);
    EXPECT_NEAR(y, 3, 1e-6);
    // Exactly between the two: the solver's second point.
    EXPECT_EQ(gs_mSelectPointget(&dc, a, b, 100, 100, &x, &y), 1);
    EXPECT_NEAR(x, 4, 1e-6);
    EXPECT_NEAR(y, -3, 1e-6);

    // A five-pixel circle marks the chosen point (4, -3), pixel (100, 130).
    int marked = 0;
    // This block surrounds the second mark and leaves out the first, which was drawn around y =
    // 70.
    for (int py = 120; py <= 140; ++py) {
        for (int px = 90; px <= 110; ++px) {
            if (image.pixel(px, py) != qRgb(255, 255, 255)) {
                ++marked;
                // 7 leaves room for pen width and rounding around the radius of 5.
                EXPECT_LE(std::hypot(px - 100, py - 130), 7.0);
            }
        }
    }
    EXPECT_GT(marked, 8);

    // No intersection: nothing written, nothing drawn.
    image.fill(Qt::white);
    x = Untouched;
    // The centres are 30 apart and the radii add up to 10, so the circles have no common point.
    const ZUKEI far = circle(30, 0, 5);
    EXPECT_EQ(gs_mSelectPointget(&dc, a, far, 100, 100, &x, &y), 0);
    EXPECT_EQ(x, Untouched);
    EXPECT_EQ(image.pixel(100, 130), qRgb(255, 255, 255));
}

// The text holds the type, padded to six characters, and the first two values with three decimals.
// The two figures and the numbers 3 to 9 do not appear in it.
TEST_F(Pick, MakeLineOnlyShowsItsArguments)
{
    platform::RecordingResponder responder;
    const ZUKEI z = line(0, 0, 1, 1);
    EXPECT_EQ(gs_mMakeLine(7, z, z, 1.5, 2.0, 3, 4, 5, 6, 7, 8, 9), 0);
    ASSERT_EQ(responder.texts().size(), 1u);
    EXPECT_EQ(responder.texts()[0], "type=7     \n1.500   2.000");
}

// ------------------------------------------------------------ flag arrays

TEST_F(Pick, BoolFlagTakesOnlyOne)
{
    // Nothing but 1 sets the flag: 2 and -1 would count as true in C++, yet they give 0.
    const struct {
        int v, expected;
    } cases[] = {{1, 1}, {2, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        // Starting from 7, a flag that was not written would fail in every case.
        int flag = 7;
        EXPECT_EQ(gs_BoolFlgSet(&flag, c.v), 0);
        EXPECT_EQ(flag, c.expected) << c.v;
    }
}

// For each figure the three arrays change together: after each gs_gMask call here, display is the
// opposite of mask and the selection is empty.
TEST_F(Pick, MaskOperations)
{
    // Index 0 holds no figure and must stay untouched.
    std::vector<int> disp{9, 1, 1, 1, 0};
    // Figures 1 and 3 are selected and figure 4 is masked already. Masking the selection hides 1
    // and 3, leaves 2 on display and keeps 4 masked.
    std::vector<int> sel{9, 1, 0, 1, 0};
    std::vector<int> mask{9, 0, 0, 0, 1};

    EXPECT_EQ(gs_gMaskOn(disp.data(), sel.data(), mask.data(), 4), 1);
    EXPECT_EQ(disp, (std::vector<int>{9, 0, 1, 0, 0}));
    EXPECT_EQ(sel, (std::vector<int>{9, 0, 0, 0, 0}));
    EXPECT_EQ(mask, (std::vector<int>{9, 1, 0, 1, 1}));

    // Swap: masked figures come back, the others are masked.
    sel[2] = 1;
    // The swap goes by the mask, not by the selection: figure 2, selected just above, is masked
    // because it was unmasked before, and it loses its selection.
    EXPECT_EQ(gs_gMaskSwap(disp.data(), sel.data(), mask.data(), 4), 1);
    EXPECT_EQ(disp, (std::vector<int>{9, 1, 0, 1, 1}));
    EXPECT_EQ(sel, (std::vector<int>{9, 0, 0, 0, 0}));
    EXPECT_EQ(mask, (std::vector<int>{9, 0, 1, 0, 0}));
    // Applied again it restores the state before.
    gs_gMaskSwap(disp.data(), sel.data(), mask.data(), 4);
    EXPECT_EQ(disp, (std::vector<int>{9, 0, 1, 0, 0}));
    EXPECT_EQ(mask, (std::vector<int>{9, 1, 0, 1, 1}));

    sel[1] = 1;
    // Unmasking does not ask for a selection either. Every figure is displayed again, and figure 1
    // loses the selection it was just given.
    EXPECT_EQ(gs_gMaskOff(disp.data(), sel.data(), mask.data(), 4), 1);
    EXPECT_EQ(disp, (std::vector<int>{9, 1, 1, 1, 1}));
    EXPECT_EQ(sel, (std::vector<int>{9, 0, 0, 0, 0}));
    EXPECT_EQ(mask, (std::vector<int>{9, 0, 0, 0, 0}));

    std::vector<int> flags{9, 1, 1, 0, 1};
    // With a count of 3, entries 1 to 3 are cleared and entry 4 keeps its 1.
    EXPECT_EQ(gs_MaskOff(flags.data(), 3), 1);
    EXPECT_EQ(flags, (std::vector<int>{9, 0, 0, 0, 1}));
}

// Figures that match a sample join the selection if they are displayed and not masked. The last
// four arguments switch the comparisons on one by one. Earlier selections are not cleared by the
// call, which is why the test empties sel itself.
TEST_F(Pick, SelectByAttributes)
{
    std::vector<ZUKEI> figs(6);
    const int layers[] = {0, 2, 2, 3, 2, 2};
    // COLORREF keeps red in its low byte, so 0xFF is red and 0x00FF00 green. Figure 4 is thus the
    // one with a different colour, as figure 3 is the one on a different layer.
    const COLORREF colours[] = {0, 0xFF, 0xFF, 0xFF, 0x00FF00, 0xFF};
    for (int i = 1; i <= 5; ++i) {
        figs[i] = line(0, 0, i, i);
        figs[i].layer = layers[i];
        figs[i].color = colours[i];
        figs[i].ltype = 0;
        figs[i].lwidth = 1;
    }
    std::vector<int> disp{0, 1, 1, 1, 1, 1};
    std::vector<int> mask{0, 0, 0, 0, 0, 1};  // figure 5 masked
    disp[2] = 0;                               // figure 2 hidden

    // All comparisons off: every displayed, unmasked figure.
    std::vector<int> sel(6, 0);
    // The sample is figure 1 of the same table, so it also matches itself.
    EXPECT_EQ(gs_getSelectAttr(figs.data(), &figs[1], 5, sel.data(), disp.data(), mask.data(),
                               0, 0, 0, 0),
              0);
    EXPECT_EQ(sel, (std::vector<int>{0, 1, 0, 1, 1, 0}));

    // Layer and colour of figure 1; figure 4 was selected already and
    // stays selected although it does not match.
    sel.assign(6, 0);
    sel[4] = 1;
    // Figure 3 drops out by its layer. Figures 2 and 5 agree in layer and colour but are hidden
    // and masked.
    gs_getSelectAttr(figs.data(), &figs[1], 5, sel.data(), disp.data(), mask.data(), 1, 0, 0, 1);
    EXPECT_EQ(sel, (std::vector<int>{0, 1, 0, 0, 1, 0}));
    sel.assign(6, 0);
    // Without an earlier selection, figure 4 now fails on its colour. Line type and width are the
    // same in all five figures, so switching those comparisons on excludes nothing more.
    gs_getSelectAttr(figs.data(), &figs[1], 5, sel.data(), disp.data(), mask.data(), 1, 1, 1, 1);
    EXPECT_EQ(sel, (std::vector<int>{0, 1, 0, 0, 0, 0}));
}

} // namespace
