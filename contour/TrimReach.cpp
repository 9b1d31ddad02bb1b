// The reaches of the connection check's copies and their tree.
#include "contour/TrimReach.h"

#include <algorithm>
#include <cmath>

#include "shapemath/shapemath.h"

using offset_table::Bounds;
using offset_table::Point;

namespace trim_reach {

namespace {

Bounds boxOf(Point a, Point b, double h)
{
    return {std::fmin(a.x, b.x) - h, std::fmin(a.y, b.y) - h, std::fmax(a.x, b.x) + h,
            std::fmax(a.y, b.y) + h};
}

// How far from the segment of `to` everything within `of` lies.
double spread(const Reach& of, const Reach& to)
{
    return std::max(segmentDistance(of.a, to.a, to.b), segmentDistance(of.b, to.a, to.b)) + of.h;
}

// Whether the judges hold what a point leaves of the arc f against a
// length longer than the arc: they measure the remainder on its angles
// brought into 0..360 but the length on its angles as they stand, which
// for angles more than a turn apart (as a file may give them) counts the
// extra turn, so a point up to 0.1 before the start passes as a new start.
// Angles from -180 to 540 are brought within a turn of each other where
// the length is worked out and give the arc's own length.
bool longerThanDrawn(const ZUKEI& f)
{
    const auto usual = [](double a) { return a >= -180.0 && a <= 540.0; };
    if (usual(f.sa) && usual(f.ea))
        return false;
    using offset_table::angle360;
    return ncw_NcLength(&f) >
           gs_getArcLength(f.r, angle360(f.sa), angle360(f.ea)) + 1e-9 * (1.0 + std::fabs(f.r));
}

} // namespace

Reach reachOf(const ZUKEI& f)
{
    using namespace offset_table;
    Reach c;
    if (isLine(f)) {
        c.a = {f.sx, f.sy};
        c.b = {f.ex, f.ey};
        const double dx = f.ex - f.sx, dy = f.ey - f.sy;
        c.h = 1e-6 * std::sqrt(dx * dx + dy * dy);
    } else {
        const double r = std::fabs(f.r);
        const double sweep = isArc(f) ? sweepOf(f) : 360.0;
        if (sweep > 0.0 && sweep <= 180.0 && !longerThanDrawn(f)) {
            c.a = startOf(f);
            c.b = endOf(f);
            const double dx = c.b.x - c.a.x, dy = c.b.y - c.a.y;
            c.h = r - std::sqrt(std::max(0.0, r * r - 0.25 * (dx * dx + dy * dy)));
        } else {
            c.a = c.b = Point{f.sx, f.sy};
            c.h = r;
        }
        c.h += 1e-9 * (1.0 + r);
        if (isArc(f))
            c.smallest = r;
    }
    c.box = boxOf(c.a, c.b, c.h);
    return c;
}

double segmentDistance(Point p, Point a, Point b)
{
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double vv = vx * vx + vy * vy;
    const double t =
        vv > 0.0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / vv, 0.0, 1.0) : 0.0;
    const double dx = a.x + t * vx - p.x, dy = a.y + t * vy - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

namespace {

// A run ends where its entries would spread wider than this (mm) or
// number more than kRunLength.
constexpr double kRunSpan = 0.25;
constexpr size_t kRunLength = 32;

void grow(Reach& run, const Reach& entry)
{
    run.h = std::max(run.h, spread(entry, run));
    run.box = {std::fmin(run.box.x1, entry.box.x1), std::fmin(run.box.y1, entry.box.y1),
               std::fmax(run.box.x2, entry.box.x2), std::fmax(run.box.y2, entry.box.y2)};
    run.smallest = std::fmin(run.smallest, entry.smallest);
}

std::vector<OffsetGrid::Entry> cut(const std::vector<ReachRuns::Entry>& entries,
                                   std::vector<long>& runStart, std::vector<long>& runOf,
                                   std::vector<Reach>& runs, double growth)
{
    std::vector<OffsetGrid::Entry> cells;
    size_t p = 0;
    while (p < entries.size()) {
        Bounds b = entries[p].reach.box;
        size_t e = p + 1;
        while (e < entries.size() && e - p < kRunLength) {
            const Bounds& n = entries[e].reach.box;
            const Bounds u{std::fmin(b.x1, n.x1), std::fmin(b.y1, n.y1), std::fmax(b.x2, n.x2),
                           std::fmax(b.y2, n.y2)};
            if (std::max(u.x2 - u.x1, u.y2 - u.y1) > kRunSpan)
                break;
            b = u;
            ++e;
        }
        Reach run;
        run.a = entries[p].reach.a;
        run.b = entries[e - 1].reach.b;
        run.box = entries[p].reach.box;
        for (size_t k = p; k < e; ++k) {
            grow(run, entries[k].reach);
            runOf.push_back(static_cast<long>(runs.size()));
        }
        cells.push_back({static_cast<long>(runs.size()),
                         {run.box.x1 - growth, run.box.y1 - growth, run.box.x2 + growth,
                          run.box.y2 + growth}});
        runStart.push_back(static_cast<long>(p));
        runs.push_back(run);
        p = e;
    }
    runStart.push_back(static_cast<long>(entries.size()));
    return cells;
}

} // namespace

ReachRuns::ReachRuns(std::vector<Entry> entries, double growth, double query)
    : m_Entries(std::move(entries)),
      m_Grid(cut(m_Entries, m_RunStart, m_RunOf, m_Runs, growth), growth + query)
{
    if (m_Entries.empty())
        return;
    m_First = m_Entries.front().index;
    m_Position.assign(static_cast<size_t>(m_Entries.back().index - m_First + 2), 0);
    size_t p = 0;
    for (size_t k = 0; k < m_Position.size(); ++k) {
        while (p < m_Entries.size() && m_Entries[p].index < m_First + static_cast<long>(k))
            ++p;
        m_Position[k] = static_cast<long>(p);
    }
}

long ReachRuns::positionOf(long k) const
{
    if (k <= m_First)
        return 0;
    const long at = k - m_First;
    return at >= static_cast<long>(m_Position.size()) ? static_cast<long>(m_Entries.size())
                                                       : m_Position[static_cast<size_t>(at)];
}

void ReachRuns::update(long k, const Reach& r)
{
    const long p = positionOf(k);
    if (p >= static_cast<long>(m_Entries.size()) || m_Entries[static_cast<size_t>(p)].index != k)
        return;
    m_Entries[static_cast<size_t>(p)].reach = r;
    grow(m_Runs[static_cast<size_t>(m_RunOf[static_cast<size_t>(p)])], r);
}

} // namespace trim_reach
