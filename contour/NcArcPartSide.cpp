// How far a printed arc stands on the part's side (see the header).
#include "contour/NcArcPartSide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ncarcside {

namespace {

// Points judged along an arc; its bow between them is far below the
// digit for the arcs a program holds.
constexpr int kSamples = 64;

double angle(Point c, Point p) { return std::atan2(p[1] - c[1], p[0] - c[0]); }

// The most the arc stands on the part's side and the most it lies off
// the drawn circle either way.
std::array<double, 2> strays(const DrawnArc& drawn, Point s, Point e, Point q)
{
    const double rs = std::hypot(s[0] - q[0], s[1] - q[1]), re = std::hypot(e[0] - q[0], e[1] - q[1]);
    const double a0 = angle(q, s), a1 = angle(q, e);
    const double whole = 2.0 * std::numbers::pi;
    const double sweep =
        drawn.anticlockwise ? std::fmod(a1 - a0 + 2.0 * whole, whole) : -std::fmod(a0 - a1 + 2.0 * whole, whole);
    double onThePart = -1e300, off = 0.0;
    for (int k = 0; k <= kSamples; ++k) {
        const double t = static_cast<double>(k) / kSamples;
        const double a = a0 + t * sweep;
        // A control may keep the start's radius to the end and then step
        // onto it, or run from one radius to the other: both are judged.
        for (const double r : {rs, rs + t * (re - rs)}) {
            const double d =
                std::hypot(q[0] + r * std::cos(a) - drawn.centre[0], q[1] + r * std::sin(a) - drawn.centre[1]) -
                drawn.radius;
            onThePart = std::max(onThePart, drawn.partInside ? -d : d);
            off = std::max(off, std::fabs(d));
        }
    }
    return {onThePart, off};
}

} // namespace

double OnThePart(const DrawnArc& drawn, Point s, Point e, Point q) { return strays(drawn, s, e, q)[0]; }

std::optional<std::array<long long, 2>> CentreOffThePart(const DrawnArc& drawn, Point s, Point e, Point q,
                                                         double unit, double tolerance)
{
    const long long i0 = std::llround((q[0] - s[0]) / unit), j0 = std::llround((q[1] - s[1]) / unit);
    // No centre moves the printed ends: where one of them stands on the
    // part already, the arc keeps to no more than that.
    const auto onThePartAt = [&drawn](Point p) {
        const double d = std::hypot(p[0] - drawn.centre[0], p[1] - drawn.centre[1]) - drawn.radius;
        return drawn.partInside ? -d : d;
    };
    const double bound = std::max({kOnThePart, onThePartAt(s), onThePartAt(e)});
    std::optional<std::array<long long, 2>> best;
    double bestOff = 0.0;
    for (long long i = i0 - 2; i <= i0 + 2; ++i)
        for (long long j = j0 - 2; j <= j0 + 2; ++j) {
            const Point c{s[0] + static_cast<double>(i) * unit, s[1] + static_cast<double>(j) * unit};
            const double rs = std::hypot(s[0] - c[0], s[1] - c[1]), re = std::hypot(e[0] - c[0], e[1] - c[1]);
            if (std::fabs(rs - re) > tolerance)
                continue;
            const auto [onThePart, off] = strays(drawn, s, e, c);
            if (onThePart > bound || (best && off >= bestOff))
                continue;
            best = std::array<long long, 2>{i, j};
            bestOff = off;
        }
    return best;
}

} // namespace ncarcside
