// Dimension texts: value formats, NC number texts, font sizes, angle
// folding, the small geometric decisions and the text drawer.
#include <QImage>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"

namespace {

TEST(DimTextFormat, SetStrFormatsValueKinds)
{
    struct Case {
        double v;
        int kind, prec1, prec2;
        const char* text;
    };
    const Case cases[] = {
        {-2.5, 3, 2, 0, "R2.5"},      // radius: absolute value, trailing zero gone
        {0.0, 1, 3, 0, "0"},          // all zeros and the point go
        {7, 0, 0, 0, "7"},            // whole number
        {12.3461, 1, 2, 0, "12.35"},  // remainder 0.0061 rounds up
        {12.3459, 1, 2, 0, "12.34"},  // remainder 0.0059 does not
        {10.0, 1, 2, 0, "10"},        // zeros before the point stay
        {12.3, 1, 3, 0, "12.3"},
        {5.0, 3, 3, 0, "R5"},
        {6.07, 4, 1, 0, "φ6.1"},
        {-2.5, -1, 2, 0, "-2.5"},     // signed value keeps its sign
        {-2.5, 1, 2, 0, "2.5"},
        {12.3461, 2, 2, 1, "12.3"},   // kind 2 uses the second precision
        {12.3461, 2, 1, 2, "12.35"},
        {100.0, 0, 3, 3, "100"},
        {7.9, 0, 2, 2, "7"},          // kind 0: cut, no rounding
        {-7.0, 0, 0, 0, "-7"},
        {12.7, 1, 0, 0, "12"},        // precision 0 has no bias
        {1.23456, 5, 0, 0, "1.2345"}, // other kinds keep kind - 1 digits
        {12.5, -3, 2, 2, "12"},
    };
    for (const Case& c : cases) {
        std::string out = "old";
        EXPECT_EQ(dm_SetStr(c.v, c.kind, c.prec1, c.prec2, &out), 0);
        EXPECT_EQ(out, c.text) << c.v << " kind " << c.kind << " prec " << c.prec1 << "/" << c.prec2;
    }
}

TEST(DimTextFormat, NcNumberTexts)
{
    struct Case {
        const char* in;
        int mode;
        const char* out;
    };
    const Case cases[] = {
        {"12.3000", 0, "12.3"},
        {"12.0000", 0, "12."},
        {"0.0000", 0, "0."},
        {"-0.5000", 0, "-0.5"},
        {"12.0000", 1, "12.0"},
        {"12.3400", 1, "12.34"},
        {"0.0000", 1, "0.0"},
        {"150.0000", 1, "150.0"},
        {"1.2500", 1, "1.25"},
        {"1500", 0, "1500"},  // no decimal point: nothing to trim
        {"1500", 1, "1500"},
        {"0.2900", 100, "29"},
        {"1.0010", 1000, "1001"},
        {"-0.2900", 100, "-29"},
        {"12.3456", 100, "1234"},
        {"abc", 100, "0"},
        {"1e20", 1000, "2147483647"},
        {"1e-400", 1000, "0"},  // too small for a double: reads as 0
        {"inf", 100, "0"},
        {"", 100, ""},
        {"", 1, ""},
        {"12.3000", 7, "12.3000"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(ncw_SetStr(&text, c.mode), 0);
        EXPECT_EQ(text, c.out) << "'" << c.in << "' mode " << c.mode;
    }
}

TEST(DimTextFormat, FontSizeRule)
{
    struct Case {
        int size;
        double scale;
        int pixels;
    };
    const Case cases[] = {
        {2, 3.0, -1}, {3, 2.5, 9},    {20, 10.0, 105}, {6, 1.0, -1},    {7, 1.0, 9},
        {8, 1.0, 9},  {9, 1.0, 9},    {10, 1.0, 10},   {104, 1.0, 104}, {105, 1.0, 105},
        {0, 10.0, -1}, {-5, 10.0, -1}, {3, 3.3, 9},    {1000000, 3999.0, 105},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dm_getTextFontSize(c.size, c.scale), c.pixels) << c.size << " x " << c.scale;
}

TEST(DimTextFormat, TextAngleFolding)
{
    const double cases[][2] = {{90, 90},  {100, -80}, {-100, 80},   {300, 120},
                               {0, 0},    {-90, 90},  {89.5, 89.5}, {-89.5, -89.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(dm_SetTextAngle(c[0]), c[1]) << c[0];
}

TEST(DimTextGeometry, RangeTest)
{
    struct Case {
        int a, b, c, d, v, result;
    };
    const Case cases[] = {
        {5, 1, 5, 10, 20, 1},  // a equals c, v outside
        {4, 10, 5, 1, 3, 1},   // between, bounds in either order
        {4, 1, 5, 10, 5, 1},
        {4, 1, 5, 10, 1, 0},   // bounds themselves are outside
        {4, 1, 5, 10, 10, 0},
        {4, 1, 5, 10, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dm_DimChk(c.a, c.b, c.c, c.d, 99, c.v), c.result)
            << c.a << " " << c.b << " " << c.c << " " << c.d << " " << c.v;
}

TEST(DimTextGeometry, ReadLineFinder)
{
    struct Case {
        double len, a, x1, y1, x2, y2, result;
    };
    const Case cases[] = {
        {10, 0, 5, 0, 20, 0, 5},       // first candidate in direction and near
        {5, 0, 5, 0, 100, 100, 0},     // exactly at len: not taken
        {10, 360, 5, 0, 0, 0, 5},      // 360 folds to 0
        {10, 270, 0, -4, 9, 9, 4},     // 270 folds to -90
        {10, 90, 5, 0, 0, 7, 7},       // first in another direction
        {10, 0, 20, 0, 3, 0, 3},       // first too far, second taken
        {10, 0.02, 5, 0, 8, 0, 0},     // 0.02 degrees off is another direction
        {10, 45, 3, 3, 6, 6, 4.2426405},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(dm_chkReadline81(0, 0, 0, c.len, c.a, c.x1, c.y1, c.x2, c.y2), c.result, 1e-5)
            << "len " << c.len << " a " << c.a;
    // A start point other than the origin.
    EXPECT_NEAR(dm_chkReadline81(0, 10, 10, 10, 180, 4, 10, 20, 10), 6.0, 1e-6);
}

class DimTextMapped : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs_SetMDIgScale(8.0);
        gs_Setgpram(100, 1000);
    }
    void TearDown() override
    {
        gs_SetMDIgScale(10.0);
        gs_Setgpram(0, 0);
    }
};

TEST_F(DimTextMapped, BaseLineSide)
{
    // Pixel (180, 920) is world (10, 10).
    EXPECT_EQ(gs_DimBaseLineChk(0, 0, 20, 20, 180, 920), 1);  // equally far
    EXPECT_EQ(gs_DimBaseLineChk(0, 0, 30, 30, 180, 920), 0);
    EXPECT_EQ(gs_DimBaseLineChk(30, 30, 0, 0, 180, 920), 1);
    EXPECT_EQ(gs_DimBaseLineChk(0, 0, 12, 10, 180, 920), 1);
}

TEST_F(DimTextMapped, AngleDimensionArc)
{
    struct Case {
        double clickX, clickY;  // world
        double ax, ay, bx, by, c2x, c2y, dx, dy;
        double sa, ea;
    };
    // Vertex at the origin, first line along x, second along y.
    const Case cases[] = {
        {-5, 5, -10, 0, 10, 0, 0, -10, 0, 10, 90, 180},
        {5, -5, -10, 0, 10, 0, 0, -10, 0, 10, 270, 0},
        {5, 5, -10, 0, 10, 0, 0, -10, 0, 10, 0, 90},
        {-5, -5, -10, 0, 10, 0, 0, -10, 0, 10, 180, 270},
        // The vertex is an end of both lines: the picked directions hold.
        {-5, -5, 0, 0, 10, 0, 0, 0, 0, 10, 0, 90},
        // The vertex lies outside both segments: each line points one way.
        {-5, -5, 2, 0, 10, 0, 0, 3, 0, 10, 0, 90},
    };
    for (const Case& c : cases) {
        const int px = 100 + static_cast<int>(c.clickX * 8);
        const int py = 1000 - static_cast<int>(c.clickY * 8);
        double sa = -1, ea = -1;
        EXPECT_EQ(dm_AngleSetAng(0, 0, 10, 0, 0, 10, px, py, &sa, &ea, c.ax, c.ay, c.bx, c.by,
                                 c.c2x, c.c2y, c.dx, c.dy),
                  1);
        EXPECT_NEAR(sa, c.sa, 1e-9) << "click " << c.clickX << "," << c.clickY;
        EXPECT_NEAR(ea, c.ea, 1e-9) << "click " << c.clickX << "," << c.clickY;
    }
}

// The text drawer on a drawing surface, with a measurer that gives 8
// pixels per byte and the font height, and records the fonts it saw.
class DimTextDraw : public DimTextMapped {
protected:
    void SetUp() override
    {
        DimTextMapped::SetUp();
        image = QImage(1600, 1200, QImage::Format_RGB32);
        image.fill(Qt::black);
        dc = std::make_unique<platform::DrawContext>(image);
        dm_SetTextSize(0, 0);
        dm_SetTextMeasurer([this](const platform::DrawContext& d, const std::string& text) {
            fonts.push_back(d.font());
            return platform::Point{8 * static_cast<int>(text.size()), d.font().height};
        });
    }
    void TearDown() override
    {
        dm_SetTextMeasurer({});
        dm_SetTextSize(0, 0);
        DimTextMapped::TearDown();
    }

    bool blank() const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                    return false;
        return true;
    }

    QImage image;
    std::unique_ptr<platform::DrawContext> dc;
    std::vector<platform::Font> fonts;
    const std::string face = "ＭＳ 明朝";
    static constexpr COLORREF textColour = 0x0000FF;
    static constexpr COLORREF backColour = 0x000000;
};

TEST_F(DimTextDraw, TooSmallDrawsNothing)
{
    EXPECT_EQ(dm_Text(dc.get(), "12.5", 500, 600, 2, 0, textColour, backColour, face, 3.0, 11), 0);
    EXPECT_TRUE(fonts.empty());
    EXPECT_EQ(dm_TextSize_x(), 0);
    EXPECT_TRUE(blank());
}

TEST_F(DimTextDraw, PlacementAndFontByKind)
{
    // Scale 8, origin (100, 1000); the point (500, 600) is world (50, 50);
    // size 4 gives a 32-pixel font and "ABCDE" is 40 pixels wide.
    struct Case {
        int kind, esc;
        int height, fontEsc;
        int x, y;  // where the text is written
    };
    const Case cases[] = {
        {0, 0, 32, 0, 500, 560},       // left end at the point, 1 mm above
        {51, 0, 32, 0, 500, 560},
        {93, 0, 32, 0, 500, 560},
        {11, 0, 32, 0, 480, 560},      // centred
        {411, 0, 32, 0, 480, 560},
        {0, 900, 32, 900, 460, 600},   // turned about the point by 90
        {11, 905, 32, 905, 460, 620},  // turned by whole degrees only
        {13, 0, 32, 0, 500, 584},      // serial: half the font above
        {13, 901, 32, 901, 484, 600},
        {13, 902, 32, -898, 516, 560}, // upside down: from the other end
        {13, 1800, 32, 0, 460, 584},
        {131, -900, 32, 900, 484, 640},
        {99, 900, 20, 900, 500, 580},  // fixed size, not turned
        {199, 0, 14, 0, 500, 600},
        {500, 900, 32, 900, 500, 600}, // any other kind: exactly at the point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " esc " + std::to_string(c.esc));
        image.fill(Qt::black);
        fonts.clear();
        ASSERT_EQ(dm_Text(dc.get(), "ABCDE", 500, 600, 4, c.esc, textColour, backColour, face,
                          8.0, c.kind),
                  1);
        ASSERT_EQ(fonts.size(), 1u);
        const platform::Font used = fonts[0];
        EXPECT_EQ(used.height, c.height);
        EXPECT_EQ(used.escapement, c.fontEsc);
        EXPECT_EQ(used.weight, 400);
        EXPECT_EQ(used.face, face);
        EXPECT_EQ(dm_TextSize_x(), 40);
        EXPECT_EQ(dm_TextSize_y(), c.height);
        EXPECT_FALSE(blank());

        QImage expected(1600, 1200, QImage::Format_RGB32);
        expected.fill(Qt::black);
        platform::DrawContext ref(expected);
        ref.selectFont(used);
        ref.setBkColor(backColour);
        ref.setTextColor(textColour);
        ref.textOut(c.x, c.y, "ABCDE");
        EXPECT_TRUE(image == expected);
    }
}

TEST_F(DimTextDraw, RestoresTheSelectedFont)
{
    platform::Font mine;
    mine.height = 17;
    mine.face = "IPAGothic";
    dc->selectFont(mine);
    dm_Text(dc.get(), "1", 500, 600, 4, 0, textColour, backColour, face, 8.0, 11);
    EXPECT_EQ(dc->font(), mine);
}

TEST_F(DimTextDraw, BalloonAroundTheLastText)
{
    const COLORREF green = 0x00FF00;
    dc->selectPen(platform::Pen{0, 1, green});
    dm_SetTextSize(100, 20);
    // hw = (100 - 10) / 2 = 45, m = 15, top = 600 - 35 = 565, r = 17.
    EXPECT_EQ(dm_TextModifier(dc.get(), 800, 600, 52, 10.0), 0);
    int left = 1600, right = -1, top = 1200, bottom = -1;
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) {
                ASSERT_EQ(dc->pixel(x, y), green);
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(dc->pixel(800, 565), green);
    EXPECT_EQ(dc->pixel(800, 600), green);
    EXPECT_EQ(dc->pixel(756, 565), green);
    EXPECT_EQ(top, 565);
    EXPECT_NEAR(bottom, 600, 1);
    EXPECT_NEAR(left, 800 - 45 - 17, 1);
    EXPECT_NEAR(right, 800 + 45 + 17, 1);
    // Inside the outline stays empty.
    EXPECT_EQ(dc->pixel(800, 582), 0u);

    image.fill(Qt::black);
    for (int kind : {0, 51, 53, 54})
        dm_TextModifier(dc.get(), 800, 600, kind, 10.0);
    EXPECT_TRUE(blank());
}

TEST_F(DimTextDraw, BalloonKindDrawsOutlineAboveTheText)
{
    const COLORREF green = 0x00FF00;
    dc->selectPen(platform::Pen{0, 1, green});
    ASSERT_EQ(dm_Text(dc.get(), "ABCDE", 500, 600, 4, 0, textColour, backColour, face, 8.0, 52), 1);
    // Extent (40, 32): m = 12, the outline's top at 600 - 12 - 32.
    EXPECT_EQ(dc->pixel(500, 556), green);
    EXPECT_EQ(dc->pixel(500, 600), green);
}

} // namespace
