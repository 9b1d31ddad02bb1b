// Grids: snapping to orthogonal and polar nodes, the snap marks, and the
// dots of both grids with their density guards, on a drawing surface.
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class GridTest : public ::testing::Test {
protected:
    void SetUp() override { useScale(10.0); }
    void TearDown() override
    {
        gs_SetMDIgScale(10.0);
        gs_Setgpram(0, 0);
    }

    // The world origin at the surface's centre.
    void useScale(double scale)
    {
        gs_SetMDIgScale(scale);
        gs_Setgpram(800, 600);
        image = QImage(1600, 1200, QImage::Format_RGB32);
        image.fill(Qt::black);
        dc = std::make_unique<platform::DrawContext>(image);
    }

    bool lit(int x, int y) const { return (image.pixel(x, y) & 0xFFFFFF) != 0; }

    bool blank() const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (lit(x, y))
                    return false;
        return true;
    }

    bool litNear(int cx, int cy, int reach) const
    {
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x)
                if (x >= 0 && y >= 0 && x < 1600 && y < 1200 && lit(x, y))
                    return true;
        return false;
    }

    // Every lit pixel has the colour and lies between rMin and rMax pixels
    // from (cx, cy); at least one is lit.
    void expectRing(int cx, int cy, double rMin, double rMax, COLORREF colour) const
    {
        int count = 0;
        for (int y = 0; y < 1200; ++y)
            for (int x = 0; x < 1600; ++x)
                if (lit(x, y)) {
                    ++count;
                    ASSERT_EQ(dc->pixel(x, y), colour) << x << "," << y;
                    const double d = std::hypot(x - cx, y - cy);
                    ASSERT_GE(d, rMin) << x << "," << y;
                    ASSERT_LE(d, rMax) << x << "," << y;
                }
        EXPECT_GT(count, 0);
    }

    QImage image;
    std::unique_ptr<platform::DrawContext> dc;
};

TEST_F(GridTest, LineSnapToNearestNode)
{
    struct Case {
        double x, y, ox, oy, ang, pX, pY;
        double sx, sy;
    };
    const double c30 = std::cos(30 * kPi / 180), s30 = std::sin(30 * kPi / 180);
    const Case cases[] = {
        {12, 7, 0, 0, 0, 5, 5, 10, 5},
        {13, 7, 0, 0, 0, 5, 5, 15, 5},
        {12.4, 8, 0, 0, 0, 5, 5, 10, 10},
        {-12, -7, 0, 0, 0, 5, 5, -10, -5},
        {2.5, 0, 0, 0, 0, 5, 5, 5, 0},     // a tie goes away from the origin
        {-2.5, 0, 0, 0, 0, 5, 5, -5, 0},
        {12, 7, 0, 0, 0, 10, 2, 10, 8},
        {12, 7, 0, 0, 0, 0, 0.001, 10, 5}, // unusable pitches become 5
        {11, 8, 1, 1, 0, 5, 5, 11, 6},     // nodes follow the origin
        // Turned by 90: u is +y and v is -x.
        {-6, 13, 1, 1, 90, 5, 5, -4, 11},
        // Turned by 30: 12 along u and 7 along v snaps to 10 and 5.
        {12 * c30 - 7 * s30, 12 * s30 + 7 * c30, 0, 0, 30, 5, 5, 10 * c30 - 5 * s30,
         10 * s30 + 5 * c30},
    };
    for (const Case& c : cases) {
        double x = c.x, y = c.y;
        EXPECT_EQ(gs_GridLineModMain(dc.get(), &x, &y, c.ox, c.oy, c.ang, c.pX, c.pY, 0), 1);
        EXPECT_NEAR(x, c.sx, 1e-9) << c.x << "," << c.y << " ang " << c.ang;
        EXPECT_NEAR(y, c.sy, 1e-9) << c.x << "," << c.y << " ang " << c.ang;
    }
    EXPECT_TRUE(blank());  // no mark asked for
}

TEST_F(GridTest, LineSnapMark)
{
    const platform::Pen mine{0, 2, 0x123456};
    dc->selectPen(mine);
    double x = 12, y = 7;
    gs_GridLineModMain(dc.get(), &x, &y, 0, 0, 0, 5, 5, 1);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, 5);
    // Eight pixels about the node (900, 550), in RGB (255, 255, 55).
    expectRing(900, 550, 6.5, 9.5, makeRgb(255, 255, 55));
    EXPECT_EQ(dc->pen(), mine);
}

