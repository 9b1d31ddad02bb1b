#pragma once
// Template bodies of raster.h.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace platform::raster {

namespace detail {

// floor(a / b) for b > 0.
template <class Int>
Int floorDiv(Int a, Int b)
{
    Int q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

// Products of two 33-bit terms (pixel index and minor delta of a line
// whose ends lie anywhere in the int range) pass 64 bits.
__extension__ typedef __int128 Wide;

// Narrows the index range [lo, hi] of a line to the pixels that may lie on
// the surface: exactly from the major axis, with a margin from the minor
// one (each pixel is tested again). False when no pixel can.
inline bool clipRange(long long major0, long long minor0, long long dMinor, long long step,
                      long long n, long long majorLimit, long long minorLimit, long long& lo,
                      long long& hi)
{
    if (step > 0) {
        lo = std::max(lo, -major0);
        hi = std::min(hi, majorLimit - 1 - major0);
    } else {
        lo = std::max(lo, major0 - (majorLimit - 1));
        hi = std::min(hi, major0);
    }
    if (dMinor != 0 && lo <= hi) {
        const double a = (static_cast<double>(-1 - minor0)) * static_cast<double>(n) / static_cast<double>(dMinor);
        const double b = (static_cast<double>(minorLimit - minor0)) * static_cast<double>(n) / static_cast<double>(dMinor);
        const double from = std::floor(std::min(a, b)) - 2;
        const double to = std::ceil(std::max(a, b)) + 2;
        if (from > static_cast<double>(lo))
            lo = static_cast<long long>(std::min(from, static_cast<double>(hi) + 1));
        if (to < static_cast<double>(hi))
            hi = static_cast<long long>(std::max(to, static_cast<double>(lo) - 1));
    } else if (dMinor == 0 && (minor0 < 0 || minor0 >= minorLimit)) {
        return false;
    }
    return true;
}

} // namespace detail

template <class Put>
void thinLine(long x0, long y0, long x1, long y1, int width, int height,
              const std::vector<int>& pattern, long phase, const Put& put)
{
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0)
        return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major0 = xMajor ? x0 : y0;
    const long long minor0 = xMajor ? y0 : x0;
    const long long dMajor = xMajor ? dx : dy;
    const long long dMinor = xMajor ? dy : dx;
    const long long step = dMajor > 0 ? 1 : -1;
    const long long majorLimit = xMajor ? width : height;
    const long long minorLimit = xMajor ? height : width;

    // A line whose ends both lie on the surface stays on it throughout;
    // of any other only the part over the surface is walked.
    const bool inside = x0 >= 0 && x0 < width && y0 >= 0 && y0 < height && x1 >= 0 &&
                        x1 < width && y1 >= 0 && y1 < height;
    long long lo = 0;
    long long hi = n - 1;
    if (!inside &&
        !detail::clipRange(major0, minor0, dMinor, step, n, majorLimit, minorLimit, lo, hi))
        return;
    if (lo > hi)
        return;
    // The minor coordinate of pixel i is minor0 + floor((2 i dMinor + n) /
    // 2n), the nearest pixel to the exact line with halves rounded upwards;
    // it is carried from pixel to pixel as quotient and remainder.
    const long long twoN = 2 * n;
    // From the first pixel (most lines) that is 0 and n, without dividing;
    // the quotient then lies within dMinor, the remainder below 2n.
    long long quotient = 0;
    long long remainder = n;
    if (lo != 0) {
        const detail::Wide start = 2 * detail::Wide{lo} * dMinor + n;
        const detail::Wide q = detail::floorDiv<detail::Wide>(start, twoN);
        quotient = static_cast<long long>(q);
        remainder = static_cast<long long>(start - q * twoN);
    }
    DashRun dash(pattern, phase + static_cast<long>(lo));
    auto walk = [&](auto checked, auto dashed) {
        for (long long i = lo; i <= hi; ++i) {
            const long long major = major0 + step * i;
            const long long minor = minor0 + quotient;
            bool on = true;
            if constexpr (decltype(dashed)::value) {
                on = dash.on();
                dash.next();
            }
            remainder += 2 * dMinor;
            if (remainder >= twoN) {
                remainder -= twoN;
                ++quotient;
            } else if (remainder < 0) {
                remainder += twoN;
                --quotient;
            }
            if (!on)
                continue;
            if constexpr (decltype(checked)::value) {
                if (minor < 0 || minor >= minorLimit || major < 0 || major >= majorLimit)
                    continue;
            }
            if (xMajor)
                put(static_cast<long>(major), static_cast<long>(minor));
            else
                put(static_cast<long>(minor), static_cast<long>(major));
        }
    };
    // Four variants of the one loop, on the surface or clipped, solid or
    // dashed: a solid line on the surface tests nothing per pixel.
    auto walkDashed = [&](auto checked) {
        if (pattern.empty())
            walk(checked, std::false_type{});
        else
            walk(checked, std::true_type{});
    };
    if (inside)
        walkDashed(std::false_type{});
    else
        walkDashed(std::true_type{});
}

template <class Span>
void capsule(double ax, double ay, double bx, double by, double r, int height, Span span)
{
    const double eps = 1e-9;
    const double yTop = std::max(0.0, std::ceil(std::min(ay, by) - r - eps));
    const double yBottom = std::min(static_cast<double>(height) - 1, std::floor(std::max(ay, by) + r + eps));
    if (yTop > yBottom)
        return;
    const double ex = bx - ax;
    const double ey = by - ay;
    const double len = std::hypot(ex, ey);
    const double ux = len > 0 ? ex / len : 0;
    const double uy = len > 0 ? ey / len : 0;
    for (long y = static_cast<long>(yTop); y <= static_cast<long>(yBottom); ++y) {
        const double fy = static_cast<double>(y);
        double lo = HUGE_VAL;
        double hi = -HUGE_VAL;
        auto disk = [&](double cx, double cy) {
            const double d = fy - cy;
            const double q = r * r - d * d;
            if (q < 0)
                return;
            const double w = std::sqrt(q);
            lo = std::min(lo, cx - w);
            hi = std::max(hi, cx + w);
        };
        disk(ax, ay);
        disk(bx, by);
        if (len > 0) {
            // The band along the segment: 0 <= u.(p - a) <= len and
            // |n.(p - a)| <= r with n = (-uy, ux); each is linear in x.
            double bandLo = -HUGE_VAL;
            double bandHi = HUGE_VAL;
            auto limit = [&](double coef, double constant, double from, double to) {
                // from <= coef * x + constant <= to
                if (std::abs(coef) < 1e-12) {
                    if (constant < from - eps || constant > to + eps) {
                        bandLo = HUGE_VAL;
                        bandHi = -HUGE_VAL;
                    }
                    return;
                }
                double x1 = (from - constant) / coef;
                double x2 = (to - constant) / coef;
                if (x1 > x2)
                    std::swap(x1, x2);
                bandLo = std::max(bandLo, x1);
                bandHi = std::min(bandHi, x2);
            };
            limit(ux, (fy - ay) * uy - ax * ux, 0, len);
            limit(-uy, (fy - ay) * ux + ax * uy, -r, r);
            if (bandLo <= bandHi) {
                lo = std::min(lo, bandLo);
                hi = std::max(hi, bandHi);
            }
        }
        if (lo > hi)
            continue;
        const double from = std::ceil(lo - eps);
        const double to = std::floor(hi + eps);
        if (from > to)
            continue;
        span(static_cast<int>(y), static_cast<long>(std::max(from, -1.0)),
             static_cast<long>(std::min(to, 1e9)));
    }
}

} // namespace platform::raster
