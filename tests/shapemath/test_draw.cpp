// Drawing functions of shapemath, checked on the pixels of a 1600 x 1200
// drawing surface. The mapping is scale 10 with the world origin at pixel
// (800, 600): world (x, y) lands on pixel (800 + 10x, 600 - 10y).
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "platform/drawcontext.h"
#include "shapemath/sm_draw.h"
#include "shapemath/sm_solver.h"
#include "shapemath/sm_state.h"
#include "figures.h"
#include "surface.h"

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;

// Inclusive pixel bounds of what was drawn.
struct Bounds {
    int left, top, right, bottom;
};

// Drawn bounds within a pixel of the expected ones.
void expectBoundsNear(const Bounds& got, const Bounds& want)
{
    EXPECT_NEAR(got.left, want.left, 1);
    EXPECT_NEAR(got.top, want.top, 1);
    EXPECT_NEAR(got.right, want.right, 1);
    EXPECT_NEAR(got.bottom, want.bottom, 1);
}

// A figure of the kind and points given; its own colour is red.
ZUKEI figure(int type, double sx, double sy, double ex, double ey)
{
    ZUKEI z = smtest::line(sx, sy, ex, ey);
    z.type = type;
    z.color = kRed;
    return z;
}

ZUKEI arcFigure(double cx, double cy, double r, double sa, double ea)
{
    ZUKEI z = smtest::arc(FigureKind::Arc, cx, cy, r, sa, ea);
    z.color = kRed;
    return z;
}

class DrawSurface : public smtest::SurfaceTest {
protected:
    DrawSurface() : SurfaceTest(10.0, 800, 600) {}

    void SetUp() override
    {
        SurfaceTest::SetUp();
        gs_SetMarkingFlg(0);
        m_dc->selectPen(platform::Pen{0, 1, kWhite});
    }

    void TearDown() override
    {
        SurfaceTest::TearDown();
        gs_SetMarkingFlg(0);
    }
    COLORREF at(int x, int y) const { return m_dc->pixel(x, y); }
    bool lit(int x, int y) const { return at(x, y) != kBlack; }

    struct Pixel {
        int x, y;
        COLORREF c;
    };
    // Every pixel that is not black: one pass over the surface, so that the
    // checks below look at a few hundred pixels only.
    std::vector<Pixel> drawn() const
    {
        std::vector<Pixel> out;
        for (int y = 0; y < m_image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
            for (int x = 0; x < m_image.width(); ++x) {
                if ((row[x] & 0xFFFFFFu) != 0)
                    out.push_back({x, y, makeRgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x]))});
            }
        }
        return out;
    }
    // Counts the drawn pixels for which the test holds.
    int count(const std::function<bool(int, int, COLORREF)>& test) const
    {
        int n = 0;
        for (const Pixel& p : drawn())
            n += test(p.x, p.y, p.c) ? 1 : 0;
        return n;
    }
    int countLit() const { return static_cast<int>(drawn().size()); }

    static QImage filled(COLORREF c)
    {
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(QColor(rgbRed(c), rgbGreen(c), rgbBlue(c)));
        return image;
    }

    // Bounds of the pixels of one colour (any drawn colour when none given).
    std::optional<Bounds> bounds(std::optional<COLORREF> colour = std::nullopt) const
    {
        std::optional<Bounds> b;
        count([&](int x, int y, COLORREF c) {
            if (colour && c != *colour)
                return false;
            if (!b)
                b = Bounds{x, y, x, y};
            b->left = std::min(b->left, x);
            b->right = std::max(b->right, x);
            b->top = std::min(b->top, y);
            b->bottom = std::max(b->bottom, y);
            return true;
        });
        return b;
    }

    // Pixels drawn inside or outside a ring about a pixel centre.
    int countOffRing(int cx, int cy, double inner, double outer) const
    {
        return count([=](int x, int y, COLORREF) {
            const double d = std::hypot(x - cx, y - cy);
            return d < inner || d > outer;
        });
    }
    // Drawn pixels in one screen quadrant about (800, 600), the axis rows and
    // columns left out: quadrant 1 is upper right, counted counter-clockwise.
    int countInQuadrant(int quadrant) const
    {
        return count([=](int x, int y, COLORREF) {
            if (std::abs(x - 800) < 3 || std::abs(y - 600) < 3)
                return false;
            const bool right = x > 800;
            const bool up = y < 600;
            switch (quadrant) {
            case 1: return right && up;
            case 2: return !right && up;
            case 3: return !right && !up;
            default: return right && !up;
            }
        });
    }
};