TEST_F(GridTest, LineGridDensityGuard)
{
    struct Case {
        double scale, pX, pY;
        int result;
    };
    const Case cases[] = {
        {2.0, 1.0, 5.0, 0},   // 2 pixels apart
        {2.0, 1.49, 5.0, 0},
        {10.0, 0.2, 5.0, 0},
        {10.0, 0.001, 0.001, 1},  // pitch 5 by default: 50 pixels
    };
    for (const Case& c : cases) {
        useScale(c.scale);
        EXPECT_EQ(gs_GridLineMain(dc.get(), 0, 0, 800, 600, c.pX, c.pY, 0), c.result)
            << c.scale << " " << c.pX;
        EXPECT_EQ(blank(), c.result == 0) << c.scale << " " << c.pX;
    }
}

TEST_F(GridTest, LineGridDotsAndOriginCross)
{
    const platform::Pen mine{0, 1, 0x123456};
    dc->selectPen(mine);
    ASSERT_EQ(gs_GridLineMain(dc.get(), 0, 0, 800, 600, 0.001, 0.001, 0), 1);
    EXPECT_EQ(dc->pen(), mine);
    // Dots every 50 pixels over the whole surface, corners included.
    for (int x : {50, 300, 850, 1550})
        for (int y : {50, 400, 650, 1150})
            EXPECT_TRUE(litNear(x, y, 2)) << x << "," << y;
    // Nothing between the dots off the cross.
    for (int x : {75, 325, 875, 1525})
        for (int y : {75, 425, 675, 1125})
            EXPECT_FALSE(litNear(x, y, 3)) << x << "," << y;
    // The cross: arms of 21 mm (n = 21 from the corner 100 mm away),
    // drawn dash-dot, so some pixels between two dots are lit.
    auto litRun = [&](int x0, int y0, int dx, int dy) {
        for (int k = 10; k <= 40; ++k)
            if (lit(x0 + k * dx, y0 + k * dy))
                return true;
        return false;
    };
    EXPECT_TRUE(litRun(950, 600, 1, 0));
    EXPECT_TRUE(litRun(800, 400, 0, 1));
    EXPECT_TRUE(litRun(600, 600, 1, 0));
    EXPECT_FALSE(litNear(1075, 600, 3));
    EXPECT_FALSE(litNear(800, 875, 3));
}

TEST_F(GridTest, LineGridFollowsOriginAndAngle)
{
    ASSERT_EQ(gs_GridLineMain(dc.get(), 2, 3, 800, 600, 10, 10, 0), 1);
    // Nodes at world (2 + 10 i, 3 + 10 j): pixels (820 + 100 i, 570 - 100 j).
    for (int x : {20, 420, 920, 1520})
        for (int y : {70, 470, 770, 1070})
            EXPECT_TRUE(litNear(x, y, 2)) << x << "," << y;
    EXPECT_FALSE(litNear(870, 520, 3));

    // 135 degrees is drawn as 45.
    QImage at45 = [&] {
        image.fill(Qt::black);
        gs_GridLineMain(dc.get(), 2, 3, 700, 500, 10, 10, 45);
        return image.copy();
    }();
    image.fill(Qt::black);
    gs_GridLineMain(dc.get(), 2, 3, 700, 500, 10, 10, 135);
    EXPECT_TRUE(image == at45);
    image.fill(Qt::black);
    gs_GridLineMain(dc.get(), 2, 3, 700, 500, 10, 10, 0);
    EXPECT_FALSE(image == at45);
}

