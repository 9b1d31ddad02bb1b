#pragma once
// Pixel-exact rasterising for DrawContext: thin lines that leave out their
// end pixel, wide lines with round ends, elliptic arcs as short chords and
// scan-line fills. Every shape is gathered as row spans first and then
// written once per pixel, so an XOR shape drawn twice cancels exactly.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/drawcontext.h"

namespace platform::raster {

// The pixels of an RGB32 image, rows of 32-bit 0xAARRGGBB values.
struct Surface {
    std::uint32_t* bits = nullptr;
    long stride = 0;  // in pixels
    int width = 0;
    int height = 0;
    std::uint32_t* row(int y) const { return bits + static_cast<long>(y) * stride; }
};

// 0x00BBGGRR to the image's 0xFFRRGGBB and back.
constexpr std::uint32_t toRgb(COLORREF c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF fromRgb(std::uint32_t p)
{
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

// std::lround for a shape's coordinates, which lie well inside the range
// of long, without a library call: v - trunc(v) is exact.
inline long roundCoordinate(double v)
{
    const long whole = static_cast<long>(v);
    const double rest = v - static_cast<double>(whole);
    return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

// The pixels a thin segment takes, its end left out: how far it moves
// the dash phase.
inline long segmentLength(long x0, long y0, long x1, long y1)
{
    return std::max(std::labs(x1 - x0), std::labs(y1 - y0));
}

inline void plot(std::uint32_t& dst, std::uint32_t rgb, RasterMode mode)
{
    switch (mode) {
    case RasterMode::Copy: dst = rgb; break;
    case RasterMode::Xor: dst = (dst ^ rgb) | 0xFF000000u; break;
    case RasterMode::NotXor: dst = ~(dst ^ rgb) | 0xFF000000u; break;
    }
}

// Spans of pixels per row, clipped to the surface, merged before use so
// that overlapping pieces of one shape touch each pixel once.
class SpanSet {
public:
    void reset(int width, int height);
    void add(int y, long x0, long x1);
    void addPixel(long x, long y)
    {
        if (y >= 0 && y < m_height)
            add(static_cast<int>(y), x, x);
    }
    // Removes from this set every pixel of other.
    void subtract(SpanSet& other);
    void apply(const Surface& s, std::uint32_t rgb, RasterMode mode);
    void clear();

private:
    void normalise();

    int m_width = 0;
    int m_height = 0;
    bool m_normal = true;
    std::vector<std::vector<std::pair<int, int>>> m_rows;
    std::vector<int> m_touched;
};

// The on/off pattern of a styled one-pixel pen (pixels), empty for solid.
const std::vector<int>& dashPattern(int style);
bool dashOn(const std::vector<int>& pattern, long index);

// The dash pattern walked pixel by pixel from an index: on() is
// dashOn(pattern, index), next() steps the index on by one.
class DashRun {
public:
    DashRun(const std::vector<int>& pattern, long index) : m_pattern(pattern)
    {
        if (!pattern.empty())
            start(index);
    }
    bool on() const { return m_run % 2 == 0; }
    void next()
    {
        if (m_pattern.empty() || --m_left > 0)
            return;
        m_run = m_run + 1 == m_pattern.size() ? 0 : m_run + 1;
        m_left = m_pattern[m_run];
    }

private:
    void start(long index);

    const std::vector<int>& m_pattern;
    std::size_t m_run = 0;  // the run the index is in; even runs are on
    long m_left = 0;        // pixels of that run from the index on
};

// The pixels of a one-pixel line from (x0, y0) towards (x1, y1), the end
// pixel left out; pixel i of the line is drawn when the dash pattern is on
// at phase + i. Calls put(x, y) for each pixel inside width x height.
template <class Put>
void thinLine(long x0, long y0, long x1, long y1, int width, int height,
              const std::vector<int>& pattern, long phase, const Put& put);

// The pixels within radius r of the segment (ax, ay)-(bx, by): a wide
// line with round ends. Calls span(y, x0, x1) for each row inside height.
template <class Span>
void capsule(double ax, double ay, double bx, double by, double r, int height, Span span);

struct PointF {
    double x = 0;
    double y = 0;
};

// Points along the ellipse in the box (right and bottom excluded, as a
// device context takes it) from the radial through start counter-clockwise
// as seen to the radial through end; the whole ellipse, closed, when both
// radials point the same way or full is set. The points replace those in
// out.
void ellipsePoints(int left, int top, int right, int bottom, Point start, Point end, bool full,
                   std::vector<PointF>& out);
// The same points rounded to their nearest pixels, as std::lround rounds
// them: all a one-pixel pen takes from them. Faster, for it turns each
// point from the last instead of taking the sine and cosine of its angle.
void ellipsePixelPoints(int left, int top, int right, int bottom, Point start, Point end,
                        bool full, std::vector<PointF>& out);

// The pixels of whole small circles drawn before, by size and by the
// direction of the start radial: its octant and the tangent of its angle
// in the octant in cells of 1 / CellsPerOctant. A circle whose ends all
// lie far enough from a half to round alike from every direction in its
// cell stands for the cell.
struct SmallArcCache {
    static constexpr int CellsPerOctant = 512;
    static constexpr int LargestSurface = 1 << 20;
    static constexpr int Bits = 14;
    struct Entry {
        // side << 24 | dx < 0 << 23 | dy < 0 << 22 | steep << 21 | cell
        std::uint32_t key = 0xFFFFFFFF;
        bool exact = false;  // whether the bits stand for the cell
        std::uint64_t bits = 0;
    };
    std::array<Entry, std::size_t{1} << Bits> entries;
};

// What a solid one-pixel pen draws of the arc (or whole ellipse, for equal
// radials) in a box of at most 8 x 8 pixels: the pixels of the points
// ellipsePixelPoints gives and of the chords between them, the end pixel
// included, as bits (bit 8 row + column) of the 8 x 8 block from the box's
// top left corner; pixels off a surface of width x height are left out.
// Whole circles are taken from the cache, where given, when it holds them.
std::uint64_t smallArcPixels(int left, int top, int right, int bottom, Point start, Point end,
                             int width, int height, SmallArcCache* cache = nullptr);

// Pixels inside the ellipse of the box (right and bottom excluded).
void fillEllipse(int left, int top, int right, int bottom, SpanSet& out, int height);

// Pixels inside the polygon, alternate (even-odd) rule, top and left edges
// included, bottom and right excluded.
void fillPolygon(const std::vector<Point>& points, SpanSet& out, int height);

} // namespace platform::raster

#include "platform/raster_impl.h"