// --- whole surface -----------------------------------------------------------

TEST_F(DrawSurface, ClearCopyAndBrushFillCoverTheWholeSurface)
{
    gs_cls(dc(), 0x123456);
    EXPECT_EQ(m_image, filled(0x123456));

    QImage target(1600, 1200, QImage::Format_RGB32);
    target.fill(Qt::white);
    platform::DrawContext targetDc(target);
    gs_line1(dc(), 10, 10, 500, 700);
    gs_put_pV(dc(), &targetDc);
    EXPECT_EQ(target, m_image);

    // Black inverted by the brush takes the brush's colour; src is not read.
    dc()->selectBrush(platform::Brush{false, 0xFFFFFF});
    gs_bkWhite(dc(), nullptr);
    EXPECT_EQ(m_image, filled(0xFFFFFF));
}

// --- pixel calls -------------------------------------------------------------

TEST_F(DrawSurface, PixelLineLeavesOutItsEndPixel)
{
    EXPECT_EQ(gs_line1(dc(), 100, 100, 110, 100), 0);
    EXPECT_TRUE(lit(100, 100));
    EXPECT_TRUE(lit(109, 100));
    EXPECT_FALSE(lit(110, 100));
    EXPECT_EQ(countLit(), 10);
    EXPECT_EQ(gs_line2(dc(), 100, 200, 100, 230), 1);
    EXPECT_EQ(countLit(), 40);
}

TEST_F(DrawSurface, RectangleOutlinesTheBoxWithAllFourCorners)
{
    gs_rectangle(dc(), 200, 200, 210, 220);
    for (const auto& [x, y] : {std::pair{200, 200}, {210, 200}, {210, 220}, {200, 220}})
        EXPECT_TRUE(lit(x, y)) << x << "," << y;
    EXPECT_FALSE(lit(205, 210));
    EXPECT_EQ(countLit(), 60);
}

TEST_F(DrawSurface, PixelCirclesAndEllipse)
{
    // Radius px - cx; py is not read.
    gs_circle1(dc(), 400, 400, 420, 9999);
    EXPECT_GT(countLit(), 100);
    EXPECT_EQ(countOffRing(400, 400, 18.0, 21.0), 0);

    m_image.fill(Qt::black);
    gs_circle3(dc(), 500, 500, 541, 521);
    const auto b = bounds();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->left, 500);
    EXPECT_EQ(b->top, 500);
    EXPECT_EQ(b->right, 540);
    EXPECT_EQ(b->bottom, 520);
    EXPECT_FALSE(lit(520, 510));
}

TEST_F(DrawSurface, ArcCallPassesItsValuesThrough)
{
    // From the radial to the right counter-clockwise to the one upward: only
    // the upper right quarter of the circle about (800, 600).
    EXPECT_EQ(gs_circle2(dc(), 780, 580, 821, 621, 900, 600, 800, 500), 0);
    EXPECT_GT(countInQuadrant(1), 0);
    EXPECT_EQ(countInQuadrant(2) + countInQuadrant(3) + countInQuadrant(4), 0);
}

// --- world calls -------------------------------------------------------------

TEST_F(DrawSurface, WorldLineMapsThroughTheScaleAndOrigin)
{
    EXPECT_EQ(gs_line(dc(), 0, 0, 10, 0), 1);
    EXPECT_TRUE(lit(800, 600));
    EXPECT_TRUE(lit(899, 600));
    EXPECT_FALSE(lit(900, 600));
    EXPECT_EQ(countLit(), 100);
}

