// Lines, circles and arcs in world coordinates, mapped to pixels with the
// library's scale and screen origin, drawn with the caller's pen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <utility>

#include "platform/drawcontext.h"
#include "shapemath/sm_draw.h"
#include "shapemath/sm_solver.h"
#include "shapemath/sm_state.h"
#include "shapemath/state_internal.h"

namespace {

// Guards gs_arc2 against a step that never reaches the end angle (a chord
// tolerance of 0 gives a step of 0).
constexpr int kMaxArcChords = 1001;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The cosine and sine of an angle in degrees.
struct CosSin {
    double c = 1.0, s = 0.0;  // of 0 degrees
    constexpr CosSin() = default;
    explicit CosSin(double degrees)
        : c(std::cos(radians(degrees))), s(std::sin(radians(degrees)))
    {
    }
};

// The cosines and sines of the two angles last asked for: the arcs of a
// drawing often repeat their angles (copies, arrays) or start at the angle
// the one before ended at (rounded corners), and an arc's start and end
// take a sine and cosine each.
class RecentAngles {
public:
    const CosSin& of(double degrees)
    {
        for (const Entry& e : m_entries) {
            if (e.degrees == degrees)
                return e.value;
        }
        Entry& e = m_entries[m_oldest];
        m_oldest = 1 - m_oldest;
        e = {degrees, CosSin(degrees)};
        return e.value;
    }

private:
    struct Entry {
        double degrees = std::numeric_limits<double>::quiet_NaN();
        CosSin value;
    };
    std::array<Entry, 2> m_entries;
    int m_oldest = 0;
};

// The chord ends of an arc at the angles sa, sa + step, sa + 2 step, ...:
// each end is the last one turned through the step, which saves a sine
// and cosine per chord. A turned end differs from the one computed from
// its angle only by rounding, far below a pixel; where even that could put
// it into another pixel (it lies that close to a pixel's edge), it is
// computed from its angle, so every pixel is the one the angle gives.
// What turns is the end's offset from the centre in pixels, so that an end
// takes only an addition to become a pixel coordinate.
class ChordEnds {
public:
    struct Point {
        double x, y;
    };
    using Pixel = platform::Point;

    // start: the cosine and sine of the start angle.
    ChordEnds(const shapemath_internal::PixelMapping& mapping, double cx, double cy, double r,
              const CosSin& start, double stepCos, double stepSin)
        : m_map(mapping), m_cx(cx), m_cy(cy), m_r(r), m_centreX(mapping.scale * cx),
          m_centreY(mapping.scale * cy), m_radius(mapping.scale * r),
          m_offsetX(m_radius * start.c), m_offsetY(m_radius * start.s), m_stepCos(stepCos),
          m_stepSin(stepSin), m_slackPerTurn(mapping.scale * 1e-13 * r),
          m_roomAtAngle(0.5 - (1e-9 + mapping.scale * 1e-13 * (std::fabs(cx) + std::fabs(cy)) +
                               m_slackPerTurn)),
          m_room(m_roomAtAngle),
          m_inRange(inRange(m_centreX, m_radius, mapping.originX) &&
                    inRange(m_centreY, m_radius, mapping.originY))
    {
    }

    // The point of the circle at the angle.
    Point at(const CosSin& angle) const { return {m_cx + m_r * angle.c, m_cy + m_r * angle.s}; }

    // The pixel of a point of the circle. Where every such point maps in
    // range, its truncation is its pixel as it is.
    Pixel pixelOf(Point p) const
    {
        if (m_inRange)
            return {static_cast<int>(m_map.scale * p.x) + m_map.originX,
                    m_map.originY - static_cast<int>(m_map.scale * p.y)};
        return {m_map.x(p.x), m_map.y(p.y)};
    }

    // The pixel of the next end, whose angle is a.
    Pixel next(double a)
    {
        const double turnedX = m_offsetX * m_stepCos - m_offsetY * m_stepSin;
        m_offsetY = m_offsetX * m_stepSin + m_offsetY * m_stepCos;
        m_offsetX = turnedX;
        m_room -= m_slackPerTurn;
        if (m_inRange) {
            // The truncations that tell how near an edge the end lies give
            // its pixel too.
            const double x = m_centreX + m_offsetX;
            const double y = m_centreY + m_offsetY;
            const int wholeX = static_cast<int>(x);
            const int wholeY = static_cast<int>(y);
            if (std::max(distanceFromMiddle(x, wholeX), distanceFromMiddle(y, wholeY)) <= m_room)
                return {wholeX + m_map.originX, m_map.originY - wholeY};
        }
        const CosSin angle(a);
        m_offsetX = m_radius * angle.c;
        m_offsetY = m_radius * angle.s;
        m_room = m_roomAtAngle;
        return pixelOf(at(angle));
    }

private:
    // Whether every point of the circle, with a pixel to spare for
    // rounding, maps to a pixel coordinate the truncation gives as it is:
    // no saturation and no overflow once the origin is added. Not for a
    // centre or radius that is not a number.
    static bool inRange(double centre, double radius, int origin)
    {
        return std::fabs(centre) + radius + 2.0 + std::fabs(static_cast<double>(origin)) <=
               2147483647.0;
    }

