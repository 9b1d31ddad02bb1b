// A picture of one colour that holds no pixels: whatever draws on it or
// reads it gets the pixels a filled picture has, and only a context whose
// image is read through it alone leaves a picture without pixels.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>

#include "platform/drawcontext.h"

using namespace platform;

namespace {

constexpr COLORREF kGreen = 0x052300;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr int W = 64;
constexpr int H = 48;

// A context on an image of its own that lets its blanks go without pixels.
struct Picture {
    QImage image;
    DrawContext dc{image};
    Picture() { dc.letBlanksGoWithoutPixels(); }
};

// A picture left without pixels the way a redraw leaves the drawing
// surface: pixels shared with another picture, filled whole.
void makeBlankByFill(Picture& p, COLORREF colour)
{
    QImage other(W, H, QImage::Format_RGB32);
    other.fill(Qt::black);
    p.image = other;
    p.dc.fillSolidRect(0, 0, W, H, colour);
}

struct Operation {
    const char* name;
    std::function<void(DrawContext&)> apply;
};

class BlankPicture : public ::testing::TestWithParam<Operation> {};

TEST_P(BlankPicture, DrawsAndReadsAsAFilledPicture)
{
    Picture blank;
    makeBlankByFill(blank, kGreen);
    ASSERT_TRUE(blank.image.isNull());
    ASSERT_EQ(blank.dc.colourWithoutPixels(), kGreen);
    EXPECT_EQ(blank.dc.width(), W);
    EXPECT_EQ(blank.dc.height(), H);
    EXPECT_EQ(blank.dc.pixel(W - 1, H - 1), kGreen);
    EXPECT_EQ(blank.dc.pixel(W, 0), kInvalidColor);

    QImage plainImage(W, H, QImage::Format_RGB32);
    DrawContext plain(plainImage);
    plain.fillSolidRect(0, 0, W, H, kGreen);

    GetParam().apply(blank.dc);
    GetParam().apply(plain);
    EXPECT_EQ(blank.dc.image(), plain.image());
    EXPECT_EQ(blank.dc.colourWithoutPixels(), std::nullopt);
}

const Operation Operations[] = {
    {"Line", [](DrawContext& dc) { dc.selectPen(Pen{1, 1, kWhite}); dc.moveTo(2, 3); dc.lineTo(60, 40); }},
    {"BatchedLine", [](DrawContext& dc) {
         const DrawBatch batch(&dc);
         dc.selectPen(Pen{0, 1, kWhite});
         dc.moveTo(0, 10);
         dc.lineTo(63, 12);
     }},
    {"Arc", [](DrawContext& dc) { dc.selectPen(Pen{0, 2, kRed}); dc.arc(5, 5, 50, 40, 50, 20, 5, 20); }},
    {"PartFill", [](DrawContext& dc) { dc.fillSolidRect(10, 10, 20, 5, kRed); }},
    {"Pixel", [](DrawContext& dc) { dc.setPixel(7, 8, kWhite); }},
    {"Text", [](DrawContext& dc) { dc.setTextColor(kWhite); dc.textOut(3, 3, "A1"); }},
    {"Invert", [](DrawContext& dc) { dc.selectBrush(Brush{false, kWhite}); dc.bitBlt(4, 4, 20, 20, nullptr, 0, 0, BlockOp::PatternInvert); }},
    {"CopyWithin", [](DrawContext& dc) { dc.setPixel(1, 1, kRed); dc.bitBlt(10, 10, 30, 30, &dc, 0, 0, BlockOp::SourceCopy); }},
};

INSTANTIATE_TEST_SUITE_P(Operations, BlankPicture, ::testing::ValuesIn(Operations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlankPicture, OnlyAContextReadAloneLeavesAPictureWithoutPixels)
{
    // Its own pixels are filled where they are.
    Picture own;
    own.image = QImage(W, H, QImage::Format_RGB32);
    own.dc.fillSolidRect(0, 0, W, H, kGreen);
    EXPECT_FALSE(own.image.isNull());
    EXPECT_EQ(own.dc.colourWithoutPixels(), std::nullopt);
    // A context whose image others read keeps pixels in it.
    QImage shared(W, H, QImage::Format_RGB32);
    QImage readByOthers = shared;
    DrawContext plain(readByOthers);
    plain.fillSolidRect(0, 0, W, H, kGreen);
    EXPECT_EQ(plain.colourWithoutPixels(), std::nullopt);
    EXPECT_EQ(readByOthers.pixel(5, 5) & 0xFFFFFF, 0x002305u);
    // A new blank holds pixels only where it may go without.
    plain.makeBlank(30, 20, kRed);
    EXPECT_EQ(readByOthers.size(), QSize(30, 20));
    EXPECT_EQ(plain.pixel(29, 19), kRed);
    Picture fresh;
    fresh.dc.makeBlank(30, 20, kRed);
    EXPECT_TRUE(fresh.image.isNull());
    EXPECT_EQ(fresh.dc.pixel(29, 19), kRed);
}

TEST(BlankPicture, CopiesOfABlankAreFilledOrShareIt)
{
    Picture blank;
    makeBlankByFill(blank, kGreen);
    // A whole copy into a context that may go without pixels shares the
    // blank; drawing on either afterwards leaves the other as it was.
    Picture window;
    window.image = QImage(W, H, QImage::Format_RGB32);
    window.dc.fillSolidRect(0, 0, W, H, kWhite);
    ASSERT_TRUE(window.dc.bitBlt(0, 0, W, H, &blank.dc, 0, 0, BlockOp::SourceCopy));
    EXPECT_TRUE(window.image.isNull());
    EXPECT_EQ(window.dc.colourWithoutPixels(), kGreen);
    window.dc.setPixel(0, 0, kRed);
    EXPECT_EQ(blank.dc.colourWithoutPixels(), kGreen);
    EXPECT_EQ(window.dc.pixel(1, 0), kGreen);
    // Into one read by others, the copy is pixels of the colour, whole or
    // in part.
    QImage image(W, H, QImage::Format_RGB32);
    DrawContext plain(image);
    plain.fillSolidRect(0, 0, W, H, kWhite);
    ASSERT_TRUE(plain.bitBlt(5, 6, 10, 10, &blank.dc, 0, 0, BlockOp::SourceCopy));
    EXPECT_EQ(plain.pixel(5, 6), kGreen);
    EXPECT_EQ(plain.pixel(14, 15), kGreen);
    EXPECT_EQ(plain.pixel(15, 16), kWhite);
    plain.share(blank.dc);
    EXPECT_EQ(image.pixel(W - 1, H - 1) & 0xFFFFFF, 0x002305u);
    // A whole fill of the blank changes its colour and gives it no pixels.
    blank.dc.fillSolidRect(0, 0, W, H, kRed);
    EXPECT_TRUE(blank.image.isNull());
    EXPECT_EQ(blank.dc.pixel(3, 3), kRed);
}

} // namespace