// A move kilometres long seen at 1000 pixels per millimetre: its ends lie
// far beyond the range of a pixel coordinate, yet the part on the surface
// runs where the move runs, drawn at once or held back in a full redraw.
TEST_F(DrawSurface, AWorldLineFarBeyondThePixelRangeKeepsItsCourse)
{
    gs_SetMDIgScale(1000.0);
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "in a batch" : "at once");
        m_image.fill(Qt::black);
        if (batch)
            dc()->beginBatch();
        // Three millimetres across for each one up, from the origin.
        gs_line(dc(), 0, 0, 3.0e6, 1.0e6);
        // Straight down through the whole surface.
        gs_line(dc(), -0.5, 2.0e6, -0.5, -2.0e6);
        // Straight across from far left to far right.
        gs_line(dc(), -2.2e6, 0.5, 2.2e6, 0.5);
        if (batch)
            dc()->endBatch();
        for (const int k : {0, 30, 150, 199})
            EXPECT_TRUE(lit(800 + 3 * k, 600 - k)) << k;
        EXPECT_EQ(count([](int x, int y, COLORREF) {
                      return x > 800 && y < 600 && y != 100 && std::abs(3 * (600 - y) - (x - 800)) > 3;
                  }),
                  0);
        int column = 0, row = 0;
        for (int y = 0; y < 1200; ++y)
            column += lit(300, y) ? 1 : 0;
        for (int x = 0; x < 1600; ++x)
            row += lit(x, 100) ? 1 : 0;
        EXPECT_EQ(column, 1200);
        EXPECT_EQ(row, 1600);
    }
}

TEST_F(DrawSurface, WorldCircleIsTheSameForANegativeRadius)
{
    EXPECT_EQ(gs_circle(dc(), 0, 0, 10), 0);
    EXPECT_GT(countLit(), 400);
    EXPECT_EQ(countOffRing(800, 600, 97.5, 101.5), 0);
    for (int q = 1; q <= 4; ++q)
        EXPECT_GT(countInQuadrant(q), 0) << q;

    const QImage positive = m_image.copy();
    m_image.fill(Qt::black);
    gs_circle(dc(), 0, 0, -10);
    EXPECT_EQ(m_image, positive);
}