    // How far a pixel coordinate lies from the middle of its pixel, whole
    // its truncation: an end whose coordinates lie within the room, so
    // farther than the slack from a pixel's edge, cannot change pixel.
    static double distanceFromMiddle(double v, int whole)
    {
        return std::fabs(std::fabs(v - static_cast<double>(whole)) - 0.5);
    }

    shapemath_internal::PixelMapping m_map;
    double m_cx, m_cy, m_r;
    // The centre and radius in pixels, unrounded.
    double m_centreX, m_centreY, m_radius;
    double m_offsetX, m_offsetY;  // of the last end from the centre, in pixels
    double m_stepCos, m_stepSin;
    // Bound of the rounding gathered since the last end computed from its
    // angle, with a wide margin, in pixels: every turn adds to it, and
    // takes it from the room, the half pixel less that bound.
    double m_slackPerTurn;
    double m_roomAtAngle;  // the room at an end computed from its angle
    double m_room;         // the room at the last end
    // Whether the whole circle maps in range (inRange); off it, every end
    // is computed from its angle.
    bool m_inRange;
};

// The chord step of the last arc drawn and its turn: the arcs of a drawing
// mostly share radius and tolerance, and these need an arc cosine, a sine
// and a cosine.
struct ArcStep {
    double r = std::numeric_limits<double>::quiet_NaN();
    double w = std::numeric_limits<double>::quiet_NaN();
    double step = 0.0;
    double turnCos = 1.0;
    double turnSin = 0.0;

    void update(double radius, double tolerance)
    {
        if (radius == r && tolerance == w)
            return;
        r = radius;
        w = tolerance;
        step = gs_geo_GetArcAngle(radius, tolerance);
        turnCos = std::cos(radians(step));
        turnSin = std::sin(radians(step));
    }
};

// What gs_arc2 keeps from one arc to the next, one for each thread that
// draws (looked up once per arc: a thread's own variable costs a call in
// a shared library).
struct ArcMemory {
    ArcStep step;
    RecentAngles angles;
    // The chord ends of the arc being drawn, in pixels: room for the most
    // an arc can have.
    std::array<platform::Point, kMaxArcChords + 1> pixels;
};

ArcMemory& arcMemory()
{
    thread_local ArcMemory memory;
    return memory;
}

// Pixels farther off than this from the origin of the pixel grid are out
// of every surface by far, and their differences still fit an int.
constexpr double kFarPixel = 536870912.0;  // 2^29

// A segment with an end beyond kFarPixel (a move kilometres long seen
// large) is cut, in floating point, to the part within it: each end's
// pixel on its own would saturate and turn the line. Ends within reach
// keep the pixels the mapping gives. False when nothing of the segment
// lies within reach.
bool clipFarEnds(const shapemath_internal::PixelMapping& m, double x1, double y1, double x2,
                 double y2, platform::Point (&ends)[2])
{
    const double px1 = m.scale * x1 + m.originX;
    const double py1 = m.originY - m.scale * y1;
    const double px2 = m.scale * x2 + m.originX;
    const double py2 = m.originY - m.scale * y2;
    const auto near = [](double v) { return std::fabs(v) <= kFarPixel; };
    if (near(px1) && near(py1) && near(px2) && near(py2))
        return true;
    if (!std::isfinite(px1) || !std::isfinite(py1) || !std::isfinite(px2) || !std::isfinite(py2))
        return true;  // the mapping's saturated pixels, as for any such point
    // Liang-Barsky against the square of kFarPixel about the grid origin.
    const double dx = px2 - px1;
    const double dy = py2 - py1;
    double from = 0.0, to = 1.0;
    const auto edge = [&from, &to](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from <= to;
    };
    if (!edge(-dx, px1 + kFarPixel) || !edge(dx, kFarPixel - px1) || !edge(-dy, py1 + kFarPixel) ||
        !edge(dy, kFarPixel - py1))
        return false;
    const auto pixel = [](double v) { return static_cast<int>(std::trunc(v)); };
    ends[0] = {pixel(px1 + from * dx), pixel(py1 + from * dy)};
    ends[1] = {pixel(px1 + to * dx), pixel(py1 + to * dy)};
    return true;
}

} // namespace

