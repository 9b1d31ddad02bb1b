// Drawing on an image the way a device context draws: exact pixels of
// lines, arcs and shapes, raster modes, block transfers and text.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "platform/drawcontext.h"
#include "platform/drawcontext_state.h"

using namespace platform;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// A COLORREF holds red in its lowest byte, the reverse of an RGB32 image pixel, where the same red
// reads 0xFF0000.
constexpr COLORREF kRed = 0x0000FF;

// The image must be declared before dc, because members are built in order and dc is bound to the
// image. The fill in the constructor is needed too: a new QImage of a given size has undefined
// pixels.
struct Canvas {
    QImage image{80, 60, QImage::Format_RGB32};
    DrawContext dc{image};
    explicit Canvas(COLORREF background = kBlack) { dc.fillSolidRect(0, 0, 80, 60, background); }

    // Matches the exact colour only, so blended pixels are not found. Returning a set lets a test
    // compare two whole shapes, stray pixels included.
    std::set<std::pair<int, int>> pixelsOf(COLORREF c) const
    {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < dc.height(); ++y)
            for (int x = 0; x < dc.width(); ++x)
                if (dc.pixel(x, y) == c)
                    out.insert({x, y});
        return out;
    }
    int count(COLORREF c) const { return static_cast<int>(pixelsOf(c).size()); }
};

bool sameImage(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a == b;
}

} // namespace

