// The figure under edit: pick side, end matching, points at a distance
// and around the pick, the on-figure test and the arc direction.
#include <cmath>

#include <gtest/gtest.h>

#include "edit/GeoEdit.h"
#include "figure_values.h"
#include "shapemath/shapemath.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

using figure::line;
using figure::arc;

// Each test wraps the address of a figure record in a GeoDivision and reads the result from its
// members or return value. Picks are given in pixels, so they pass through the view conversion
// first.
class GeoEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Scale and origin live outside the fixture, so they are set before each test; otherwise
        // the pixel picks would depend on what ran earlier.
        gs_SetMDIgScale(1.0);
        gs_Setgpram(0, 0);
    }
    // The pixel of world x (y 0) at scale 1 and origin (0, 0).
    static int px(double x) { return gs_Getmposx(x); }
};

TEST_F(GeoEditTest, PickSideNamesTheNearerEndAndNoneOnATieOrForOtherKinds)
{
    ZUKEI z = line(0, 0, 20, 0);
    GeoDivision d(&z);
    // On a line of length 20, x = 3 is nearer the start (side 1), x = 17 nearer the end (side 2),
    // and x = 10 is equally far from both, which gives 0.
    EXPECT_EQ(d.PickSide(&z, px(3), gs_Getmposy(0)), 1);
    EXPECT_EQ(d.PickSide(&z, px(17), gs_Getmposy(0)), 2);
    EXPECT_EQ(d.PickSide(&z, px(10), gs_Getmposy(0)), 0);
    ZUKEI text{};
    text.type = FigureKind::Text;
    EXPECT_EQ(d.PickSide(&text, px(3), gs_Getmposy(0)), 0);
}

TEST_F(GeoEditTest, MatchEndsTestsEndToStartFirst)
{
    ZUKEI a = line(0, 0, 10, 0);
    ZUKEI b = line(10, 0, 0, 0);
    GeoDivision ga(&a);
    GeoDivision gb(&b);
    double x = -1, y = -1;
    // Both pairs of ends coincide here: a's end with b's start at (10, 0), and a's start with b's
    // end at (0, 0). The result 21 and x = 10 show that the first pair wins.
    EXPECT_EQ(ga.MatchEnds(ga, gb, &x, &y, 0.1), 21);
    EXPECT_EQ(x, 10.0);
    ZUKEI c = line(50, 50, 60, 60);
    GeoDivision gc(&c);
    // The -1 is a marker: without a match the output must stay untouched.
    x = -1;
    EXPECT_EQ(ga.MatchEnds(ga, gc, &x, &y, 0.1), 0);
    EXPECT_EQ(x, -1.0);
}

TEST_F(GeoEditTest, LinePointsAtHalveOnlyGapsAboveTheSmallest)
{
    ZUKEI z = line(0, 0, 50, 0);
    GeoDivision d(&z);
    // Measured from end 2, distance 10 on a length of 50 is x = 40, and with no gap both points
    // fall together.
    d.LinePointsAt(10, 0, 2);
    EXPECT_NEAR(d.m_Point1.x, 40, 1e-9);
    EXPECT_NEAR(d.m_Point2.x, 40, 1e-9);
    // This tiny gap is applied whole to each side, so the points lie 0.001 apart; the gap of 4
    // below is halved to 2 each side of x = 40.
    d.LinePointsAt(10, 0.0005, 1);
    EXPECT_NEAR(d.m_Point1.x, 10 - 0.0005, 1e-9);
    EXPECT_NEAR(d.m_Point2.x, 10 + 0.0005, 1e-9);
    d.LinePointsAt(10, 4, 2);
    EXPECT_NEAR(d.m_Point1.x, 38, 1e-9);
    EXPECT_NEAR(d.m_Point2.x, 42, 1e-9);
}

TEST_F(GeoEditTest, AroundThePickLinesAndArcsLeaveOneGap)
{
    ZUKEI z = line(0, 0, 50, 0);
    GeoDivision d(&z);
    d.SetDivisionLength(4);
    // The pick lies 3 off the line, yet the gap of 4 is still measured along it.
    d.SetPickPoint(px(20), gs_Getmposy(3));
    d.LinePointsAroundPick();
    EXPECT_NEAR(d.m_Point2.x - d.m_Point1.x, 4, 1e-6);

    ZUKEI a = arc(0, 0, 10, 0, 180);
    GeoDivision g(&a);
    g.SetDivisionLength(4);
    g.SetPickPoint(gs_Getmposx(0), gs_Getmposy(10));
    g.ArcPointsAroundPick();
    const double along = (g.m_EndAngle - g.m_StartAngle) * Pi / 180 * 10;
    EXPECT_NEAR(along, 4, 1e-9);
}

TEST_F(GeoEditTest, ArcPointsAtBoundThePieceBetweenThem)
{
    ZUKEI a = arc(0, 0, 10, 0, 180);
    GeoDivision g(&a);
    // Half the length of this half circle, about 15.71, so the middle lies at 90 degrees. The gap
    // of 2 puts one unit of arc on each side, and k, about 5.73, is that unit in degrees.
    const double quarter = Pi * 10 / 2;
    g.ArcPointsAt(quarter, 2, 1);
    const double k = 180 / (Pi * 10);
    EXPECT_NEAR(g.m_StartAngle, 90 - k, 1e-9);
    EXPECT_NEAR(g.m_EndAngle, 90 + k, 1e-9);
}

TEST_F(GeoEditTest, AClockwiseArcOfTheTableTurnsCounterClockwise)
{
    ZUKEI a = arc(0, 0, -10, 90, 0);
    // The constructor rewrites the caller's record through the pointer: radius -10 from 90 to 0
    // becomes radius 10 from 0 to 90.
    GeoDivision g(&a);
    EXPECT_GT(a.r, 0.0);
    EXPECT_EQ(a.sa, 0.0);
    EXPECT_EQ(a.ea, 90.0);
    EXPECT_EQ(g.m_Radius, 10.0);
}

TEST_F(GeoEditTest, OnTheFigureMeansTheFootFallsStrictlyInside)
{
    ZUKEI z = line(0, 0, 50, 0);
    GeoDivision d(&z);
    EXPECT_TRUE(d.IsPointOnFigure(25, 40));
    EXPECT_FALSE(d.IsPointOnFigure(0, 0));
    EXPECT_FALSE(d.IsPointOnFigure(50, 0));
    EXPECT_FALSE(d.IsPointOnFigure(60, 0));

    ZUKEI a = arc(0, 0, 10, 0, 90);
    GeoDivision g(&a);
    // (3, 3) is about 4.24 from the centre, not 10: only its direction, 45 degrees, counts. (-3,
    // 3) lies at 135 degrees, outside the sweep.
    EXPECT_TRUE(g.IsPointOnFigure(3, 3));
    EXPECT_FALSE(g.IsPointOnFigure(-3, 3));
}

} // namespace