SM_API int gs_arc(platform::DrawContext* dc, double cx, double cy, double r, double sx,
                  double sy, double ex, double ey)
{
    const shapemath_internal::PixelMapping m = shapemath_internal::pixelMapping();
    const int x1 = m.x(cx - r);
    const int y1 = m.y(cy - r);
    const int x2 = m.x(cx + r);
    const int y2 = m.y(cy + r);
    // The world y axis points up, so the box comes out upside down; order it
    // (a negative radius turns it round as well).
    dc->arc(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), m.x(sx),
            m.y(sy), m.x(ex), m.y(ey));
    return 0;
}

SM_API int gs_circle(platform::DrawContext* dc, double cx, double cy, double r)
{
    // The same radial twice is the whole circle.
    gs_arc(dc, cx, cy, r, 1.0, 1.0, 1.0, 1.0);
    return 0;
}

SM_API int gs_arc1(platform::DrawContext* dc, double cx, double cy, double r, double sa,
                   double ea)
{
    double sx = cx + r;
    double sy = cy;
    double ex = cx + r;
    double ey = cy;
    gs_cul_Rotation(&sx, &sy, cx, cy, sa);
    gs_cul_Rotation(&ex, &ey, cx, cy, ea);
    // Radials that meet on the screen would draw the whole circle instead of
    // a tiny arc.
    if (gs_Getlength(sx, sy, ex, ey) * gs_Getgscale() > 1.0)
        gs_arc(dc, cx, cy, r, sx, sy, ex, ey);
    return 1;
}

SM_API int gs_pointMk(platform::DrawContext* dc, double x, double y)
{
    const int px = shapemath_internal::markPixel(gs_Getmposx(x));
    const int py = shapemath_internal::markPixel(gs_Getmposy(y));
    dc->moveTo(px - 10, py);
    dc->lineTo(px + 10, py);
    dc->moveTo(px, py - 10);
    dc->lineTo(px, py + 10);
    return 0;
}

SM_API int gs_line(platform::DrawContext* dc, double x1, double y1, double x2, double y2)
{
    if (shapemath_internal::markingFlag())
        gs_pointMk(dc, x1, y1);
    const shapemath_internal::PixelMapping m = shapemath_internal::pixelMapping();
    platform::Point ends[] = {{m.x(x1), m.y(y1)}, {m.x(x2), m.y(y2)}};
    if (!clipFarEnds(m, x1, y1, x2, y2, ends))
        return 1;
    dc->segments(ends, 2);
    return 1;
}

SM_API int gs_arc2(platform::DrawContext* dc, double cx, double cy, double r, double sa,
                   double ea, double w)
{
    ArcMemory& memory = arcMemory();
    ArcStep& arcStep = memory.step;
    arcStep.update(r, w);
    const double step = arcStep.step;

    // A clockwise arc is drawn as the counter-clockwise one from its end.
    if (r < 0) {
        std::swap(sa, ea);
        r = -r;
    }
    if (sa > ea)
        sa -= 360.0;

    RecentAngles& angles = memory.angles;
    const CosSin& start = angles.of(sa);
    ChordEnds ends(shapemath_internal::pixelMapping(), cx, cy, r, start, arcStep.turnCos,
                   arcStep.turnSin);
    const ChordEnds::Point first = ends.at(start);
    // Only the start of the arc is marked, not every chord.
    if (shapemath_internal::markingFlag())
        gs_pointMk(dc, first.x, first.y);

    // Each chord is a segment of its own, from the pixel the last one ended
    // on; the pixels of all the ends are gathered first: the start, at most
    // kMaxArcChords - 1 turned ends and the end.
    platform::Point* const pixels = memory.pixels.data();
    std::size_t count = 0;
    pixels[count++] = ends.pixelOf(first);
    if (ea > sa) {
        // The loop goes on only while the angle is below the end, so a step
        // that is not a number draws no chord before the last one.
        double a = sa + step;
        for (int passes = 1; a < ea && passes < kMaxArcChords; ++passes) {
            pixels[count++] = ends.next(a);
            a += step;
        }
    }
    pixels[count++] = ends.pixelOf(ends.at(angles.of(ea)));
    dc->segments(pixels, count);
    return 0;
}
