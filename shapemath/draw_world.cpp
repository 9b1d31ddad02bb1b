// Lines, circles and arcs in world coordinates, mapped to pixels with the
// library's scale and screen origin, drawn with the caller's pen.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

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
    double c, s;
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
        CosSin value{0.0};
    };
    std::array<Entry, 2> m_entries;
    int m_oldest = 0;
};

RecentAngles& recentAngles()
{
    thread_local RecentAngles angles;  // one for each thread that draws
    return angles;
}

// The chord ends of an arc at the angles sa, sa + step, sa + 2 step, ...:
// each end is the last one turned through the step, which saves a sine
// and cosine per chord. A turned end differs from the one computed from
// its angle only by rounding, far below a pixel; where even that could put
// it into another pixel (it lies that close to a pixel's edge), it is
// computed from its angle, so every pixel is the one the angle gives.
class ChordEnds {
public:
    struct Point {
        double x, y;
    };
    using Pixel = platform::Point;

    // start: the cosine and sine of the start angle.
    ChordEnds(const shapemath_internal::PixelMapping& mapping, double cx, double cy, double r,
              const CosSin& start, double stepCos, double stepSin)
        : m_map(mapping), m_cx(cx), m_cy(cy), m_r(r), m_cos(start.c), m_sin(start.s),
          m_stepCos(stepCos), m_stepSin(stepSin),
          m_slackPerTurn(mapping.scale * 1e-13 * r),
          m_slackAtAngle(1e-9 + mapping.scale * 1e-13 * (std::fabs(cx) + std::fabs(cy)) +
                         m_slackPerTurn),
          m_slack(m_slackAtAngle)
    {
    }

    // The point of the circle at the angle.
    Point at(const CosSin& angle) const { return {m_cx + m_r * angle.c, m_cy + m_r * angle.s}; }
    // The point at the start angle.
    Point first() const { return {m_cx + m_r * m_cos, m_cy + m_r * m_sin}; }

    Pixel pixelOf(Point p) const { return {m_map.x(p.x), m_map.y(p.y)}; }

    // The pixel of the next end, whose angle is a.
    Pixel next(double a)
    {
        const double c = m_cos * m_stepCos - m_sin * m_stepSin;
        m_sin = m_cos * m_stepSin + m_sin * m_stepCos;
        m_cos = c;
        const Point p{m_cx + m_r * m_cos, m_cy + m_r * m_sin};
        m_slack += m_slackPerTurn;
        // The truncations that tell how near an edge the end lies give
        // its pixel too.
        long long wholeX = 0;
        long long wholeY = 0;
        if (clearOfEdge(m_map.scale * p.x, m_slack, wholeX) &&
            clearOfEdge(m_map.scale * p.y, m_slack, wholeY))
            return {Mapping::toPixel(wholeX + m_map.originX),
                    Mapping::toPixel(m_map.originY - wholeY)};
        const CosSin angle(a);
        m_cos = angle.c;
        m_sin = angle.s;
        m_slack = m_slackAtAngle;
        return pixelOf(at(angle));
    }

private:
    using Mapping = shapemath_internal::PixelMapping;

    // Whether a pixel coordinate lies farther than slack from a whole
    // number, so that truncating it to a pixel cannot change; then whole
    // is its truncation, as Mapping truncates it. One beyond the range
    // where Mapping saturates (or not a number) is not clear.
    static bool clearOfEdge(double v, double slack, long long& whole)
    {
        if (!(std::fabs(v) <= 2147483647.0))
            return false;
        whole = static_cast<long long>(v);
        const double fraction = std::fabs(v - static_cast<double>(whole));
        return fraction >= slack && fraction <= 1.0 - slack;
    }

    shapemath_internal::PixelMapping m_map;
    double m_cx, m_cy, m_r;
    double m_cos, m_sin;  // of the last end
    double m_stepCos, m_stepSin;
    // Bound of the rounding gathered since the last end computed from its
    // angle, with a wide margin, in pixels: every turn adds to it.
    double m_slackPerTurn;
    double m_slackAtAngle;  // the bound at an end computed from its angle
    double m_slack;         // the bound at the last end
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

ArcStep& lastArcStep()
{
    thread_local ArcStep s;
    return s;
}

// The chord ends of the arc being drawn, in pixels; kept for the next arc.
std::vector<platform::Point>& chordPixels()
{
    thread_local std::vector<platform::Point> pixels;
    return pixels;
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
    const int px = gs_Getmposx(x);
    const int py = gs_Getmposy(y);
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
    const platform::Point ends[] = {{m.x(x1), m.y(y1)}, {m.x(x2), m.y(y2)}};
    dc->segments(ends, 2);
    return 1;
}

SM_API int gs_arc2(platform::DrawContext* dc, double cx, double cy, double r, double sa,
                   double ea, double w)
{
    ArcStep& arcStep = lastArcStep();
    arcStep.update(r, w);
    const double step = arcStep.step;

    // A clockwise arc is drawn as the counter-clockwise one from its end.
    if (r < 0) {
        std::swap(sa, ea);
        r = -r;
    }
    if (sa > ea)
        sa -= 360.0;

    RecentAngles& angles = recentAngles();
    ChordEnds ends(shapemath_internal::pixelMapping(), cx, cy, r, angles.of(sa), arcStep.turnCos,
                   arcStep.turnSin);
    const ChordEnds::Point first = ends.first();
    // Only the start of the arc is marked, not every chord.
    if (shapemath_internal::markingFlag())
        gs_pointMk(dc, first.x, first.y);

    // Each chord is a segment of its own, from the pixel the last one ended
    // on; the pixels of all the ends are gathered first.
    std::vector<platform::Point>& pixels = chordPixels();
    pixels.clear();
    pixels.push_back(ends.pixelOf(first));
    if (ea > sa) {
        // The loop goes on only while the angle is below the end, so a step
        // that is not a number draws no chord before the last one.
        double a = sa + step;
        for (int passes = 1; a < ea && passes < kMaxArcChords; ++passes) {
            pixels.push_back(ends.next(a));
            a += step;
        }
    }
    pixels.push_back(ends.pixelOf(ends.at(angles.of(ea))));
    dc->segments(pixels.data(), pixels.size());
    return 0;
}
