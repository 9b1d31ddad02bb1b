// The distance guard of the offset driver.
#include "contour/OffsetDistanceCheck.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "contour/OffsetGrid.h"
#include "contour/OffsetTable.h"

using namespace offset_table;

namespace {

constexpr double kSlack = 0.001;
constexpr double kRad = std::numbers::pi / 180.0;
constexpr int kSamples = 4;

double norm360(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// The sweep of an arc in its direction of travel, in [0, 360].
double sweepOf(const ZUKEI& z)
{
    if (z.type == FigureKind::Circle)
        return 360.0;
    // As arc lengths are measured: a sweep of 360 is a full turn, equal
    // angles none.
    const double raw = z.r >= 0.0 ? z.ea - z.sa : z.sa - z.ea;
    return std::fabs(std::fabs(raw) - 360.0) <= 0.001 ? 360.0 : norm360(raw);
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

    // Each point looks only at the contour figures whose bounds come
    // within the distance of it.
    std::vector<OffsetGrid::Entry> entries;
    for (long i = from; i <= to; ++i)
        if (usable(figs[i]))
            entries.push_back({i, boundsOf(figs[i])});
    if (entries.empty())
        return true;
    const OffsetGrid grid(std::move(entries), reach);

    std::vector<long> near;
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
                grid.query(Bounds{p.x - limit, p.y - limit, p.x + limit, p.y + limit}, near);
                for (long i : near)
                    if (distanceTo(p, figs[i]) < limit)
                        return false;
            }
        }
    }
    return true;
}
