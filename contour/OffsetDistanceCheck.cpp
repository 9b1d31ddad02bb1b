// The distance guard of the offset driver.
#include "contour/OffsetDistanceCheck.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "contour/OffsetTable.h"

using namespace offset_table;

namespace {

constexpr double kSlack = 0.001;
constexpr double kRad = std::numbers::pi / 180.0;
constexpr int kSamples = 8;

double norm360(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// The sweep of an arc in its direction of travel, in (0, 360].
double sweepOf(const ZUKEI& z)
{
    if (z.type == FigureKind::Circle)
        return 360.0;
    const double s = norm360(z.r >= 0.0 ? z.ea - z.sa : z.sa - z.ea);
    return s <= 1e-12 ? 360.0 : s;
}

Point arcPoint(const ZUKEI& z, double deg)
{
    const double r = std::fabs(z.r);
    return {z.sx + r * std::cos(deg * kRad), z.sy + r * std::sin(deg * kRad)};
}

double distanceTo(Point p, const ZUKEI& z)
{
    if (isLine(z)) {
        const double dx = z.ex - z.sx;
        const double dy = z.ey - z.sy;
        const double l2 = dx * dx + dy * dy;
        const double t =
            l2 > 0.0 ? std::clamp(((p.x - z.sx) * dx + (p.y - z.sy) * dy) / l2, 0.0, 1.0) : 0.0;
        return std::hypot(p.x - (z.sx + t * dx), p.y - (z.sy + t * dy));
    }
    const double a = std::atan2(p.y - z.sy, p.x - z.sx) / kRad;
    const double along = norm360(z.r >= 0.0 ? a - z.sa : z.sa - a);
    if (along <= sweepOf(z))
        return std::fabs(std::hypot(p.x - z.sx, p.y - z.sy) - std::fabs(z.r));
    const Point s = arcPoint(z, z.sa);
    const Point e = arcPoint(z, z.ea);
    return std::min(std::hypot(p.x - s.x, p.y - s.y), std::hypot(p.x - e.x, p.y - e.y));
}

void samplesOf(const ZUKEI& z, std::vector<Point>& out)
{
    out.clear();
    for (int k = 0; k <= kSamples; ++k) {
        const double t = static_cast<double>(k) / kSamples;
        if (isLine(z)) {
            out.push_back({z.sx + (z.ex - z.sx) * t, z.sy + (z.ey - z.sy) * t});
        } else {
            const double s = sweepOf(z) * t;
            out.push_back(arcPoint(z, z.r >= 0.0 ? z.sa + s : z.sa - s));
        }
    }
}

bool usable(const ZUKEI& z) { return isLine(z) || isRound(z); }

} // namespace

bool OffsetKeepsDistance(const ZUKEI* figs, long from, long to,
                         const std::vector<CMLineOffset::MarkedRange>& ranges)
{
    double reach = 0.0;
    for (const auto& r : ranges)
        reach = std::max(reach, r.distance);
    if (from > to || reach < 0.002)
        return true;

    // A grid over the contour, with cells no smaller than half the reach,
    // so that each point looks at a few cells only.
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300, extent = 0.0;
    long n = 0;
    for (long i = from; i <= to; ++i) {
        if (!usable(figs[i]))
            continue;
        const Bounds b = boundsOf(figs[i]);
        x1 = std::min(x1, b.x1);
        y1 = std::min(y1, b.y1);
        x2 = std::max(x2, b.x2);
        y2 = std::max(y2, b.y2);
        extent += (b.x2 - b.x1) + (b.y2 - b.y1);
        ++n;
    }
    if (n == 0)
        return true;
    const double span = std::max(x2 - x1, y2 - y1);
    const double cell = std::max({extent / (2.0 * n), reach / 2.0, span / 1024.0, 1e-6});
    const long cols = static_cast<long>((x2 - x1) / cell) + 1;
    const long rows = static_cast<long>((y2 - y1) / cell) + 1;
    std::vector<std::vector<long>> cells(static_cast<size_t>(cols * rows));
    auto col = [&](double x) { return std::clamp(static_cast<long>((x - x1) / cell), 0L, cols - 1); };
    auto row = [&](double y) { return std::clamp(static_cast<long>((y - y1) / cell), 0L, rows - 1); };
    std::vector<long> wide;
    for (long i = from; i <= to; ++i) {
        if (!usable(figs[i]))
            continue;
        const Bounds b = boundsOf(figs[i]);
        const long c1 = col(b.x1), c2 = col(b.x2), r1 = row(b.y1), r2 = row(b.y2);
        if ((c2 - c1 + 1) * (r2 - r1 + 1) > 4096) {
            wide.push_back(i);
            continue;
        }
        for (long r = r1; r <= r2; ++r)
            for (long c = c1; c <= c2; ++c)
                cells[static_cast<size_t>(r * cols + c)].push_back(i);
    }

    std::vector<Point> points;
    for (const auto& range : ranges) {
        const double limit = range.distance - kSlack;
        if (range.distance < 0.002)
            continue;
        for (long k = range.first; k <= range.last; ++k) {
            const ZUKEI& z = figs[k];
            if (z.type <= 0 || z.ltype == 0 || !usable(z))
                continue;
            samplesOf(z, points);
            for (const Point& p : points) {
                auto tooNear = [&](long i) { return distanceTo(p, figs[i]) < limit; };
                for (long i : wide)
                    if (tooNear(i))
                        return false;
                const long c1 = col(p.x - limit), c2 = col(p.x + limit);
                const long r1 = row(p.y - limit), r2 = row(p.y + limit);
                for (long r = r1; r <= r2; ++r)
                    for (long c = c1; c <= c2; ++c)
                        for (long i : cells[static_cast<size_t>(r * cols + c)])
                            if (tooNear(i))
                                return false;
            }
        }
    }
    return true;
}