TEST(DrawContext, ColoursConvertBetweenColorrefAndImage)
{
    Canvas c;
    c.dc.setPixel(3, 4, makeRgb(0x12, 0x34, 0x56));
    // The mask takes off the alpha byte that QImage::pixel returns. The COLORREF for the same
    // colour is 0x563412, so the two forms agree only after the red and blue bytes are exchanged.
    EXPECT_EQ(c.image.pixel(3, 4) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(c.dc.pixel(3, 4), makeRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(c.dc.pixel(-1, 0), kInvalidColor);
    // Columns run from 0 to 79, so 80 is the first one outside. Reading there gives a marker value
    // rather than a colour.
    EXPECT_EQ(c.dc.pixel(80, 0), kInvalidColor);
    c.dc.setPixel(500, 500, kRed);  // outside: ignored
}

TEST(DrawContext, LineLeavesOutItsEndPixel)
{
    Canvas c;
    c.dc.selectPen({0, 1, kRed});
    c.dc.moveTo(10, 10);
    c.dc.lineTo(20, 10);
    // Columns 10 to 19 are drawn. Column 20 is left to whatever line starts there next, although
    // the current position does move to it.
    EXPECT_EQ(c.count(kRed), 10);
    EXPECT_EQ(c.dc.pixel(10, 10), kRed);
    EXPECT_EQ(c.dc.pixel(19, 10), kRed);
    EXPECT_EQ(c.dc.pixel(20, 10), kBlack);
    EXPECT_EQ(c.dc.currentPosition(), (Point{20, 10}));

    Canvas diag;
    diag.dc.selectPen({0, 1, kRed});
    diag.dc.moveTo(5, 5);
    diag.dc.lineTo(15, 10);  // x-major: one pixel per column
    // The x difference of 10 is the larger one, so columns 5 to 14 get one pixel each and the 5
    // rows are shared out among them.
    EXPECT_EQ(diag.count(kRed), 10);
    EXPECT_EQ(diag.dc.pixel(5, 5), kRed);
    EXPECT_EQ(diag.dc.pixel(15, 10), kBlack);

    // A zero-length line draws nothing.
    Canvas dot;
    dot.dc.moveTo(5, 5);
    dot.dc.lineTo(5, 5);
    EXPECT_EQ(dot.count(kWhite), 0);
}

// Ends near the limits of int: the products of the pixel index and the
// minor difference pass 64 bits, yet the pixels over the surface are those
// of the exact line.
TEST(DrawContext, LinesFromTheLimitsOfIntTakeTheirExactPixels)
{
    // From Min to Max the difference is 2^32 - 1, which does not fit an int, so the line code has
    // to widen the coordinates before it subtracts.
    constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
    const struct {
        const char* name;
        int x0, y0, x1, y1;
        // For slope 3/4 the row is rounded to the nearest, and a half goes to the larger row: x =
        // 2 lies at 1.5 and gives (6 + 2) / 4 = 2, while x = 1 lies at 0.75 and gives 5 / 4 = 1.
        std::function<int(int)> y;  // the row of column x over the surface
    } cases[] = {
        {"Diagonal", Min, Min, Max, Max, [](int x) { return x; }},
        // Slope 3/4, through the origin: x from -2^31 to 2^31 - 4.
        {"ThreeQuarters", Min, -1610612736, Max - 3, 1610612733, [](int x) { return (3 * x + 2) / 4; }},
        {"Short", 0, 0, 80, 60, [](int x) { return (3 * x + 2) / 4; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        canvas.dc.selectPen({0, 1, kRed});
        canvas.dc.moveTo(c.x0, c.y0);
        canvas.dc.lineTo(c.x1, c.y1);
        std::set<std::pair<int, int>> expected;
        // The surface has 60 rows, so the diagonal leaves it after column 59. The 3/4 lines stay
        // on it to the last column, where (3 * 79 + 2) / 4 is row 59.
        for (int x = 0; x < canvas.dc.width(); ++x)
            if (c.y(x) < canvas.dc.height())
                expected.insert({x, c.y(x)});
        EXPECT_EQ(canvas.pixelsOf(kRed), expected);
    }
}

TEST(DrawContext, XorCornerKeepsItsPixelAndTwiceCancels)
{
    Canvas c;
    c.dc.setRasterMode(RasterMode::Xor);
    c.dc.selectPen({0, 1, kWhite});
    c.dc.moveTo(10, 10);
    c.dc.lineTo(30, 10);
    c.dc.lineTo(30, 25);
    // The first line stops at column 29, and the second one starts with the corner. If both wrote
    // it, the two Xor writes would cancel and leave it black.
    EXPECT_EQ(c.dc.pixel(30, 10), kWhite);  // the corner once
    // 20 pixels of the horizontal line, x = 10 to 29, and 15 of the vertical one, y = 10 to 24.
    EXPECT_EQ(c.count(kWhite), 35);
}

TEST(DrawContext, XorShapesDrawnTwiceLeaveTheSurfaceUnchanged)
{
    struct Case {
        const char* name;
        Pen pen;
        RasterMode mode;
    };
    // Both modes undo themselves with the same pen p on a surface value d: (d xor p) xor p is d,
    // and so is not(not(d xor p) xor p). This holds only if the second pass touches each pixel as
    // often as the first.
    const Case cases[] = {
        {"solid", {0, 1, kWhite}, RasterMode::Xor},
        {"dashed", {1, 1, kWhite}, RasterMode::Xor},
        {"dotted", {2, 1, 0x00FF00}, RasterMode::Xor},
        {"dash-dot-dot", {4, 1, kRed}, RasterMode::NotXor},
        {"wide", {0, 3, kWhite}, RasterMode::Xor},
        {"wide even", {0, 4, 0x00FFFF}, RasterMode::Xor},
        {"wide dashed", {1, 5, 0x00FF00}, RasterMode::NotXor},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(0x405060);
        // Stripes three pixels wide, every seven columns, give the shapes two surface colours to
        // combine with. Restoring a single background colour would therefore not pass.
        for (int x = 0; x < 80; x += 7)
            c.dc.fillSolidRect(x, 0, 3, 60, 0x102030);
        const QImage before = c.image.copy();
        c.dc.setRasterMode(k.mode);
        c.dc.selectPen(k.pen);
        // A brush whose first field is true paints no interior, so the closed shapes add only
        // their outlines.
        c.dc.selectBrush({true, 0});
        // Starting with moveTo matters: it puts both the position and the dash phase back, so the
        // second pass covers the same pixels. Without it a dashed line would start elsewhere in
        // its pattern and leave traces.
        auto drawAll = [&] {
            c.dc.moveTo(3, 4);
            c.dc.lineTo(70, 33);
            c.dc.lineTo(12, 55);
            c.dc.arc(10, 10, 60, 50, 60, 10, 10, 50);
            c.dc.ellipse(20, 5, 50, 30);
            c.dc.rectangle(5, 5, 40, 40);
            c.dc.polyline({{1, 1}, {40, 2}, {41, 40}, {2, 39}, {30, 10}});
            c.dc.polygon({{60, 5}, {75, 50}, {45, 50}});
        };
        drawAll();
        // Guards the last check, which drawing nothing at all would also satisfy.
        EXPECT_FALSE(sameImage(before, c.image));
        drawAll();
        EXPECT_TRUE(sameImage(before, c.image));
    }
}

TEST(DrawContext, WideSolidLineIsRoundAndSymmetric)
{
    Canvas c;
    c.dc.selectPen({1, 3, kRed});  // a wide dashed pen draws solid
    c.dc.moveTo(10, 20);
    c.dc.lineTo(30, 20);
    // Width 3 about row 20 takes rows 19 to 21. Unlike a thin line, the wide one also covers its
    // end point, so x = 30 is included.
    for (int x = 10; x <= 30; ++x)
        for (int dy = -1; dy <= 1; ++dy)
            EXPECT_EQ(c.dc.pixel(x, 20 + dy), kRed) << x << "," << 20 + dy;
    EXPECT_EQ(c.dc.pixel(20, 18), kBlack);
    EXPECT_EQ(c.dc.pixel(20, 22), kBlack);
    EXPECT_EQ(c.dc.pixel(32, 20), kBlack);

    Canvas even;
    even.dc.selectPen({0, 2, kRed});
    even.dc.moveTo(10, 20);
    even.dc.lineTo(30, 20);
    // An even width cannot be centred on the row. The extra row goes above, so width 2 about row
    // 20 takes rows 19 and 20.
    EXPECT_EQ(even.dc.pixel(20, 19), kRed);
    EXPECT_EQ(even.dc.pixel(20, 20), kRed);
    EXPECT_EQ(even.dc.pixel(20, 21), kBlack);
    EXPECT_EQ(even.dc.pixel(20, 18), kBlack);
}

TEST(DrawContext, PenStylesFollowTheirPatterns)
{
    // Runs of a 60-pixel horizontal line from x = 0.
    struct Case {
        int style;
        std::vector<int> onAt;
        std::vector<int> offAt;
        // The total number of pixels drawn, which catches errors at columns that onAt and offAt do
        // not sample.
        int drawn;
    };
    // Styles 1, 3 and 4 repeat every 24 pixels, style 2 every 6. Style 1 is 18 on and 6 off, so 60
    // pixels hold 0 to 17, 24 to 41 and 48 to 59. Style 4 is 9 on, then 3 off and 3 on twice, then
    // 3 off: 15 drawn in each full period and 9 in the last half. Style 5 draws nothing.
    const Case cases[] = {
        {1, {0, 17, 24, 41}, {18, 23, 42}, 18 + 18 + 12},
        {2, {0, 2, 6, 8}, {3, 5, 9}, 30},
        {3, {0, 8, 15, 17, 24}, {9, 14, 18, 23}, 9 + 3 + 9 + 3 + 9},
        {4, {0, 8, 12, 14, 18, 20, 24}, {9, 11, 15, 17, 21, 23}, 15 + 15 + 9},
        {5, {}, {0, 30}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        Canvas c;
        c.dc.selectPen({k.style, 1, kRed});
        c.dc.moveTo(0, 10);
        c.dc.lineTo(60, 10);
        for (int x : k.onAt)
            EXPECT_EQ(c.dc.pixel(x, 10), kRed) << x;
        for (int x : k.offAt)
            EXPECT_EQ(c.dc.pixel(x, 10), kBlack) << x;
        EXPECT_EQ(c.count(kRed), k.drawn);
    }
}

TEST(DrawContext, DashPatternRunsOnAcrossLineToAndRestartsAtMoveTo)
{
    Canvas a;
    a.dc.selectPen({1, 1, kRed});
    a.dc.moveTo(0, 5);
    // This line uses steps 0 to 19 of the pattern, so the next one begins at step 20, inside the
    // gap. Restarting for each lineTo would put a dash there.
    a.dc.lineTo(20, 5);
    a.dc.lineTo(40, 5);  // continues: gap at 18..23
    EXPECT_EQ(a.dc.pixel(21, 5), kBlack);
    EXPECT_EQ(a.dc.pixel(24, 5), kRed);

    Canvas b;
    b.dc.selectPen({1, 1, kRed});
    b.dc.moveTo(0, 5);
    b.dc.lineTo(20, 5);
    // The position is already (20, 5), yet the call still sets the pattern back. Column 21 becomes
    // step 1 of a dash instead of step 21 in the gap.
    b.dc.moveTo(20, 5);  // restarts with a dash
    b.dc.lineTo(40, 5);
    EXPECT_EQ(b.dc.pixel(21, 5), kRed);
}

TEST(DrawContext, ArcRunsCounterClockwiseAsSeen)
{
    // Box (10,10)-(51,51): centre (30,30), radius 20.
    // From the right radial to the top radial: the upper right quarter.
    Canvas c;
    c.dc.selectPen({0, 1, kRed});
    // The last two points only give directions from the centre and need not lie on the circle:
    // (60, 30) points right and (30, 0) points up, as y grows downwards. The box leaves out its
    // right column and bottom row, so the circle spans 10 to 50.
    c.dc.arc(10, 10, 51, 51, 60, 30, 30, 0);
    for (auto [x, y] : c.pixelsOf(kRed)) {
        // One pixel of slack past the centre lines allows for rounding where the arc starts and
        // ends.
        EXPECT_GE(x, 29);
        EXPECT_LE(y, 31);
    }
    EXPECT_EQ(c.dc.pixel(50, 30), kRed);
    EXPECT_EQ(c.dc.pixel(30, 10), kRed);
    // A quarter of radius 20 drawn one pixel thick takes about 20 times the root of 2, or 28
    // pixels, so a broken arc falls short.
    EXPECT_GT(c.count(kRed), 25);

    // Swapped radials: the other three quarters.
    Canvas d;
    d.dc.selectPen({0, 1, kRed});
    d.dc.arc(10, 10, 51, 51, 30, 0, 60, 30);
    EXPECT_EQ(d.dc.pixel(10, 30), kRed);
    EXPECT_EQ(d.dc.pixel(30, 50), kRed);
    // The middle of the quarter left out: 20 pixels at 45 degrees are about 14 each way, which
    // gives (30 + 14, 30 - 14).
    EXPECT_EQ(d.dc.pixel(44, 16), kBlack);

    // Equal radials: the whole ellipse, the same pixels as its outline.
    Canvas full;
    full.dc.selectPen({0, 1, kRed});
    full.dc.arc(10, 10, 51, 51, 1, 1, 1, 1);
    Canvas outline;
    outline.dc.selectPen({0, 1, kRed});
    outline.dc.selectBrush({true, 0});
    outline.dc.ellipse(10, 10, 51, 51);
    // The two calls must agree pixel for pixel, so a change to how either one places its points
    // has to be made for both.
    EXPECT_EQ(full.pixelsOf(kRed), outline.pixelsOf(kRed));
    EXPECT_EQ(full.dc.pixel(10, 30), kRed);
    EXPECT_EQ(full.dc.pixel(50, 30), kRed);
    EXPECT_EQ(full.dc.pixel(30, 10), kRed);
    EXPECT_EQ(full.dc.pixel(30, 50), kRed);
    EXPECT_EQ(full.dc.pixel(51, 30), kBlack);
}

TEST(DrawContext, ShapesOutlineWithPenAndFillWithBrush)
{
    Canvas c;
    c.dc.selectPen({0, 1, kRed});
    c.dc.selectBrush({false, kWhite});
    c.dc.rectangle(10, 10, 20, 16);  // right column and bottom row excluded
    EXPECT_EQ(c.dc.pixel(10, 10), kRed);
    EXPECT_EQ(c.dc.pixel(19, 15), kRed);
    EXPECT_EQ(c.dc.pixel(20, 15), kBlack);
    EXPECT_EQ(c.dc.pixel(19, 16), kBlack);
    EXPECT_EQ(c.dc.pixel(15, 13), kWhite);
    // The outline is 10 wide and 6 high: two full rows of 10, and two columns of 4 between them.
    // That leaves 8 by 4 for the brush.
    EXPECT_EQ(c.count(kRed), 2 * 10 + 2 * 4);
    EXPECT_EQ(c.count(kWhite), 8 * 4);

    Canvas hollow;
    hollow.dc.selectPen({0, 1, kRed});
    // The brush still carries a colour, but the hollow flag wins and the colour goes unused.
    hollow.dc.selectBrush({true, kWhite});
    hollow.dc.ellipse(10, 10, 30, 30);
    EXPECT_EQ(hollow.count(kWhite), 0);
    EXPECT_EQ(hollow.dc.pixel(20, 20), kBlack);

    Canvas noPen;
    noPen.dc.selectPen({5, 1, kRed});
    noPen.dc.selectBrush({false, kWhite});
    noPen.dc.rectangle(10, 10, 20, 16);  // one pixel smaller without a pen
    // With a pen the shape covers 10 by 6. Without one the fill loses a further column and row,
    // hence 9 by 5.
    EXPECT_EQ(noPen.count(kWhite), 9 * 5);
    EXPECT_EQ(noPen.count(kRed), 0);

    Canvas tri;
    tri.dc.selectPen({5, 1, 0});
    tri.dc.selectBrush({false, kWhite});
    tri.dc.polygon({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
    EXPECT_EQ(tri.count(kWhite), 100);  // top and left edges in, bottom and right out
    // A single point makes no polygon and an empty list no polyline. Both calls report that by
    // returning false.
    EXPECT_FALSE(tri.dc.polygon({{1, 1}}));
    EXPECT_FALSE(tri.dc.polyline({}));
}

TEST(DrawContext, BlockTransfers)
{
    Canvas src(kRed);
    src.dc.setPixel(0, 0, kWhite);
    Canvas dst;
    EXPECT_TRUE(dst.dc.bitBlt(5, 6, 10, 10, &src.dc, 0, 0, BlockOp::SourceCopy));
    EXPECT_EQ(dst.dc.pixel(5, 6), kWhite);
    EXPECT_EQ(dst.dc.pixel(14, 15), kRed);
    EXPECT_EQ(dst.dc.pixel(15, 15), kBlack);
    // The block has 100 pixels, and the one copied from the source's corner is white.
    EXPECT_EQ(dst.count(kRed), 99);

    // Pattern invert: black becomes the brush colour.
    Canvas inv;
    inv.dc.selectBrush({false, 0x123456});
    // No source is needed here, as the operation combines only brush and surface. The oversized
    // block is clipped to the 80 by 60 image.
    EXPECT_TRUE(inv.dc.bitBlt(0, 0, 1600, 1200, nullptr, 0, 0, BlockOp::PatternInvert));
    EXPECT_EQ(inv.count(0x123456), 80 * 60);
    // A source copy with no source context is refused through the return value.
    EXPECT_FALSE(inv.dc.bitBlt(0, 0, 10, 10, nullptr, 0, 0, BlockOp::SourceCopy));

    // Overlapping copy within one image.
    Canvas self;
    for (int x = 0; x < 10; ++x)
        self.dc.setPixel(x, 0, makeRgb(x, 0, 0));
    // Source and target overlap by eight columns. A plain copy from left to right would read
    // column 2 after overwriting it with column 0, and would repeat the first two values along the
    // row.
    self.dc.bitBlt(2, 0, 10, 1, &self.dc, 0, 0, BlockOp::SourceCopy);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(self.dc.pixel(x + 2, 0), makeRgb(x, 0, 0));
}

TEST(DrawContext, RasterModesCombineWithTheSurface)
{
    Canvas c(0x0F0F0F);
    c.dc.selectPen({0, 1, 0x00FF00});
    c.dc.setRasterMode(RasterMode::Xor);
    c.dc.moveTo(0, 0);
    // A line one pixel long, because its end is left out; it changes (0, 0) alone.
    c.dc.lineTo(1, 0);
    // Byte by byte: 0F xor 00 stays 0F, and 0F xor FF is F0. NotXor below gives the complement of
    // the same result, 0xF00FF0.
    EXPECT_EQ(c.dc.pixel(0, 0), 0x0FF00Fu);
    c.dc.setRasterMode(RasterMode::NotXor);
    c.dc.moveTo(0, 1);
    c.dc.lineTo(1, 1);
    EXPECT_EQ(c.dc.pixel(0, 1), 0xF00FF0u);
    // Fills and pixels ignore the raster mode.
    c.dc.fillSolidRect(0, 2, 1, 1, kRed);
    // NotXor is still selected at this point, so a fill that obeyed it would not give plain red.
    EXPECT_EQ(c.dc.pixel(0, 2), kRed);
    EXPECT_EQ(c.dc.setRasterMode(RasterMode::Copy), RasterMode::NotXor);
}

TEST(DrawContext, SelectionsReturnThePrevious)
{
    Canvas c;
    const Pen p{2, 1, kRed};
    // The setters used here return the value they replace, which lets a caller restore it later.
    // The first result is therefore the default: a solid black pen of width 1.
    EXPECT_EQ(c.dc.selectPen(p), (Pen{0, 1, 0}));
    EXPECT_EQ(c.dc.selectPen(Pen{}), p);
    const Brush b{true, 0};
    EXPECT_EQ(c.dc.selectBrush(b), (Brush{}));
    EXPECT_EQ(c.dc.brush(), b);
    Font f;
    f.face = "IPAMincho";
    f.height = -20;
    EXPECT_EQ(c.dc.selectFont(f), Font{});
    EXPECT_EQ(c.dc.font(), f);
    EXPECT_EQ(c.dc.setTextColor(kRed), kBlack);
    EXPECT_EQ(c.dc.moveTo(3, 4), (Point{0, 0}));
}

TEST(DrawContext, LinesFarOutsideAreClipped)
{
    Canvas c;
    c.dc.selectPen({0, 1, kRed});
    c.dc.moveTo(-2000000000, 30);
    // The ends are 4,000,000,000 apart, more than an int holds. The line must be cut to the
    // surface without walking its whole length, and still fill all 80 columns.
    c.dc.lineTo(2000000000, 30);
    EXPECT_EQ(c.count(kRed), 80);
    c.dc.selectPen({0, 3, kRed});
    c.dc.moveTo(-1000000, -1000000);
    c.dc.lineTo(1000000, 1000000);
    EXPECT_EQ(c.dc.pixel(40, 40), kRed);
    c.dc.selectPen({0, 1, kWhite});
    // The circle is centred near the origin with a radius of about 100,000, so the small image
    // lies deep inside it and its outline passes nowhere near.
    c.dc.arc(-100000, -100000, 100000, 100000, 1, 1, 1, 1);  // huge circle, off the image
    EXPECT_EQ(c.count(kWhite), 0);
}

TEST(DrawContext, FaceSubstitution)
{
    EXPECT_EQ(substituteFace("ＭＳ 明朝"), "IPAMincho");
    EXPECT_EQ(substituteFace("ＭＳ ゴシック"), "IPAGothic");
    // An IPA face asked for by its own name comes back unchanged.
    EXPECT_EQ(substituteFace("IPAPMincho"), "IPAPMincho");
    // An unknown or empty name falls back to IPAGothic, so the result always names a face.
    EXPECT_EQ(substituteFace("No Such Face 123"), "IPAGothic");
    EXPECT_EQ(substituteFace(""), "IPAGothic");
}

TEST(DrawContext, FontHeightSignRule)
{
    Canvas c;
    Font cell;
    cell.height = 32;
    cell.face = "IPAGothic";
    c.dc.selectFont(cell);
    const Point cellExtent = c.dc.textExtent("Ag");
    // A positive height is the whole cell, so the measured height must not exceed it. It may come
    // out up to two pixels smaller.
    EXPECT_LE(cellExtent.y, 32);
    EXPECT_GE(cellExtent.y, 30);

    Font character = cell;
    // A negative height measures the character alone. The cell adds room above or below it, so the
    // same number gives a taller line.
    character.height = -32;  // a 32-pixel character: the cell is larger
    c.dc.selectFont(character);
    EXPECT_GT(c.dc.textExtent("Ag").y, 32);
    EXPECT_GT(c.dc.textExtent("Agx").x, c.dc.textExtent("Ag").x);
    EXPECT_EQ(c.dc.textExtent("").x, 0);
}

TEST(DrawContext, TextDrawsInTextColourAndTurnsWithEscapement)
{
    Font f;
    f.height = 20;
    f.face = "IPAGothic";

    Canvas flat;
    flat.dc.selectFont(f);
    flat.dc.setTextColor(kRed);
    flat.dc.setBkMode(BackgroundMode::Transparent);
    flat.dc.textOut(10, 10, "ＭＭ");
    // Must come before the loop, which would pass without checking anything if no pixel were red.
    ASSERT_GT(flat.count(kRed), 20);
    for (auto [x, y] : flat.pixelsOf(kRed)) {
        // The point given to textOut is the top left corner of the cell, not the baseline, so a
        // 20-pixel font at y = 10 stays within rows 10 to 29.
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 30);
        EXPECT_GE(x, 10);
    }

    // 90 degrees: the text runs upwards from (40, 55).
    Canvas turned;
    // Escapement counts tenths of a degree. After a quarter turn the cell's 20-pixel height lies
    // along x, so text placed at (20, 55) takes columns 20 to 39 and climbs from row 55.
    f.escapement = 900;
    turned.dc.selectFont(f);
    turned.dc.setTextColor(kRed);
    turned.dc.setBkMode(BackgroundMode::Transparent);
    turned.dc.textOut(20, 55, "ＭＭ");
    ASSERT_GT(turned.count(kRed), 20);
    for (auto [x, y] : turned.pixelsOf(kRed)) {
        EXPECT_LE(y, 55);
        EXPECT_GE(x, 20);
        EXPECT_LT(x, 40);
    }

    // Opaque background fills the cell.
    Canvas opaque;
    f.escapement = 0;
    opaque.dc.selectFont(f);
    // The background mode is not set here, so this also shows that a new context starts out
    // opaque.
    opaque.dc.setBkColor(kWhite);
    opaque.dc.textOut(0, 0, "a");
    EXPECT_EQ(opaque.dc.pixel(0, 0), kWhite);
}

TEST(DrawContext, PlainAsciiInAFontOfOneAdvanceIsMeasuredByItsLength)
{
    Canvas c;
    // asciiCellAdvance gives the width of one character when a text can be measured by its length,
    // and 0 when it cannot. Callers must take 0 as a sign to shape the text, not as a width.
    const int advance = c.dc.asciiCellAdvance("G01X1.5");
    ASSERT_GT(advance, 0);
    for (const char* text : {" ", "G01X-12.500Y3.25F400", " X 0.000      ", "(~|_@{}`'\")"}) {
        EXPECT_EQ(c.dc.asciiCellAdvance(text), advance) << text;
        // For example, "G01X-12.500Y3.25F400" has 20 characters and must be exactly 20 advances
        // wide.
        EXPECT_EQ(advance * static_cast<int>(std::string(text).size()), c.dc.textExtent(text).x)
            << text;
    }
    // Other text, and fonts that are not of one advance or are turned, are
    // measured by shaping.
    EXPECT_EQ(c.dc.asciiCellAdvance("ＭＭ"), 0);
    // A tab is a single ASCII byte but does not fill one cell, so it rules out the short way.
    EXPECT_EQ(c.dc.asciiCellAdvance("a\tb"), 0);
    Font proportional;
    proportional.face = "IPAPGothic";
    c.dc.selectFont(proportional);
    EXPECT_EQ(c.dc.asciiCellAdvance("G01X1.5"), 0);
    Font turned;
    turned.escapement = 900;
    c.dc.selectFont(turned);
    EXPECT_EQ(c.dc.asciiCellAdvance("G01X1.5"), 0);

    // An opaque text fills its cell of that width.
    Canvas opaque;
    opaque.dc.setBkColor(kWhite);
    opaque.dc.setTextColor(kRed);
    opaque.dc.textOut(0, 0, "X 1  ");
    // Five characters, counting the two spaces at the end, fill columns 0 to 5 * advance - 1. The
    // next column must keep the old surface.
    EXPECT_EQ(opaque.dc.pixel(5 * advance - 1, 0), kWhite);
    EXPECT_EQ(opaque.dc.pixel(5 * advance, 0), kBlack);
}

// In every installed face, size and style, plain ASCII is measured as
// shaping it measures, and a text of spaces leaves the pixels a drawing
// of its glyphs leaves: only its background.
TEST(DrawContext, PlainAsciiIsMeasuredAndSpacesDrawnAsShaped)
{
    const std::string spaces(49, ' ');
    // "ffi fl" and "WAVAToj" hold letters that proportional fonts may join or move closer
    // together, where a sum of single advances would differ from the shaped width.
    const char* const texts[] = {"G01X-12.500Y3.25F400", " X 0.000      ", "(~|_@{}`'\")", "ffi fl WAVAToj",
                                 "N0010 G02 X1. Y-2. I0.5 J0.5", "  ", spaces.c_str()};
    for (const char* face : {"IPAGothic", "IPAMincho", "IPAPGothic", "IPAPMincho", ""})
        for (int height : {0, 9, 14, 18, 20, 33, -24})
            for (int style = 0; style < 4; ++style) {
                Font f;
                f.face = face;
                f.height = height;
                // The style number holds two switches: odd values are bold, 2 and 3 are italic, so
                // the four values cover each combination.
                f.weight = style % 2 == 1 ? 700 : 400;
                f.italic = style >= 2;
                QImage image(400, 60, QImage::Format_RGB32);
                image.fill(Qt::black);
                DrawContext dc(image);
                dc.selectFont(f);
                const QFont qf = makeQtFont(f);
                // Taking the metrics for the image makes them use its resolution, as the drawing
                // does.
                const QFontMetrics fm(qf, &image);
                for (const char* text : texts) {
                    const QString q = QString::fromUtf8(text);
                    EXPECT_EQ(dc.textExtent(text), (Point{fm.horizontalAdvance(q), fm.height()}))
                        << face << " " << height << " " << style << " '" << text << "'";
                }
                dc.setBkColor(kRed);
                dc.setTextColor(kWhite);
                dc.textOut(3, 5, spaces);
                QImage expected(400, 60, QImage::Format_RGB32);
                expected.fill(Qt::black);
                {
                    // The painter lives in a block of its own so that it has finished with the
                    // image before the comparison below.
                    QPainter p(&expected);
                    p.setRenderHint(QPainter::Antialiasing, false);
                    p.setRenderHint(QPainter::TextAntialiasing, false);
                    p.setFont(qf);
                    p.translate(3, 5);
                    p.fillRect(QRect(0, 0, fm.horizontalAdvance(QString::fromStdString(spaces)), fm.height()),
                               QColor(Qt::red));
                    p.setPen(Qt::white);
                    // drawText places the baseline, while textOut places the top of the cell; the
                    // ascent makes up the difference.
                    p.drawText(0, fm.ascent(), QString::fromStdString(spaces));
                }
                EXPECT_TRUE(sameImage(image, expected)) << face << " " << height << " " << style;
            }
}

TEST(DrawContext, FillingAWholeSharedImageLeavesTheOtherHolderAlone)
{
    QImage image(40, 30, QImage::Format_RGB32);
    // Unusual resolutions, so that a fill which swaps in a new pixel buffer and forgets to carry
    // them over is noticed at the end.
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(4000);
    DrawContext dc(image);
    dc.fillSolidRect(0, 0, 40, 30, kRed);
    const QImage shared = image;  // as a window shares the drawing surface
    // The rectangle reaches past every edge and so replaces all pixels. The context may drop the
    // old ones, but must not write to them while the other image still reads them.
    dc.fillSolidRect(-5, -5, 60, 60, kWhite);
    EXPECT_EQ(shared.pixel(39, 29) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(dc.pixel(0, 0), kWhite);
    EXPECT_EQ(dc.pixel(39, 29), kWhite);
    EXPECT_EQ(image.dotsPerMeterX(), 5000);
    EXPECT_EQ(image.dotsPerMeterY(), 4000);
    // A part of it is filled over the shared pixels.
    const QImage again = image;
    // Only a corner changes here, so the remaining pixels must be carried over when the context
    // parts from the shared buffer.
    dc.fillSolidRect(0, 0, 10, 10, kBlack);
    EXPECT_EQ(dc.pixel(0, 0), kBlack);
    EXPECT_EQ(dc.pixel(39, 29), kWhite);
    EXPECT_EQ(again.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(DrawContext, CopyingAWholePictureGivesItsPixelsToBothSides)
{
    QImage from(40, 30, QImage::Format_RGB32);
    QImage to(40, 30, QImage::Format_RGB32);
    DrawContext source(from);
    DrawContext target(to);
    source.fillSolidRect(0, 0, 40, 30, kRed);
    source.setPixel(3, 4, kBlack);
    target.fillSolidRect(0, 0, 40, 30, kWhite);
    // Lines still held back in a batch reach the picture before it is
    // handed over, on either side.
    source.beginBatch();
    source.selectPen(Pen{0, 1, kWhite});
    source.moveTo(0, 10);
    source.lineTo(40, 10);
    target.beginBatch();
    target.selectPen(Pen{0, 1, kBlack});
    target.moveTo(0, 20);
    target.lineTo(40, 20);
    // The block is larger than both pictures and starts at their corners, so it counts as a whole
    // copy.
    ASSERT_TRUE(target.bitBlt(0, 0, 1600, 1200, &source, 0, 0, BlockOp::SourceCopy));
    target.endBatch();
    source.endBatch();
    EXPECT_EQ(target.pixel(3, 4), kBlack);
    EXPECT_EQ(target.pixel(5, 10), kWhite);
    // The target's own line at row 20 was held back when the copy came. It has to be written
    // before the copy and so vanish under it; written afterwards, it would show black.
    EXPECT_EQ(target.pixel(5, 20), kRed);
    EXPECT_EQ(target.pixel(39, 29), kRed);
    // Drawing into either afterwards leaves the other as it was.
    target.setPixel(3, 4, kWhite);
    EXPECT_EQ(source.pixel(3, 4), kBlack);
    source.fillSolidRect(0, 0, 10, 10, kWhite);
    EXPECT_EQ(target.pixel(0, 0), kRed);
    // A copy of a part, or from a picture of another size, copies pixels.
    QImage small(20, 30, QImage::Format_RGB32);
    DrawContext other(small);
    other.fillSolidRect(0, 0, 20, 30, kBlack);
    ASSERT_TRUE(target.bitBlt(0, 0, 40, 30, &other, 0, 0, BlockOp::SourceCopy));
    EXPECT_EQ(target.pixel(19, 29), kBlack);
    // The source is only 20 columns wide, so the copy ends at column 19 although 40 were asked
    // for.
    EXPECT_EQ(target.pixel(20, 29), kRed);
    ASSERT_TRUE(target.bitBlt(1, 1, 40, 30, &source, 0, 0, BlockOp::SourceCopy));
    EXPECT_EQ(target.pixel(0, 0), kBlack);
    // The copy is shifted by one, so this pixel comes from the source's (0, 0), made white above.
    // The target's (0, 0) lies outside the block and stays black.
    EXPECT_EQ(target.pixel(1, 1), kWhite);
}

// A picture that takes whole pictures into pixels of its own, as the
// window takes the drawing surface at every redraw, by sharing and by a
// whole copy.
TEST(DrawContext, AWholePictureGoesIntoOwnPixelsOnlyWhereNoOneElseReadsThem)
{
    const std::function<void(DrawContext&, const DrawContext&)> takes[] = {
        [](DrawContext& to, const DrawContext& from) { to.share(from); },
        [](DrawContext& to, const DrawContext& from) {
            ASSERT_TRUE(to.bitBlt(0, 0, 1600, 1200, &from, 0, 0, BlockOp::SourceCopy));
        }};
    for (const auto& take : takes) {
        QImage from(40, 30, QImage::Format_RGB32);
        DrawContext source(from);
        source.fillSolidRect(0, 0, 40, 30, kRed);
        source.setPixel(3, 4, kBlack);
        QImage to(40, 30, QImage::Format_RGB32);
        DrawContext window(to);
        window.letBlanksGoWithoutPixels();
        window.letWholeCopiesFillOwnPixels();
        window.fillSolidRect(0, 0, 40, 30, kWhite);
        window.setPixel(0, 0, kBlack);
        // constBits does not detach the image as bits would, so this is the address of the buffer
        // in use. Finding it unchanged later proves that the picture was copied into it rather
        // than shared.
        const uchar* own = to.constBits();

        // Its own pixels take the picture, held-back lines included.
        source.beginBatch();
        source.selectPen(Pen{0, 1, kWhite});
        source.moveTo(0, 10);
        source.lineTo(40, 10);
        take(window, source);
        source.endBatch();
        EXPECT_EQ(to.constBits(), own);
        EXPECT_EQ(to, from);
        EXPECT_EQ(window.pixel(5, 10), kWhite);
        window.setPixel(3, 4, kWhite);
        // Each side is changed in a place the other can check, which shows that the two do not
        // share a buffer after the take.
        source.setPixel(0, 0, kWhite);
        EXPECT_EQ(source.pixel(3, 4), kBlack);
        EXPECT_EQ(window.pixel(0, 0), kRed);

        // Pixels another picture reads are left to it: the window shares.
        const QImage reader = to;
        // copy makes a separate buffer. A plain assignment would share the pixels under test and
        // change along with them.
        const QImage before = reader.copy();
        // The source and the window each changed one pixel since the last take, so writing into
        // the old buffer would alter what reader sees.
        take(window, source);
        EXPECT_EQ(reader, before);
        EXPECT_EQ(to, from);

        // A blank is taken as its colour.
        QImage none;
        DrawContext blank(none);
        blank.letBlanksGoWithoutPixels();
        // The context starts on an image with no size, so makeBlank supplies both the size and the
        // colour.
        blank.makeBlank(40, 30, kRed);
        take(window, blank);
        EXPECT_EQ(window.colourWithoutPixels(), kRed);
    }
    // A picture of another size is shared, size and all.
    QImage to(40, 30, QImage::Format_RGB32);
    DrawContext window(to);
    window.letWholeCopiesFillOwnPixels();
    window.fillSolidRect(0, 0, 40, 30, kWhite);
    QImage wide(50, 30, QImage::Format_RGB32);
    DrawContext large(wide);
    large.fillSolidRect(0, 0, 50, 30, kBlack);
    window.share(large);
    EXPECT_EQ(window.width(), 50);
    // Column 49 does not exist in the window's old 40-pixel picture, so its buffer cannot have
    // been filled in place.
    EXPECT_EQ(window.pixel(49, 29), kBlack);
}
