// Window tests of the dragged selection window: points, segments, arcs
// and circles against a window given by two corners in any order.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include "shapemath/shapemath.h"

namespace {

struct Window {
    double x1, y1, x2, y2;
};

Window ordered(double x1, double y1, double x2, double y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return {x1, y1, x2, y2};
}

bool inside(const Window& w, double x, double y)
{
    return gs_aria_Pchk(x, y, w.x1, w.y1, w.x2, w.y2);
}

// Narrows the parameter range (lo, hi) of p + t * d to where lo < p + t*d
// < hi along one axis. False when no t satisfies it.
bool clipAxis(double p, double d, double lo, double hi, double* tlo, double* thi)
{
    if (d == 0.0)
        return lo < p && p < hi;
    double ta = (lo - p) / d;
    double tb = (hi - p) / d;
    if (ta > tb)
        std::swap(ta, tb);
    if (ta > *tlo)
        *tlo = ta;
    if (tb < *thi)
        *thi = tb;
    return true;
}

// The point of the circle about (cx, cy) with radius r at angle a.
void circlePoint(double cx, double cy, double r, double a, double* x, double* y)
{
    *x = cx + r;
    *y = cy;
    gs_cul_Rotation(x, y, cx, cy, a);
}

// Whether the circle's rim meets the window's inside. The distances from
// the centre to the window's points run over one interval, from the
// nearest to the farthest point; the rim at distance r crosses the inside
// when r lies strictly between them. The nearest distance is reached
// inside only when the centre itself is inside, which matters for r 0.
bool rimMeetsWindow(const Window& w, double cx, double cy, double r)
{
    if (!(w.x1 < w.x2 && w.y1 < w.y2))
        return false;
    if (r == 0.0)
        return inside(w, cx, cy);
    const double nearest =
        std::hypot(std::clamp(cx, w.x1, w.x2) - cx, std::clamp(cy, w.y1, w.y2) - cy);
    const double farthest =
        std::hypot(std::max(cx - w.x1, w.x2 - cx), std::max(cy - w.y1, w.y2 - cy));
    return nearest < r && r < farthest;
}

} // namespace

SM_API bool gs_aria_Pchk(double x, double y, double x1, double y1, double x2, double y2)
{
    return x1 < x && x < x2 && y1 < y && y < y2;
}

// A segment is caught when some point of it lies strictly inside the
// window, which also catches a segment crossing a long, thin window.
SM_API bool gs_aria_srchLine(double x1, double y1, double x2, double y2, double wx1, double wy1,
                             double wx2, double wy2)
{
    const Window w = ordered(wx1, wy1, wx2, wy2);
    if (inside(w, x1, y1) || inside(w, x2, y2))
        return true;

    // The open interval of the segment parameter inside the window, cut to
    // the closed segment 0 <= t <= 1.
    double tlo = -INFINITY;
    double thi = INFINITY;
    if (!clipAxis(x1, x2 - x1, w.x1, w.x2, &tlo, &thi)
        || !clipAxis(y1, y2 - y1, w.y1, w.y2, &tlo, &thi))
        return false;
    return tlo < thi && tlo < 1.0 && thi > 0.0;
}

SM_API bool gs_aria_srchSpEp(double cx, double cy, double r, double sa, double ea, double wx1,
                             double wy1, double wx2, double wy2)
{
    const Window w = ordered(wx1, wy1, wx2, wy2);
    const double radius = std::fabs(r);
    double x = 0.0;
    double y = 0.0;
    circlePoint(cx, cy, radius, sa, &x, &y);
    if (inside(w, x, y))
        return true;
    circlePoint(cx, cy, radius, ea, &x, &y);
    return inside(w, x, y);
}

SM_API bool gs_aria_srchArcSpEp(double cx, double cy, double r, double sa, double ea, int n,
                                double wx1, double wy1, double wx2, double wy2)
{
    const Window w = ordered(wx1, wy1, wx2, wy2);
    if (r < 0.0) {
        r = -r;
        std::swap(sa, ea);
    }
    if (sa > ea)
        sa -= 360.0;
    if (n <= 0)
        return false;
    // Every sample lies on the circle: a window apart from the circle's
    // box (with a little room for rounding) cannot catch one.
    const double room = 1e-9 * (r + std::fabs(cx) + std::fabs(cy));
    if (cx + r + room <= w.x1 || cx - r - room >= w.x2 || cy + r + room <= w.y1
        || cy - r - room >= w.y2)
        return false;
    const double step = (ea - sa) / n;
    for (int k = 0; k < n; ++k) {
        double x = 0.0;
        double y = 0.0;
        circlePoint(cx, cy, r, sa + k * step, &x, &y);
        if (inside(w, x, y))
            return true;
    }
    return false;
}

SM_API bool gs_aria_srchArc(double cx, double cy, double r, double sa, double ea, double wx1,
                            double wy1, double wx2, double wy2)
{
    if (r < 0.0) {
        r = -r;
        std::swap(sa, ea);
    }
    const Window w = ordered(wx1, wy1, wx2, wy2);
    if (gs_aria_srchSpEp(cx, cy, r, sa, ea, w.x1, w.y1, w.x2, w.y2))
        return true;
    if (!rimMeetsWindow(w, cx, cy, r))
        return false;
    if (sa > ea)
        sa -= 360.0;
    const double sweep = ea - sa;
    if (sweep >= 360.0)
        return true;

    // The rim meets the window's four edge lines at most eight times;
    // between two such meets it lies wholly inside or wholly outside, so
    // one point of every piece of the sweep between them tells.
    std::array<double, 10> at{0.0, sweep};
    std::size_t n = 2;
    const auto addMeet = [&](double angle) {
        double along = std::fmod(angle - sa, 360.0);
        if (along < 0.0)
            along += 360.0;
        if (along > 0.0 && along < sweep)
            at[n++] = along;
    };
    constexpr double Degree = 180.0 / std::numbers::pi;
    for (const double x : {w.x1, w.x2}) {
        if (std::fabs(x - cx) < r) {
            const double a = std::acos((x - cx) / r) * Degree;
            addMeet(a);
            addMeet(-a);
        }
    }
    for (const double y : {w.y1, w.y2}) {
        if (std::fabs(y - cy) < r) {
            const double a = std::asin((y - cy) / r) * Degree;
            addMeet(a);
            addMeet(180.0 - a);
        }
    }
    std::sort(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (at[k + 1] <= at[k])
            continue;
        double x = 0.0;
        double y = 0.0;
        circlePoint(cx, cy, r, sa + (at[k] + at[k + 1]) / 2.0, &x, &y);
        if (inside(w, x, y))
            return true;
    }
    return false;
}

SM_API bool gs_aria_srchCircle(double cx, double cy, double r, double wx1, double wy1,
                               double wx2, double wy2)
{
    return rimMeetsWindow(ordered(wx1, wy1, wx2, wy2), cx, cy, std::fabs(r));
}
