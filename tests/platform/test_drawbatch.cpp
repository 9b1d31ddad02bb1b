// The fast paths of drawing beside the exact ones. Lines held back in a
// batch and written band by band end on the same pixels as lines written
// at once: every raster mode and pen style, lines across band edges and
// past the surface, enough of them to keep the workers busy, with shapes,
// text and reads between them that the held lines must reach the image
// before. Shape coordinates round as std::lround rounds.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/drawcontext.h"
#include "platform/raster.h"
#include "test_param_name.h"

using namespace platform;

namespace {

// Height cuts the last band short; rows 63/64 and 127/128 are band edges.
constexpr int kWidth = 301;
constexpr int kHeight = 203;

struct BatchCase {
    const char* name;
    RasterMode mode;
    int lines;  // short lines spread over and past the surface
};

// A fixed stream of numbers, the same for both drawings.
class Numbers {
public:
    int next(int below)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((m_state >> 33) % static_cast<std::uint64_t>(below));
    }

private:
    std::uint64_t m_state = 12345;
};

COLORREF colourOf(int n)
{
    return makeRgb(40 * n % 256, 90 * n % 256, 150 * n % 256);
}

void drawScene(DrawContext& dc, const BatchCase& c)
{
    dc.setRasterMode(c.mode);
    Numbers numbers;
    for (int style = 0; style <= 4; ++style) {
        dc.selectPen(Pen{style, 1, colourOf(style + 1)});
        // Crossing lines through the band edges, over and off the surface;
        // in copy mode the later colour wins where they cross.
        dc.moveTo(-40, 60 + style);
        dc.lineTo(kWidth + 30, 70 - style);
        dc.lineTo(150, -25);
        dc.lineTo(10 + style, kHeight + 40);  // the dash phase runs on
        dc.moveTo(5, 63);
        dc.lineTo(290, 64);
        dc.moveTo(30 * style, 0);
        dc.lineTo(30 * style + 7, 128 + style);
        dc.moveTo(-100000, -70000);
        dc.lineTo(100000, 70000);
        // Ends at the limits of int: their differences do not fit one.
        dc.moveTo(40 + style, std::numeric_limits<int>::min() + 5);
        dc.lineTo(45 + style, std::numeric_limits<int>::max() - 5);
        // Chords, each starting the pattern afresh.
        const Point chords[] = {{20, 120}, {26, 126}, {33, 129}, {40, 127}, {47, 140}, {47, 141}};
        dc.segments(chords, 6);
        // Circles and point chains cross band and surface edges.
        dc.arc(60 + style * 20, 40, 140 + style * 20, 140, 0, 0, 0, 0);
        dc.arc(250, 150, 330, 230, 300, 150, 250, 200);
        dc.polyline({{100, 60}, {180, 66}, {120, 135}, {300, 200}, {310, 210}});

        // Each of these must find the lines above on the image.
        switch (style) {
        case 0: dc.fillSolidRect(100, 50, 40, 30, 0x203040); break;
        case 1: dc.textOut(70, 58, "Ag 12"); break;
        case 2: {
            const Pen thin = dc.selectPen(Pen{0, 3, 0x00FFFF});
            dc.moveTo(0, 100);
            dc.lineTo(kWidth, 110);
            dc.selectPen(thin);
            break;
        }
        case 3: dc.setPixel(120, 63, dc.pixel(121, 64) ^ 0xFFFFFF); break;
        default: dc.ellipse(200, 20, 260, 90); break;
        }
    }
    dc.selectPen(Pen{0, 1, 0});
    for (int i = 0; i < c.lines; ++i) {
        dc.selectPen(Pen{i % 5, 1, colourOf(i % 7)});
        const int x = numbers.next(kWidth + 60) - 30;
        const int y = numbers.next(kHeight + 60) - 30;
        dc.moveTo(x, y);
        dc.lineTo(x + numbers.next(41) - 20, y + numbers.next(81) - 40);
        if (i % 50 == 0)
            dc.arc(x, y, x + numbers.next(90) + 1, y + numbers.next(90) + 1, x, y, x + 5, y);
        // After a chunk has gone to the workers and the next one filled.
        if (i % 20000 == 19999)
            dc.textOut(x, y, "W");
    }
}

class DrawBatchTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(DrawBatchTest, WritesThePixelsOfLinesWrittenAtOnce)
{
    const BatchCase& c = GetParam();
    QImage direct(kWidth, kHeight, QImage::Format_RGB32);
    QImage batched(kWidth, kHeight, QImage::Format_RGB32);
    QImage copied(kWidth, kHeight, QImage::Format_RGB32);
    DrawContext directDc(direct);
    DrawContext batchedDc(batched);
    DrawContext copiedDc(copied);
    for (DrawContext* dc : {&directDc, &batchedDc, &copiedDc})
        dc->fillSolidRect(0, 0, kWidth, kHeight, 0x336699);
    const QImage blank = direct.copy();

    drawScene(directDc, c);

    batchedDc.beginBatch();
    batchedDc.beginBatch();  // batches nest
    drawScene(batchedDc, c);
    batchedDc.endBatch();
    // A block copied from a context in a batch carries its held lines.
    copiedDc.bitBlt(0, 0, kWidth, kHeight, &batchedDc, 0, 0, BlockOp::SourceCopy);
    batchedDc.endBatch();

    EXPECT_NE(direct, blank);
    EXPECT_EQ(batched, direct);
    EXPECT_EQ(copied, direct);
}

INSTANTIATE_TEST_SUITE_P(
    Batch, DrawBatchTest,
    ::testing::Values(BatchCase{"CopyFew", RasterMode::Copy, 300},
                      BatchCase{"XorFew", RasterMode::Xor, 300},
                      BatchCase{"NotXorFew", RasterMode::NotXor, 300},
                      BatchCase{"CopyMany", RasterMode::Copy, 40000},
                      BatchCase{"XorMany", RasterMode::Xor, 40000},
                      BatchCase{"NotXorMany", RasterMode::NotXor, 40000}),
    testparam::CaseName());

} // namespace

// A surface taller than the batch has bands for: its last band takes all
// the rows below, and the lines crossing into it and through it end where
// lines written at once do.
TEST(DrawBatch, WritesTheRowsBelowTheLastBandOfATallSurface)
{
    constexpr int width = 40;
    constexpr int height = 16384 + 700;
    QImage direct(width, height, QImage::Format_RGB32);
    QImage batched(width, height, QImage::Format_RGB32);
    DrawContext directDc(direct);
    DrawContext batchedDc(batched);
    const auto draw = [](DrawContext& dc) {
        Numbers numbers;
        dc.fillSolidRect(0, 0, width, height, 0x000000);
        for (int i = 0; i < 6000; ++i) {
            dc.selectPen(Pen{i % 5, 1, colourOf(i % 7)});
            // Lines near the last band's top, and long ones through it.
            const int y = i % 3 == 0 ? numbers.next(height + 200) - 100
                                     : 16384 - 300 + numbers.next(800);
            dc.moveTo(numbers.next(width + 20) - 10, y);
            dc.lineTo(numbers.next(width + 20) - 10, i % 3 == 0 ? height - y : y + 90);
        }
    };
    draw(directDc);
    batchedDc.beginBatch();
    draw(batchedDc);
    batchedDc.endBatch();
    EXPECT_EQ(batched, direct);
}

// Pieces drawn on several threads end as the same pieces drawn one after
// the other: the pixels in the pieces' order, the position where the last
// piece that moved left it (the final pieces only draw arcs), the pen the
// one selected before.
TEST(DrawBatch, DrawsPiecesAsIfOneAfterTheOther)
{
    const auto piece = [](int k, DrawContext& dc) {
        Numbers numbers;
        for (int skip = 0; skip < k; ++skip)
            numbers.next(2);
        if (k >= 10) {
            dc.selectPen(Pen{k % 5, 1, colourOf(k)});
            dc.arc(10 * k, 20, 10 * k + 60, 90, 0, 0, 0, 0);
            return;
        }
        for (int i = 0; i < 3000; ++i) {
            dc.selectPen(Pen{(k + i) % 5, 1, colourOf(k + i)});
            const int x = numbers.next(kWidth + 60) - 30;
            const int y = numbers.next(kHeight + 60) - 30;
            const Point chord[] = {{x, y}, {x + 7, y + 3}, {x + 9, y + 11}};
            dc.segments(chord, 3);
            dc.lineTo(x - 5, y + numbers.next(60));
        }
    };
    QImage direct(kWidth, kHeight, QImage::Format_RGB32);
    QImage pieces(kWidth, kHeight, QImage::Format_RGB32);
    DrawContext directDc(direct);
    DrawContext piecesDc(pieces);
    for (DrawContext* dc : {&directDc, &piecesDc}) {
        dc->fillSolidRect(0, 0, kWidth, kHeight, 0x000000);
        dc->selectPen(Pen{0, 2, 0x123456});
    }
    const Pen before = directDc.selectPen(Pen{0, 2, 0x123456});
    for (int k = 0; k < 13; ++k)
        piece(k, directDc);
    directDc.selectPen(before);
    piecesDc.beginBatch();
    piecesDc.drawPieces(13, piece);
    EXPECT_EQ(piecesDc.pen(), before);
    EXPECT_EQ(piecesDc.currentPosition(), directDc.currentPosition());
    piecesDc.endBatch();
    EXPECT_EQ(pieces, direct);
}

