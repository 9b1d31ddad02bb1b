// The dimension drawings of the construction helpers, compared picture
// against picture: arrow defaults, the arrow turn of a text that does not
// fit, the progressive first end, the jogged leader's run and slant, the
// horizontal or vertical decision, and the values handed back.
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/SystemData.h"
#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"
#include "view/Graph.h"
#include "test_param_name.h"

namespace {

// Two colours suffice here, because these tests compare whole images or look for any pixel that is
// not background.
constexpr COLORREF Background = 0x000000;
constexpr COLORREF Ink = 0xFFFFFF;

struct Picture {
    // The image is declared before the context that draws on it, so it is constructed first and
    // destroyed last.
    QImage image{900, 700, QImage::Format_RGB32};
    std::unique_ptr<platform::DrawContext> dc;
    Picture()
    {
        dc = std::make_unique<platform::DrawContext>(image);
        // The fill gives every picture the same starting pixels; a fresh QImage is uninitialised
        // and two of them could differ without any drawing.
        dc->fillSolidRect(0, 0, image.width(), image.height(), Background);
        dc->selectPen({0, 1, Ink});
    }
    bool blank() const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (dc->pixel(x, y) != Background)
                    return false;
        return true;
    }
};

// Every measured text is width pixels wide.
struct FixedWidthTexts {
    // The measurer is global, so this object installs its own and puts the previous one back when
    // its scope ends. Results then do not depend on the installed fonts. At scale 2.0, a width of
    // 10 pixels stands for 5 mm.
    explicit FixedWidthTexts(int width)
    {
        previous = dm_SetTextMeasurer(
            [width](const platform::DrawContext&, const std::string&) { return platform::Point{width, 20}; });
    }
    ~FixedWidthTexts() { dm_SetTextMeasurer(previous); }
    DimTextMeasurer previous;
};

class GraphDimensionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole style is saved because both the tests and the drawing helpers write to this
        // global; DimensionTextAngle, for one, is set by the helpers themselves.
        saved = theSystemData().DimensionStyle;
        GRAPH::SetScale(2.0);
        GRAPH::SetViewportSize(300, 400);
    }
    void TearDown() override { theSystemData().DimensionStyle = saved; }

    SdDimensionStyle& style() { return theSystemData().DimensionStyle; }

    // A parallel dimension of (0, 0)-(100, 0) with its line at y = 30.
    static int linear(Picture& p, int kind, int flags, double length, double half, int mode = 0)
    {
        // The helper takes pointers and may write through them, so each call gets fresh locals and
        // two pictures start from equal input.
        double x1 = 0, y1 = 0, x2 = 100, y2 = 0, tx = 50, ty = 30;
        return GRAPH::DrawLinearDimension(p.dc.get(), &x1, &y1, &x2, &y2, &tx, &ty, 0.0, kind,
                                          flags, length, half, mode);
    }

    SdDimensionStyle saved;
};

TEST_F(GraphDimensionTest, ArrowsBelowTheirMinimaTakeTheDefaults)
{
    // A narrow text keeps the arrows from turning, so the two pictures can differ only through the
    // arrow values.
    const FixedWidthTexts narrow(10);
    Picture small, defaults;
    // Length 0.5 and half value 1.0 are both below their minima and must be drawn as 3.0 and 10.0.
    EXPECT_EQ(linear(small, 12, 0, 0.5, 1.0), 1);
    linear(defaults, 12, 0, 3.0, 10.0);
    EXPECT_EQ(small.image, defaults.image);
}

TEST_F(GraphDimensionTest, ATextThatDoesNotFitTurnsTheArrowsAndFlagBitOneTurnsThemBack)
{
    Picture inside, outside, both;
    {
        const FixedWidthTexts narrow(10);  // 5 mm against a span of 100
        linear(inside, 12, 0, 5.0, 10.0);
    }
    {
        const FixedWidthTexts wide(400);   // 200 mm
        linear(outside, 12, 0, 5.0, 10.0);
        linear(both, 12, 1, 5.0, 10.0);
    }
    EXPECT_NE(inside.image, outside.image);
    // The text widths differ here, 10 against 400 pixels, so equality also requires that the width
    // affects nothing but the arrow direction.
    EXPECT_EQ(inside.image, both.image);
}

