// The run of short figures of the contour writer and its hull.
#include "contour/NcRun.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// How far (px, py) lies from the segment a-b, squared, and its offsets.
double distance2(double px, double py, NcRun::Point a, NcRun::Point b, double* ex, double* ey)
{
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((px - a[0]) * dx + (py - a[1]) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    *ex = px - (a[0] + t * dx);
    *ey = py - (a[1] + t * dy);
    return *ex * *ex + *ey * *ey;
}

// Whether (px, py) lies farther than tolerance from the segment a-b. The
// square of the distance decides wherever it lies clear of the tolerance's
// square (far beyond its rounding); only a point right at the tolerance
// takes the root.
bool beyond(double px, double py, NcRun::Point a, NcRun::Point b, double tolerance)
{
    double ex = 0.0, ey = 0.0;
    const double d2 = distance2(px, py, a, b, &ex, &ey), t2 = tolerance * tolerance;
    if (d2 < t2 * (1.0 - 1e-9))
        return false;
    if (d2 > t2 * (1.0 + 1e-9))
        return true;
    return std::hypot(ex, ey) > tolerance;
}

// Which way c lies from the line a-b: > 0 to the left.
double turn(double ax, double ay, double bx, double by, double cx, double cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Runs shorter than this are measured point by point.
constexpr std::size_t kMeasured = 32;
// A hull whose points all keep this share of the tolerance's square inside
// it holds every point of the run inside the tolerance, whatever the
// rounding of the hull and of the distances.
constexpr double kClear = 1.0 - 1e-6;

} // namespace

void NcRun::clear()
{
    m_Points.clear();
    m_Upper.points.clear();
    m_Lower.points.clear();
    m_InHull = 0;
    m_Unordered = false;
}

void NcRun::append(const std::vector<Point>& points)
{
    m_Points.insert(m_Points.end(), points.begin(), points.end());
}

void NcRun::truncate(std::size_t count)
{
    if (count >= m_Points.size())
        return;
    std::vector<Point> kept(m_Points.begin(), m_Points.begin() + static_cast<long>(count));
    clear();
    m_Points = std::move(kept);
}

void NcRun::assign(const std::vector<Point>& points)
{
    clear();
    m_Points = points;
}

void NcRun::Half::add(double x, double y)
{
    auto it = points.lower_bound(x);
    if (it != points.end() && it->first == x) {
        if (it->second >= y)
            return;
        it->second = y;
    } else {
        // Below the segment between its neighbours: inside.
        if (it != points.end() && it != points.begin()) {
            const auto left = std::prev(it);
            if (turn(left->first, left->second, it->first, it->second, x, y) <= 0.0)
                return;
        }
        it = points.emplace_hint(it, x, y);
    }
    // Neighbours that no longer bulge outwards go.
    while (it != points.begin()) {
        const auto left = std::prev(it);
        if (left == points.begin())
            break;
        const auto further = std::prev(left);
        if (turn(further->first, further->second, left->first, left->second, x, y) < 0.0)
            break;
        points.erase(left);
    }
    while (true) {
        const auto right = std::next(it);
        if (right == points.end())
            break;
        const auto further = std::next(right);
        if (further == points.end())
            break;
        if (turn(x, y, right->first, right->second, further->first, further->second) < 0.0)
            break;
        points.erase(right);
    }
}

bool NcRun::Astray(double x, double y, Point a, Point b) const
{
    if (m_Side == 0)
        return false;
    const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
    return m_Side * turn(a[0], a[1], b[0], b[1], x, y) < -m_SideSlack * length;
}

bool NcRun::Measured(Point a, Point b, Point e, double tolerance) const
{
    for (const Point& p : m_Points) {
        if (p[0] == e[0] && p[1] == e[1])
            continue;
        if (beyond(p[0], p[1], a, b, tolerance) || Astray(p[0], p[1], a, b))
            return false;
    }
    return true;
}

bool NcRun::Fits(Point a, Point b, Point e, double tolerance, int side, double sideSlack) const
{
    m_Side = side;
    m_SideSlack = sideSlack;
    if (m_Points.size() < kMeasured)
        return Measured(a, b, e, tolerance);
    for (; m_InHull + 1 < m_Points.size(); ++m_InHull) {
        const Point& p = m_Points[m_InHull];
        // A point of no place orders nothing; such a run is measured.
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]))
            m_Unordered = true;
        if (m_Unordered)
            continue;
        m_Upper.add(p[0], p[1]);
        m_Lower.add(p[0], -p[1]);
    }
    if (m_Unordered)
        return Measured(a, b, e, tolerance);
    const double clear = tolerance * tolerance * kClear;
    bool inside = true;
    // A point of the run outside the tolerance fails the move, as it does
    // when every point is measured; a hull point equal to the end is left
    // out there, which the hull cannot do.
    auto judge = [&](double x, double y) {
        if (x == e[0] && y == e[1])
            return 0;
        // The farthest point of the run from a line is a hull point.
        if (beyond(x, y, a, b, tolerance) || Astray(x, y, a, b))
            return -1;
        double ex = 0.0, ey = 0.0;
        if (!(distance2(x, y, a, b, &ex, &ey) < clear))
            inside = false;
        return 1;
    };
    for (const auto& [x, y] : m_Upper.points) {
        const int j = judge(x, y);
        if (j == 0)
            return Measured(a, b, e, tolerance);
        if (j < 0)
            return false;
    }
    for (const auto& [x, y] : m_Lower.points) {
        const int j = judge(x, -y);
        if (j == 0)
            return Measured(a, b, e, tolerance);
        if (j < 0)
            return false;
    }
    const Point& last = m_Points.back();
    if (!(last[0] == e[0] && last[1] == e[1]) &&
        (beyond(last[0], last[1], a, b, tolerance) || Astray(last[0], last[1], a, b)))
        return false;
    if (!(last[0] == e[0] && last[1] == e[1])) {
        double ex = 0.0, ey = 0.0;
        if (!(distance2(last[0], last[1], a, b, &ex, &ey) < clear))
            inside = false;
    }
    return inside ? true : Measured(a, b, e, tolerance);
}