TEST(RoundCoordinate, RoundsAsLround)
{
    std::vector<double> values{0.0, -0.0, 0.49999999999999994, -0.49999999999999994,
                               4503599627370495.5, -4503599627370495.5, 4503599627370497.0,
                               2147483647.5, -2147483648.5, 1e15 + 0.5, 123456.49999999999};
    for (int quarter = -40; quarter <= 40; ++quarter) {
        const double v = quarter / 4.0;
        values.insert(values.end(), {v, std::nextafter(v, -HUGE_VAL), std::nextafter(v, HUGE_VAL)});
    }
    for (double v : values)
        EXPECT_EQ(platform::raster::roundCoordinate(v), std::lround(v)) << v;
}

// Arcs and circles of a few pixels, which a batch holds as one block of
// pixels each, end on the pixels of arcs drawn at once: boxes of every
// size up to past the block, either corner first, whole and partial, in
// every pen style, over band and surface edges, overlapping in many
// colours and crossed by lines, on one context and in pieces.
TEST(DrawBatch, SmallArcsEndOnThePixelsOfArcsDrawnAtOnce)
{
    const auto piece = [](int k, DrawContext& dc) {
        Numbers numbers;
        for (int skip = 0; skip < k; ++skip)
            numbers.next(2);
        for (int i = 0; i < 4000; ++i) {
            dc.selectPen(Pen{(k + i) % 6 == 5 ? 0 : (k + i) % 6, 1, colourOf(k * 31 + i)});
            const int w = numbers.next(11);
            const int h = i % 3 == 0 ? w : numbers.next(11);
            // Near the edges of the surface and of the bands now and then.
            int x = numbers.next(kWidth + 20) - 10;
            int y = numbers.next(kHeight + 20) - 10;
            if (i % 7 == 0)
                y = 60 + numbers.next(8);
            if (i % 11 == 0)
                x = i % 2 == 0 ? -numbers.next(6) : kWidth - numbers.next(6);
            const int rx = x + numbers.next(61) - 30;
            const int ry = y + numbers.next(61) - 30;
            const bool whole = i % 2 == 0;
            const int ex = whole ? rx : x + numbers.next(61) - 30;
            const int ey = whole ? ry : y + numbers.next(61) - 30;
            if (i % 4 == 1)
                dc.arc(x + w, y + h, x, y, rx, ry, ex, ey);
            else
                dc.arc(x, y, x + w, y + h, rx, ry, ex, ey);
            if (i % 5 == 0) {
                dc.moveTo(x - 3, y + 2);
                dc.lineTo(x + 6, y - 1);
            }
        }
    };
    QImage direct(kWidth, kHeight, QImage::Format_RGB32);
    QImage batched(kWidth, kHeight, QImage::Format_RGB32);
    QImage pieces(kWidth, kHeight, QImage::Format_RGB32);
    DrawContext directDc(direct);
    DrawContext batchedDc(batched);
    DrawContext piecesDc(pieces);
    for (DrawContext* dc : {&directDc, &batchedDc, &piecesDc})
        dc->fillSolidRect(0, 0, kWidth, kHeight, 0x000000);
    for (int k = 0; k < 6; ++k)
        piece(k, directDc);
    batchedDc.beginBatch();
    for (int k = 0; k < 6; ++k)
        piece(k, batchedDc);
    batchedDc.endBatch();
    piecesDc.beginBatch();
    piecesDc.drawPieces(6, piece);
    piecesDc.endBatch();
    EXPECT_EQ(batched, direct);
    EXPECT_EQ(pieces, direct);
}