TEST_F(GraphDimensionTest, AProgressiveDimensionHasTheOriginMarkAtItsFirstEnd)
{
    const FixedWidthTexts narrow(10);
    // DrawSerialDimension has no arrow arguments and takes them from the style; the reference call
    // passes the same 4 and 15 directly.
    style().arrow1 = 4;
    style().arrow2 = 15.0;
    Picture progressive, marked;
    double x1 = 0, y1 = 0, x2 = 100, y2 = 0, tx = 50, ty = 30;
    EXPECT_EQ(GRAPH::DrawSerialDimension(progressive.dc.get(), &x1, &y1, &x2, &y2, &tx, &ty, 0.0, 12, 2), 1);
    linear(marked, 12, 1 << 3, 4.0, 15.0);  // bit 4: the origin mark instead of an arrow
    EXPECT_EQ(progressive.image, marked.image);
}

TEST_F(GraphDimensionTest, LinearDimensionsShorterThanTheLimitDrawNothing)
{
    Picture p;
    // The two ends are only 0.00001 apart, which must give the return value 0 and an untouched
    // picture.
    double x1 = 5, y1 = 5, x2 = 5, y2 = 5.00001, tx = 5, ty = 30;
    EXPECT_EQ(GRAPH::DrawLinearDimension(p.dc.get(), &x1, &y1, &x2, &y2, &tx, &ty, 0.0, 12, 0, 5.0,
                                         10.0, 0),
              0);
    EXPECT_TRUE(p.blank());
}

struct DirectionCase {
    const char* name;
    double x2, y2, ty;
    double expected;
};

class HorizontalOrVertical : public GraphDimensionTest,
                             public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(HorizontalOrVertical, FollowsThePositionPoint)
{
    const DirectionCase& c = GetParam();
    // The start value is neither 0 nor 90, so a call that leaves the angle alone fails in every
    // case.
    style().DimensionTextAngle = -1.0;
    Picture p;
    double x1 = 0, y1 = 0, x2 = c.x2, y2 = c.y2, tx = 80, ty = c.ty;
    GRAPH::DrawLinearDimension(p.dc.get(), &x1, &y1, &x2, &y2, &tx, &ty, 0.0, 11, 0, 5.0, 10.0, 0);
    EXPECT_EQ(style().DimensionTextAngle, c.expected);
}

// The first point is (0, 0). A ty of 20 lies between 0 and 40 and gives 90, while 60 and -10 lie
// outside and give 0. SameColumn also has ty 60, but its points share x = 0, so a horizontal
// dimension would measure nothing and 90 is expected.
INSTANTIATE_TEST_SUITE_P(Kind11, HorizontalOrVertical,
                         ::testing::Values(DirectionCase{"BetweenVertically", 50, 40, 20, 90.0},
                                           DirectionCase{"SameColumn", 0, 40, 60, 90.0},
                                           DirectionCase{"AboveBoth", 50, 40, 60, 0.0},
                                           DirectionCase{"BelowBoth", 50, 40, -10, 0.0}),
                         testparam::CaseName());

TEST_F(GraphDimensionTest, TheJoggedLeaderTwentyFromItsPointRunsTenAndSlantsFive)
{
    // This is the gap at the first point, so the expected leader starts at x = 1 instead of 0.
    style().arrow4 = 1.0;
    Picture jogged, expected;
    // The text point (16, 12) lies exactly 20 from the origin. The bends follow from its x: 16 -
    // 10 = 6 and 16 - 5 = 11.
    double x1 = 0, y1 = 0, x2 = 16, y2 = 30, tx = 16, ty = 12;
    GRAPH::DrawSerialDimension(jogged.dc.get(), &x1, &y1, &x2, &y2, &tx, &ty, 0.0, 131, 0);
    EXPECT_DOUBLE_EQ(tx, 16.0);
    EXPECT_DOUBLE_EQ(ty, 12.0);
    // A = P1 + gap, B level with P3 - 10, C = P3 - 5.
    gs_line(expected.dc.get(), 1, 0, 6, 0);
    gs_line(expected.dc.get(), 6, 0, 11, 12);
    gs_line(expected.dc.get(), 11, 12, 16, 12);
    EXPECT_EQ(jogged.image, expected.image);
}