TEST_F(GridTest, PolarSnapToNearestNode)
{
    struct Case {
        double d, a;     // the point, polar about the centre
        double s, p, a0;
        double sd, sa;   // the node
    };
    const Case cases[] = {
        {23, 50, 45, 10, 0, 20, 45},
        {27, 50, 45, 10, 0, 30, 45},
        {23, -170, 45, 10, 0, 20, -180},
        {23, 80, 45, 10, 0, 20, 90},
        {4, 30, 45, 10, 0, 0, 0},    // within half a pitch of the centre
        {23, 50, 0, 10, 0, 20, 45},  // step 0 is 45
        {23, 50, 45, 0, 0, 20, 45},  // pitch 0 is 10
        {23, 60, 45, 10, 10, 20, 55},
        {25, 0, 45, 10, 0, 20, 0},   // equally near two rings: the inner
    };
    for (const Case& c : cases) {
        for (const auto& centre : {std::pair{0.0, 0.0}, std::pair{7.0, -3.0}}) {
            const double rad = c.a * kPi / 180;
            double x = centre.first + c.d * std::cos(rad);
            double y = centre.second + c.d * std::sin(rad);
            EXPECT_EQ(gs_GridCircleModMain(nullptr, &x, &y, centre.first, centre.second, c.s, c.p,
                                           c.a0),
                      1);
            const double srad = c.sa * kPi / 180;
            EXPECT_NEAR(x, centre.first + c.sd * std::cos(srad), 1e-9) << c.d << " at " << c.a;
            EXPECT_NEAR(y, centre.second + c.sd * std::sin(srad), 1e-9) << c.d << " at " << c.a;
        }
    }
}

TEST_F(GridTest, PolarSnapMark)
{
    const platform::Pen mine{0, 2, 0x123456};
    dc->selectPen(mine);
    double x = 23 * std::cos(50 * kPi / 180), y = 23 * std::sin(50 * kPi / 180);
    gs_GridCircleModMain(dc.get(), &x, &y, 0, 0, 45, 10, 0);
    // Node (14.142, 14.142) is pixel (941, 459); the mark has five pixels' radius.
    expectRing(941, 459, 3.5, 6.5, makeRgb(255, 0, 255));
    EXPECT_EQ(dc->pen(), mine);
}

TEST_F(GridTest, PolarGridRingsAndRays)
{
    // At scale 1 the corner pixel lies 141 mm from pixel (100, 100):
    // truncate((141.4 + 200) / 50) = 6 rings.
    for (double a0 : {0.0, 30.0}) {
        useScale(1.0);
        const platform::Pen mine{0, 1, 0x123456};
        dc->selectPen(mine);
        ASSERT_EQ(gs_GridCircleMain(dc.get(), 0, 0, 100, 100, 50, 90, a0), 1);
        EXPECT_EQ(dc->pen(), mine);
        std::vector<std::pair<int, int>> dots;
        for (int ring = 1; ring <= 6; ++ring)
            for (int k = 1; k <= 4; ++k) {
                const double a = (a0 + 90 * k) * kPi / 180;
                dots.emplace_back(800 + static_cast<int>(std::lround(50 * ring * std::cos(a))),
                                  600 - static_cast<int>(std::lround(50 * ring * std::sin(a))));
            }
        for (const auto& [x, y] : dots)
            EXPECT_TRUE(litNear(x, y, 2)) << "a0 " << a0 << " dot " << x << "," << y;
        for (int y = 0; y < 1200; ++y)
            for (int x = 0; x < 1600; ++x)
                if (lit(x, y)) {
                    bool nearDot = false;
                    for (const auto& [dx, dy] : dots)
                        nearDot = nearDot || (std::abs(x - dx) <= 3 && std::abs(y - dy) <= 3);
                    ASSERT_TRUE(nearDot) << "a0 " << a0 << " stray pixel " << x << "," << y;
                    ASSERT_EQ(dc->pixel(x, y), 0xFFFFFFu);
                }
    }
}

TEST_F(GridTest, PolarGridDensityGuard)
{
    struct Case {
        double scale, p;
        int result;
    };
    const Case cases[] = {
        {1.0, 2.0, 0},
        {1.0, 2.99, 0},
        {0.2, 0.0, 0},   // pitch 10 by default: 2 pixels
        {0.5, 0.0, 1},   // 5 pixels
    };
    for (const Case& c : cases) {
        useScale(c.scale);
        EXPECT_EQ(gs_GridCircleMain(dc.get(), 0, 0, 800, 600, c.p, 90, 0), c.result)
            << c.scale << " " << c.p;
        EXPECT_EQ(blank(), c.result == 0) << c.scale << " " << c.p;
    }
}

} // namespace