TEST_F(DrawSurface, ArcsRunCounterClockwiseAsSeen)
{
    struct Case {
        const char* name;
        std::function<void(platform::DrawContext*)> draw;
        bool quadrant[4];
    };
    const Case cases[] = {
        {"arc by radials", [](auto* d) { gs_arc(d, 0, 0, 10, 10, 0, 0, 10); }, {1, 0, 0, 0}},
        {"arc by radials, other way", [](auto* d) { gs_arc(d, 0, 0, 10, 0, 10, 10, 0); },
         {0, 1, 1, 1}},
        {"arc1 0..90", [](auto* d) { gs_arc1(d, 0, 0, 10, 0, 90); }, {1, 0, 0, 0}},
        {"arc1 90..0", [](auto* d) { gs_arc1(d, 0, 0, 10, 90, 0); }, {0, 1, 1, 1}},
        {"arc2 0..90", [](auto* d) { gs_arc2(d, 0, 0, 10, 0, 90, 0.1); }, {1, 0, 0, 0}},
        // A negative radius: the 270 degrees from 90 round to 360.
        {"arc2 r<0 0..90", [](auto* d) { gs_arc2(d, 0, 0, -10, 0, 90, 0.1); }, {0, 1, 1, 1}},
        {"arc2 170..-170", [](auto* d) { gs_arc2(d, 0, 0, 10, 170, -170, 0.1); }, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        m_image.fill(Qt::black);
        c.draw(dc());
        EXPECT_EQ(countOffRing(800, 600, 97.5, 101.5), 0) << c.name;
        for (int q = 1; q <= 4; ++q)
            EXPECT_EQ(countInQuadrant(q) > 0, c.quadrant[q - 1]) << c.name << " quadrant " << q;
    }
}

TEST_F(DrawSurface, Arc1ReturnsOneAndDrawsNothingForATinyArc)
{
    // End points 0.009 pixels apart would make the arc call draw the circle.
    EXPECT_EQ(gs_arc1(dc(), 0, 0, 5, 0, 0.01), 1);
    EXPECT_EQ(countLit(), 0);
}

TEST_F(DrawSurface, Arc2StepLimits)
{
    // A tolerance of twice the radius or more gives no step: one chord.
    gs_arc2(dc(), 0, 0, 10, 0, 90, 25);
    EXPECT_TRUE(lit(850, 550));
    EXPECT_FALSE(lit(871, 529));
    EXPECT_EQ(countLit(), 100);

    // A tolerance of 0 never advances; the guard ends it with the closing
    // chord from the start to the end.
    m_image.fill(Qt::black);
    gs_arc2(dc(), 0, 0, 10, 0, 90, 0);
    EXPECT_TRUE(lit(850, 550));
}

TEST_F(DrawSurface, MarkingFlagMarksTheStartOnly)
{
    gs_SetMarkingFlg(1);
    gs_line(dc(), 0, 0, 10, 0);
    EXPECT_TRUE(lit(800, 590));  // the cross at the start
    EXPECT_TRUE(lit(790, 600));
    EXPECT_FALSE(lit(900, 590));

    // An arc is marked at its start, not at every chord, and the flag is set
    // again afterwards.
    m_image.fill(Qt::black);
    gs_arc2(dc(), 0, 0, 10, 0, 90, 0.1);
    const int strays = countOffRing(800, 600, 95.0, 105.0);
    EXPECT_GT(strays, 0);
    EXPECT_EQ(count([](int x, int y, COLORREF) {
                  const double d = std::hypot(x - 800, y - 600);
                  return (d < 95.0 || d > 105.0) &&
                         (std::abs(x - 900) > 10 || std::abs(y - 600) > 10);
              }),
              0);
    EXPECT_FALSE(lit(800, 490));

    m_image.fill(Qt::black);
    gs_line(dc(), 0, 0, 10, 0);
    EXPECT_TRUE(lit(800, 590));

    gs_SetMarkingFlg(0);
    m_image.fill(Qt::black);
    gs_arc2(dc(), 0, 0, 10, 0, 90, 0.1);
    EXPECT_EQ(countOffRing(800, 600, 97.5, 101.5), 0);
}

TEST_F(DrawSurface, XorRubberBandDrawnTwiceLeavesTheSurface)
{
    gs_cls(dc(), 0x405060);
    gs_line1(dc(), 0, 600, 1600, 600);
    const QImage before = m_image.copy();
    dc()->setRasterMode(platform::RasterMode::Xor);

    const std::function<void()> bands[] = {
        [&] { gs_line(dc(), -10, -10, 30, 20); },
        [&] { gs_rectangle(dc(), 700, 500, 900, 700); },
        [&] { gs_circle(dc(), 0, 0, 10); },
        // Library pens carry the caller's raster mode as well.
        [&] { gs_OneSelectGeo(dc(), arcFigure(0, 0, 10, 30, 300), kGreen, 2); },
    };
    for (const auto& band : bands) {
        band();
        EXPECT_NE(m_image, before);
        band();
        EXPECT_EQ(m_image, before);
    }
}

// --- symbols and marks -------------------------------------------------------

TEST_F(DrawSurface, SurfaceFinishTriangles)
{
    gs_SymbleMk_W(dc(), 0, 0, 0, 2, 0);
    gs_SymbleMk_W(dc(), 0, 0, 0, 2, -1);
    EXPECT_EQ(countLit(), 0);

    struct Case {
        double ang;
        int n;
        Bounds expected;
    };
    const Case cases[] = {
        {0, 1, {790, 580, 810, 600}},    // one triangle on its apex
        {0, 3, {770, 580, 830, 600}},    // three side by side, centred
        {90, 1, {780, 590, 800, 610}},   // turned: bases to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ang << " " << c.n);
        m_image.fill(Qt::black);
        EXPECT_EQ(gs_SymbleMk_W(dc(), 0, 0, c.ang, 2, c.n), 0);
        const auto b = bounds();
        ASSERT_TRUE(b);
        expectBoundsNear(*b, c.expected);
    }
}

TEST_F(DrawSurface, ArrowCirclesAndRevisionTriangle)
{
    struct Case {
        const char* name;
        std::function<void(platform::DrawContext*)> draw;
        Bounds expected;
    };
    const Case cases[] = {
        // Legs of 1 mm at +-15 degrees about the angle 0, from the tip.
        {"V", [](auto* d) { gs_SymbleMk_V(d, 0, 0, 0, 1, 15); }, {800, 598, 808, 602}},
        {"O", [](auto* d) { gs_SymbleMk_O(d, 0, 0, 0); }, {796, 596, 803, 603}},
        // Base 1.2 mm above the point whatever the size, apex 1.1 x size.
        {"A", [](auto* d) { gs_SymbleMk_A(d, 0, 0, 0, 2, 0); }, {790, 578, 810, 588}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_image.fill(Qt::black);
        c.draw(dc());
        const auto b = bounds();
        ASSERT_TRUE(b);
        expectBoundsNear(*b, c.expected);
    }
}

TEST_F(DrawSurface, SelectionMarksUseTheirColourAndGiveThePenBack)
{
    const platform::Pen callers = dc()->pen();
    gs_mSelectSetMark(dc(), 0, 0, kRed);
    gs_mSelectSetMarkX(dc(), 10, 0, kRed);
    gs_mSelectSetMark3(dc(), 20, 0, kRed);
    EXPECT_EQ(dc()->pen(), callers);
    EXPECT_EQ(count([](int, int, COLORREF c) { return c != kRed; }), 0);

    // Circle of radius 3, open in the middle.
    EXPECT_FALSE(lit(800, 600));
    EXPECT_TRUE(lit(797, 600));
    // Cross of +-3 pixels.
    EXPECT_TRUE(lit(900, 600));
    EXPECT_TRUE(lit(897, 597));
    EXPECT_TRUE(lit(897, 603));
    // Triangle: apex 3 above, base 3 below.
    EXPECT_TRUE(lit(1000, 597));
    EXPECT_TRUE(lit(997, 603));
    EXPECT_TRUE(lit(1000, 603));
    EXPECT_FALSE(lit(1000, 601));
}

// --- texts -------------------------------------------------------------------

TEST_F(DrawSurface, DxfTextHeightRules)
{
    // 1 x 3 + 5 = 8 pixels: too small to draw.
    gs_SetMDIgScale(3.0);
    gs_dxfText(dc(), 0, 0, 0, "線ABC", 1, kGreen, "IPAGothic");
    EXPECT_EQ(countLit(), 0);
    // 2 x 2 + 5 = 9 pixels is drawn.
    gs_SetMDIgScale(2.0);
    gs_dxfText(dc(), 0, 0, 0, "線ABC", 2, kGreen, "IPAGothic");
    EXPECT_GT(countLit(), 0);

    // 7 x 10 + 5 = 75 pixels is drawn at that height, above the point.
    gs_SetMDIgScale(10.0);
    m_image.fill(Qt::black);
    gs_dxfText(dc(), 0, 0, 0, "線ABC", 7, kGreen, "IPAGothic");
    auto b = bounds();
    ASSERT_TRUE(b);
    EXPECT_GE(b->top, 600 - 75);
    EXPECT_LT(b->bottom, 600);
    EXPECT_GT(b->bottom - b->top, 45);

    // 10 x 10 + 5 = 105 pixels is 80 or more: drawn at 32.
    m_image.fill(Qt::black);
    gs_dxfText(dc(), 0, 0, 0, "線ABC", 10, kGreen, "IPAGothic");
    b = bounds();
    ASSERT_TRUE(b);
    EXPECT_GE(b->top, 600 - 32);
    EXPECT_LT(b->bottom, 600);
    EXPECT_GT(b->bottom - b->top, 16);
    EXPECT_GE(b->left, 800);
    EXPECT_EQ(dc()->textColor(), kGreen);
    EXPECT_GT(count([](int, int, COLORREF c) { return c == kGreen; }), 0);
}

TEST_F(DrawSurface, DxfTextAtNinetyDegreesRunsUpLeftOfThePoint)
{
    const platform::Font callers = dc()->font();
    // A face that is not installed falls back to an installed one.
    gs_dxfText(dc(), 0, 0, 90, "線ABC", 10, kGreen, "ＭＳ 明朝");
    EXPECT_EQ(dc()->font(), callers);
    const auto b = bounds();
    ASSERT_TRUE(b);
    EXPECT_GE(b->left, 800 - 32);
    EXPECT_LE(b->right, 800);
    EXPECT_LE(b->bottom, 600);
    EXPECT_GT(b->bottom - b->top, b->right - b->left);
}

TEST_F(DrawSurface, DxfTextWithAHugeHeightOrAngleIsDrawnAtTheLargeSize)
{
    gs_dxfText(dc(), 0, 0, 1e300, "A", 2000000000, kGreen, "IPAGothic");
    gs_dxfText(dc(), 0, 0, std::nan(""), "A", 2000000000, kGreen, "IPAGothic");
    EXPECT_GT(countLit(), 0);
}

// --- figures -----------------------------------------------------------------

TEST_F(DrawSurface, OneSelectGeoDrawsInTheFiguresLineTypeAndTheColour)
{
    struct Case {
        int ltype;
        int lwidth;
        bool gaps;
    };
    // A dashed pen wider than one pixel draws solid.
    const Case cases[] = {{0, 1, false}, {1, 1, true}, {2, 1, true}, {1, 3, false}};
    for (const Case& c : cases) {
        m_image.fill(Qt::black);
        ZUKEI line = figure(FigureKind::Line, -50, 0, 50, 0);
        line.ltype = c.ltype;
        line.lwidth = c.lwidth;
        const platform::Pen callers = dc()->pen();
        EXPECT_EQ(gs_OneSelectGeo(dc(), line, kGreen, 0), 0);
        EXPECT_EQ(dc()->pen(), callers);
        int unlit = 0;
        for (int x = 300; x < 1300; ++x)
            unlit += at(x, 600) == kGreen ? 0 : 1;
        EXPECT_EQ(unlit > 0, c.gaps) << c.ltype << " " << c.lwidth;
        EXPECT_EQ(count([](int, int, COLORREF px) { return px != kGreen; }), 0);
    }
}

TEST_F(DrawSurface, OneSelectGeoArcsAndCircles)
{
    gs_OneSelectGeo(dc(), arcFigure(0, 0, 10, 0, 90), kGreen, 0);
    EXPECT_GT(countInQuadrant(1), 0);
    EXPECT_EQ(countInQuadrant(2) + countInQuadrant(3) + countInQuadrant(4), 0);
    EXPECT_EQ(countOffRing(800, 600, 97.5, 101.5), 0);

    m_image.fill(Qt::black);
    ZUKEI circle = arcFigure(0, 0, 10, 0, 360);
    circle.type = FigureKind::Circle;
    gs_OneSelectGeo(dc(), circle, kGreen, 0);
    for (int q = 1; q <= 4; ++q)
        EXPECT_GT(countInQuadrant(q), 0) << q;
}

TEST_F(DrawSurface, OneSelectGeoDrawsNothingForOtherKindsAndTinyArcs)
{
    ZUKEI text = figure(FigureKind::Text, 0, 0, 10, 10);
    text.str = "線";
    text.r = 5;
    ZUKEI spline = figure(FigureKind::SplinePoint, 0, 0, 10, 10);
    ZUKEI dxfText = figure(FigureKind::DxfText, 0, 0, 10, 10);
    // A radius of one pixel at scale 10.
    ZUKEI tinyArc = arcFigure(0, 0, 0.1, 0, 90);
    for (const ZUKEI& z : {text, spline, dxfText, tinyArc}) {
        for (int mark = 0; mark <= 4; ++mark)
            EXPECT_EQ(gs_OneSelectGeo(dc(), z, kGreen, mark), 0);
    }
    EXPECT_EQ(countLit(), 0);
}

TEST_F(DrawSurface, OneSelectGeoMarksInTheFiguresOwnColour)
{
    // The line runs from pixel (800, 600) to (1000, 600).
    const ZUKEI line = figure(FigureKind::Line, 0, 0, 20, 0);
    struct Case {
        int mark;
        std::optional<Bounds> red;
    };
    const Case cases[] = {
        {0, std::nullopt},
        {5, std::nullopt},
        {1, Bounds{797, 597, 802, 602}},   // circle at the start
        {2, Bounds{991, 598, 1000, 602}},  // arrow at the end, legs back along the line
        {3, Bounds{797, 597, 803, 603}},   // triangle at the start
        {4, Bounds{797, 597, 802, 603}},   // cross at the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mark " << c.mark);
        m_image.fill(Qt::black);
        gs_OneSelectGeo(dc(), line, kGreen, c.mark);
        const auto red = bounds(kRed);
        ASSERT_EQ(red.has_value(), c.red.has_value());
        EXPECT_GT(count([](int, int, COLORREF px) { return px == kGreen; }), 150);
        if (red)
            expectBoundsNear(*red, *c.red);
    }
    // The circle leaves the start pixel alone, triangle and cross do not.
    m_image.fill(Qt::black);
    gs_OneSelectGeo(dc(), line, kGreen, 1);
    EXPECT_EQ(at(800, 600), kGreen);
    m_image.fill(Qt::black);
    gs_OneSelectGeo(dc(), line, kGreen, 4);
    EXPECT_EQ(at(800, 600), kRed);
}

TEST_F(DrawSurface, ArcArrowPointsAlongTheArc)
{
    struct Case {
        double r;
        Bounds red;
    };
    // Both arcs end at the top (800, 500): the counter-clockwise one arrives
    // running left, so its legs lie to the right; the clockwise one the
    // other way.
    const Case cases[] = {{10, {800, 498, 808, 503}}, {-10, {792, 498, 800, 503}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r);
        m_image.fill(Qt::black);
        gs_OneSelectGeo(dc(), arcFigure(0, 0, c.r, 0, 90), kGreen, 2);
        const auto red = bounds(kRed);
        ASSERT_TRUE(red);
        expectBoundsNear(*red, c.red);
    }
}

TEST_F(DrawSurface, SplineStepDrawsOnlyBetweenSplinePoints)
{
    const ZUKEI first = figure(FigureKind::SplineFirst, 0, 0, 0, 0);
    const ZUKEI next = figure(FigureKind::SplinePoint, 10, 0, 0, 0);
    const ZUKEI line = figure(FigureKind::Line, 0, 0, 10, 0);
    const platform::Pen callers = dc()->pen();

    gs_mSplineGeo(dc(), next, line, kGreen, 0);
    gs_mSplineGeo(dc(), line, first, kGreen, 0);
    EXPECT_EQ(countLit(), 0);

    EXPECT_EQ(gs_mSplineGeo(dc(), next, first, kGreen, 0), 0);
    EXPECT_EQ(dc()->pen(), callers);
    EXPECT_TRUE(lit(800, 600));
    EXPECT_TRUE(lit(850, 600));
    // The line leaves out its end pixel (900, 600); the dot of 1.5 pixels
    // about the point reaches it.
    const auto b = bounds();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->left, 800);
    EXPECT_GE(b->right, 900);
    EXPECT_LE(b->right, 902);
    EXPECT_GE(b->top, 598);
    EXPECT_LE(b->bottom, 602);
    EXPECT_EQ(count([](int, int, COLORREF c) { return c != kGreen; }), 0);
}

TEST_F(DrawSurface, CandidateEntriesAreDrawnByKind)
{
    gs_cul_ClearLine();
    // Tangents from (10, 0) to the circle of radius 5: two line entries.
    ASSERT_EQ(gs_cul_pcl2(0, 0, 5, 0, 10, 0), 0);
    EXPECT_EQ(gs_mMakeLineSelectOne(dc(), 1), 0);
    EXPECT_TRUE(lit(900, 600));
    EXPECT_GT(countInQuadrant(1), 0);
    EXPECT_EQ(countInQuadrant(4), 0);

    m_image.fill(Qt::black);
    gs_mMakeLineSelectOne(dc(), 9);   // empty entry
    gs_mMakeLineSelectOne(dc(), 42);  // outside the table
    gs_mMakeLineSelectOne(dc(), -1);
    EXPECT_EQ(countLit(), 0);

    // Fillets of radius 5 between the x and the y axis: arc entries, drawn
    // on their circle from the start to the end point.
    gs_cul_ClearLine();
    ASSERT_EQ(gs_cul_llr4(0, 0, 0, 0, 0, 0, 90, 0, 5), 0);
    CulCandidate arc{};
    gs_OneSelectLine(&arc, 1);
    ASSERT_EQ(arc.kind, 2);
    gs_mMakeLineSelectOne(dc(), 1);
    const int cx = gs_Getmposx(arc.cx);
    const int cy = gs_Getmposy(arc.cy);
    EXPECT_GT(countLit(), 20);
    EXPECT_EQ(countOffRing(cx, cy, 48.0, 51.0), 0);
    gs_cul_ClearLine();
}

} // namespace
