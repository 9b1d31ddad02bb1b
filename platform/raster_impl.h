#pragma once
// Template bodies of raster.h.
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::raster {

namespace detail {

// floor(a / b) for b > 0.
inline long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

} // namespace detail

template <class Put>
void thinLine(long x0, long y0, long x1, long y1, int width, int height,
              const std::vector<int>& pattern, long phase, Put put)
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

    // Only the part of the line over the surface is walked: the index range
    // follows exactly from the major axis, and with a margin from the
    // minor one (each pixel is tested again below).
    long long lo = 0;
    long long hi = n - 1;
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
        return;
    }

    for (long long i = lo; i <= hi; ++i) {
        if (!pattern.empty() && !dashOn(pattern, phase + static_cast<long>(i)))
            continue;
        const long long major = major0 + step * i;
        // Nearest pixel to the exact line, halves rounded upwards.
        const long long minor = minor0 + detail::floorDiv(2 * i * dMinor + n, 2 * n);
        if (minor < 0 || minor >= minorLimit || major < 0 || major >= majorLimit)
            continue;
        if (xMajor)
            put(static_cast<long>(major), static_cast<long>(minor));
        else
            put(static_cast<long>(minor), static_cast<long>(major));
    }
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