TEST_F(GraphDimensionTest, TheOrdinateLeaderMovesItsTextToTheLeaderLine)
{
    Picture p;
    // Mode 1: the text point becomes the foot of the reference point.
    double x1 = 0, y1 = 0, x2 = 30, y2 = -20, tx = 99, ty = 99;
    // The leader runs level through (0, 0), so the foot of (30, -20) is (30, 0), and the 99s must
    // be overwritten.
    GRAPH::DrawSerialDimension(p.dc.get(), &x1, &y1, &x2, &y2, &tx, &ty, 0.0, 13, 1);
    EXPECT_NEAR(tx, 30.0, 1e-9);
    EXPECT_NEAR(ty, 0.0, 1e-9);
    // Mode 0: reference and text point both become the foot of the text point.
    x2 = 30, y2 = -20, tx = 45, ty = 8;
    GRAPH::DrawSerialDimension(p.dc.get(), &x1, &y1, &x2, &y2, &tx, &ty, 0.0, 13, 0);
    EXPECT_NEAR(tx, 45.0, 1e-9);
    EXPECT_NEAR(ty, 0.0, 1e-9);
    EXPECT_NEAR(x2, 45.0, 1e-9);
    EXPECT_NEAR(y2, 0.0, 1e-9);
}

TEST_F(GraphDimensionTest, RadiusAndDiameterSetTheDimensionAngleFromTheirDirection)
{
    const FixedWidthTexts narrow(10);
    Picture p;
    for (const int kind : {41, 42}) {
        // The angle is reset in each round, so the value set for kind 41 cannot pass for the
        // result of kind 42.
        style().DimensionTextAngle = 0.0;
        double x1 = -10, y1 = -10, x2 = 0, y2 = 0, tx = -30, ty = -30;  // direction 45
        GRAPH::DrawAngleRadiusDimension(p.dc.get(), &x1, &y1, &x2, &y2, &tx, &ty, kind);
        EXPECT_DOUBLE_EQ(style().DimensionTextAngle, dm_SetTextAngle(gs_GetAngle(-10, -10, 0, 0)))
            << kind;
        EXPECT_DOUBLE_EQ(x1, -10.0);
    }
    // A balloon leader leaves the angle alone.
    style().DimensionTextAngle = 7.0;
    double x1 = 0, y1 = 0, x2 = 30, y2 = 20, tx = 30, ty = 20;
    GRAPH::DrawAngleRadiusDimension(p.dc.get(), &x1, &y1, &x2, &y2, &tx, &ty, 52);
    EXPECT_EQ(style().DimensionTextAngle, 7.0);
}

TEST_F(GraphDimensionTest, AngleDimensionFlagsSwitchOffTheArcAndTheMarks)
{
    style().arrow3 = 1.5;
    style().arrow4 = 1.0;
    Picture all, arcOnly, nothing, reference;
    GRAPH::DrawArcDimension(all.dc.get(), 0, 0, 0, 60, 40, 0, 10, 10, 0, 81);
    // Bit 1 << 4 removes the marks and leaves the arc; adding 1 << 5 removes the arc as well, so
    // the third picture stays blank.
    GRAPH::DrawArcDimension(arcOnly.dc.get(), 0, 0, 0, 60, 40, 0, 0, 0, 1 << 4, 81);
    GRAPH::DrawArcDimension(nothing.dc.get(), 0, 0, 0, 60, 40, 0, 0, 0, (1 << 4) | (1 << 5), 81);
    // The arc has radius 40 and runs from 0 to 60 degrees, so it ends at about (20, 34.64).
    const double ex = 40 * std::cos(60 * 3.14159265358979323846 / 180);
    const double ey = 40 * std::sin(60 * 3.14159265358979323846 / 180);
    gs_arc(reference.dc.get(), 0, 0, 40, 40, 0, ex, ey);
    EXPECT_EQ(arcOnly.image, reference.image);
    EXPECT_NE(all.image, arcOnly.image);
    EXPECT_TRUE(nothing.blank());
}

} // namespace
