// Chord ends of ellipses and arcs: a one-pixel pen takes their pixels from
// ellipsePixelPoints, which turns each end from the last, but each must be
// the pixel its angle gives, as ellipsePoints computes it. Boxes of every
// size from one pixel up, odd and even sides (whole and half centres),
// circles and ellipses, off the surface too; radials anywhere, on the
// axes, through the centre and equal (the whole ellipse).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster.h"

namespace {

using platform::Point;
using platform::raster::PointF;

struct Shape {
    int left, top, right, bottom;
    Point start, end;
    bool full;
};

std::string describe(const Shape& s)
{
    return "box (" + std::to_string(s.left) + ", " + std::to_string(s.top) + ")-(" +
           std::to_string(s.right) + ", " + std::to_string(s.bottom) + ") radials (" +
           std::to_string(s.start.x) + ", " + std::to_string(s.start.y) + ") (" +
           std::to_string(s.end.x) + ", " + std::to_string(s.end.y) + ")" +
           (s.full ? " full" : "");
}

void expectPixelsOfExactPoints(const Shape& s)
{
    std::vector<PointF> exact;
    std::vector<PointF> pixels;
    platform::raster::ellipsePoints(s.left, s.top, s.right, s.bottom, s.start, s.end, s.full,
                                    exact);
    platform::raster::ellipsePixelPoints(s.left, s.top, s.right, s.bottom, s.start, s.end,
                                         s.full, pixels);
    ASSERT_EQ(pixels.size(), exact.size()) << describe(s);
    for (std::size_t k = 0; k < exact.size(); ++k) {
        ASSERT_EQ(pixels[k].x, static_cast<double>(std::lround(exact[k].x)))
            << describe(s) << " point " << k << " x " << exact[k].x;
        ASSERT_EQ(pixels[k].y, static_cast<double>(std::lround(exact[k].y)))
            << describe(s) << " point " << k << " y " << exact[k].y;
    }
}

TEST(EllipsePixelPoints, AreThePixelsOfTheExactPoints)
{
    std::mt19937_64 random(15);
    std::uniform_int_distribution<int> place(-2000, 3000);
    std::uniform_int_distribution<int> offset(-400, 400);
    const int sides[] = {0,  1,  2,  3,  4,   5,   6,   7,    8,    10,
                         11, 16, 25, 50, 99, 100, 257, 1000, 4001, 60000};
    for (int side : sides) {
        for (int k = 0; k < 120; ++k) {
            const int left = place(random);
            const int top = place(random);
            // Circles, ellipses and boxes given the wrong way round.
            const int other = k % 3 == 0 ? side : (k % 3 == 1 ? side / 2 + k % 7 : side * 2 + 1);
            Shape s{left, top, left + side, top + other, {}, {}, k % 11 == 0};
            if (k % 13 == 0)
                std::swap(s.left, s.right);
            const int cx = (s.left + s.right) / 2;
            const int cy = (s.top + s.bottom) / 2;
            switch (k % 6) {
            case 0:  // equal radials: the whole ellipse
                s.start = s.end = {s.right, cy};
                break;
            case 5:
                s.start = {cx + offset(random), cy + offset(random)};
                s.end = s.start;
                break;
            case 1:  // on the axes
                s.start = {cx, s.top - 5};
                s.end = {s.left - 5, cy};
                break;
            case 2:  // through the centre
                s.start = {cx, cy};
                s.end = {cx + offset(random), cy + offset(random)};
                break;
            default:
                s.start = {cx + offset(random), cy + offset(random)};
                s.end = {cx + offset(random), cy + offset(random)};
                break;
            }
            expectPixelsOfExactPoints(s);
        }
    }
}

} // namespace