namespace {

// The pixels a solid one-pixel pen draws of a small arc, as bits of the
// 8 x 8 block from its box's top left corner, from the exact points of its
// chords: each rounded as std::lround rounds, every one drawn, and the
// chords that leap more than a pixel walked as lines.
std::uint64_t exactSmallArc(int left, int top, int right, int bottom, Point start, Point end,
                            int width, int height)
{
    std::vector<raster::PointF> exact;
    raster::ellipsePoints(left, top, right, bottom, start, end, false, exact);
    const long boxLeft = std::min(left, right);
    const long boxTop = std::min(top, bottom);
    std::uint64_t bits = 0;
    const auto add = [&](long x, long y) {
        if (x >= 0 && x < width && y >= 0 && y < height && x - boxLeft < 8 && y - boxTop < 8)
            bits |= std::uint64_t{1} << ((y - boxTop) * 8 + (x - boxLeft));
    };
    static const std::vector<int> solid;
    for (std::size_t k = 0; k < exact.size(); ++k) {
        const long x = std::lround(exact[k].x);
        const long y = std::lround(exact[k].y);
        add(x, y);
        if (k > 0)
            raster::thinLine(std::lround(exact[k - 1].x), std::lround(exact[k - 1].y), x, y, width,
                             height, solid, 0, add);
    }
    return bits;
}

} // namespace

// Small arcs and whole circles of a solid thin pen, taken from the cache
// of whole circles drawn before where it holds them: the pixels of their
// exact chords, whatever circle of the same size and start direction came
// first. Circles over the whole surface and past its edges, radials near
// and far in every direction, many to each direction cell.
TEST(SmallArcPixels, AreThePixelsOfTheExactChordsWithOrWithoutTheCache)
{
    constexpr int width = 1600;
    constexpr int height = 1200;
    Numbers numbers;
    raster::SmallArcCache cache;
    for (int i = 0; i < 600000; ++i) {
        const int side = numbers.next(9);
        const int other = i % 5 == 0 ? numbers.next(9) : side;
        const int x = numbers.next(width + 20) - 12;
        const int y = numbers.next(height + 20) - 12;
        // Radials a few pixels to a few thousand away, in any direction.
        const double reach = i % 3 == 0 ? 2 + numbers.next(30) : 1 + numbers.next(4000);
        const double turn = numbers.next(1 << 20) * (2 * 3.14159265358979 / (1 << 20));
        const Point start{x + static_cast<int>(reach * std::cos(turn)),
                          y + static_cast<int>(reach * std::sin(turn))};
        const Point end = i % 7 == 0 ? Point{x + numbers.next(41) - 20, y + numbers.next(41) - 20}
                                     : start;
        const bool swapped = i % 4 == 1;
        const int left = swapped ? x + side : x;
        const int right = swapped ? x : x + side;
        const int top = swapped ? y + other : y;
        const int bottom = swapped ? y : y + other;
        const std::uint64_t exact = exactSmallArc(left, top, right, bottom, start, end, width, height);
        ASSERT_EQ(raster::smallArcPixels(left, top, right, bottom, start, end, width, height, &cache),
                  exact)
            << "box (" << left << ", " << top << ")-(" << right << ", " << bottom << ") radials ("
            << start.x << ", " << start.y << ") (" << end.x << ", " << end.y << ")";
        if (i % 16 == 0) {
            ASSERT_EQ(raster::smallArcPixels(left, top, right, bottom, start, end, width, height),
                      exact);
        }
    }
}

// Fills large enough to be split by rows over the threads cover their
// rectangle clipped to the image, and nothing else: rectangles over and
// past every edge, row counts that do not divide evenly, the whole image.
TEST(FillSolidRect, LargeFillsCoverTheirClippedRectangle)
{
    constexpr int width = 1000;
    constexpr int height = 901;
    const struct {
        int left, top, w, h;
    } rects[] = {{0, 0, width, height}, {-40, -3, 1100, 700}, {13, 250, 980, 651},
                 {500, -100, 800, 1300}, {1, 1, 600, 437}};
    for (const auto& r : rects) {
        QImage image(width, height, QImage::Format_RGB32);
        DrawContext dc(image);
        dc.fillSolidRect(0, 0, width, height, 0x102030);
        dc.fillSolidRect(r.left, r.top, r.w, r.h, 0x405060);
        const QImage& pixels = dc.image();
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const bool inside = x >= r.left && x < r.left + r.w && y >= r.top && y < r.top + r.h;
                ASSERT_EQ(row[x], raster::toRgb(inside ? 0x405060 : 0x102030))
                    << x << ", " << y << " of (" << r.left << ", " << r.top << ") " << r.w << " x "
                    << r.h;
            }
        }
    }
}
