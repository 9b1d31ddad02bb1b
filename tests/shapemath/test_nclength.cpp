// NC path lengths of single figures and ranges, and the centre of an arc
// given by its end points and a signed radius.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "shapemath/shapemath.h"

namespace {

constexpr double Pi = std::numbers::pi;

ZUKEI figure(int type, double sx, double sy, double ex, double ey, double r, double sa, double ea)
{
    ZUKEI z{};
    z.type = type;
    z.sx = sx;
    z.sy = sy;
    z.ex = ex;
    z.ey = ey;
    z.r = r;
    z.sa = sa;
    z.ea = ea;
    return z;
}

TEST(NcLengthTest, LengthOfOneFigureByKind)
{
    struct Case {
        const char* name;
        ZUKEI z;
        double length;
    };
    const Case cases[] = {
        {"line", figure(FigureKind::Line, 0, 0, 3, 4, 0, 0, 0), 5.0},
        {"circle", figure(FigureKind::Circle, 1, 1, 0, 0, -2, 0, 360), 4.0 * Pi},
        {"arc", figure(FigureKind::Arc, 0, 0, 0, 0, 10, 0, 90), 5.0 * Pi},
        {"clockwise arc", figure(FigureKind::Arc, 0, 0, 0, 0, -10, 0, 90), 15.0 * Pi},
        {"text", figure(FigureKind::Text, 0, 0, 3, 4, 2.5, 0, 0), 0.0},
        {"spline point", figure(FigureKind::SplinePoint, 0, 0, 3, 4, 1, 0, 0), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ncw_NcLength(&c.z), c.length, 1e-9) << c.name;
    // A line's length is the single-precision distance.
    const ZUKEI far = figure(FigureKind::Line, 0, 0, 1000.1234567, 0.0001, 0, 0, 0);
    EXPECT_EQ(ncw_NcLength(&far), static_cast<double>(gs_Getlength(0, 0, 1000.1234567, 0.0001)));
}

TEST(NcLengthTest, TotalLengthByModeStoresTheCountInRecordZero)
{
    std::vector<ZUKEI> figs(5);
    figs[1] = figure(FigureKind::Line, 0, 0, 10, 0, 0, 0, 0);
    figs[2] = figure(FigureKind::Line, 0, 0, 0, 10, 0, 0, 0);
    figs[3] = figure(FigureKind::Text, 0, 0, 0, 0, 2, 0, 0);
    figs[4] = figure(FigureKind::Circle, 0, 0, 0, 0, 1, 0, 360);
    std::vector<int> disp(5, 1), sel(5, 0), mask(5, 0);
    sel[1] = 1;
    sel[2] = 1;
    mask[2] = 1;

    // Mode 1: the two selected lines, one of them masked.
    EXPECT_NEAR(ncw_NcAllLength(figs.data(), disp.data(), sel.data(), mask.data(), 1, 4, 1), 10.0,
                1e-9);
    EXPECT_EQ(figs[0].ez, 1.0);

    // Mode 0 counts every figure, the text with length 0.
    EXPECT_NEAR(ncw_NcAllLength(figs.data(), disp.data(), sel.data(), mask.data(), 1, 4, 0),
                20.0 + 2.0 * Pi, 1e-9);
    EXPECT_EQ(figs[0].ez, 4.0);

    // Any other mode counts nothing; a reversed range gives 0 as well.
    EXPECT_EQ(ncw_NcAllLength(figs.data(), disp.data(), sel.data(), mask.data(), 1, 4, 2), 0.0);
    EXPECT_EQ(figs[0].ez, 0.0);
    figs[0].ez = 9;
    EXPECT_EQ(ncw_NcAllLength(figs.data(), disp.data(), sel.data(), mask.data(), 3, 2, 0), 0.0);
    EXPECT_EQ(figs[0].ez, 0.0);

    // A selected flag other than 1 does not count in mode 1.
    sel[1] = 2;
    EXPECT_EQ(ncw_NcAllLength(figs.data(), disp.data(), sel.data(), mask.data(), 1, 4, 1), 0.0);
}

TEST(NcLengthTest, ArcCentreFromEndPoints)
{
    struct Case {
        double x1, y1, x2, y2, r, cx, cy;
    };
    const Case cases[] = {
        {10, 0, 0, 10, 10, 0, 0},    // counter-clockwise quarter
        {10, 0, 0, 10, -10, 10, 10}, // clockwise quarter
        {0, 10, 10, 0, 10, 10, 10},
        {0, 10, 10, 0, -10, 0, 0},
    };
    for (const Case& c : cases) {
        double cx = -99;
        double cy = -99;
        EXPECT_EQ(ncw_ChkArcLength(c.x1, c.y1, c.x2, c.y2, c.r, &cx, &cy), 1);
        EXPECT_NEAR(cx, c.cx, 1e-9) << c.r;
        EXPECT_NEAR(cy, c.cy, 1e-9) << c.r;
        double gx = -99;
        double gy = -99;
        EXPECT_EQ(gs_NcConvArcChkLength(c.x1, c.y1, c.x2, c.y2, c.r, &gx, &gy), 1);
        EXPECT_EQ(gx, cx);
        EXPECT_EQ(gy, cy);
    }
}

TEST(NcLengthTest, ArcCentreWithoutACircleFallsBackToTheMidpoint)
{
    struct Case {
        double x1, y1, x2, y2, r, cx, cy;
    };
    const Case cases[] = {
        {0, 0, 30, 40, 10, 15, 20}, // points 50 apart, radius 10
        {0, 0, 30, 40, -10, 15, 20},
        {5, 6, 5, 6, 3, 5, 6}, // coincident points
    };
    for (const Case& c : cases) {
        double cx = -99;
        double cy = -99;
        EXPECT_EQ(ncw_ChkArcLength(c.x1, c.y1, c.x2, c.y2, c.r, &cx, &cy), 1);
        EXPECT_NEAR(cx, c.cx, 1e-9);
        EXPECT_NEAR(cy, c.cy, 1e-9);
    }
}

} // namespace
