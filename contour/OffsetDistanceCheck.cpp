// The distance guard of the offset driver: exact shortest distances
// between path figures and outline figures, neighbours found through the
// offset grid.
#include "contour/OffsetDistanceCheck.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "contour/OffsetGrid.h"
#include "contour/OffsetTable.h"

using namespace offset_table;

namespace {

constexpr double kSlack = 0.001;
constexpr double kMarkDistance = 0.002;
constexpr double kDeg = 180.0 / std::numbers::pi;

// A line, or an arc or circle, with what the distances need of it.
struct Piece {
    bool round = false;
    Point a, b;         // start and end
    Point c;            // centre
    double r = 0.0;     // |radius|
    double sa = 0.0;    // start angle, degrees
    double sweep = 0.0; // in the direction of travel, degrees
    bool ccw = true;
};

Piece pieceOf(const ZUKEI& z)
{
    Piece p;
    p.a = startOf(z);
    p.b = endOf(z);
    if (isRound(z)) {
        p.round = true;
        p.c = {z.sx, z.sy};
        p.r = std::fabs(z.r);
        p.sa = z.sa;
        p.sweep = sweepOf(z);
        p.ccw = z.r >= 0.0;
    }
    return p;
}

double length(double x, double y) { return std::hypot(x, y); }
double distance(Point p, Point q) { return length(p.x - q.x, p.y - q.y); }

// Whether the point of the piece's circle in direction (x, y) from its
// centre lies on the arc.
bool onArc(const Piece& p, double x, double y)
{
    if (p.sweep >= 360.0)
        return true;
    const double a = std::atan2(y, x) * kDeg;
    return angle360(p.ccw ? a - p.sa : p.sa - a) <= p.sweep;
}

double pointToPiece(Point q, const Piece& p)
{
    if (!p.round) {
        const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
        const double l2 = dx * dx + dy * dy;
        const double t =
            l2 > 0.0 ? std::clamp(((q.x - p.a.x) * dx + (q.y - p.a.y) * dy) / l2, 0.0, 1.0) : 0.0;
        return length(q.x - (p.a.x + t * dx), q.y - (p.a.y + t * dy));
    }
    const double vx = q.x - p.c.x, vy = q.y - p.c.y;
    const double dv = length(vx, vy);
    if (dv == 0.0)
        return p.r;
    if (onArc(p, vx, vy))
        return std::fabs(dv - p.r);
    return std::min(distance(q, p.a), distance(q, p.b));
}

double endsApart(const Piece& p, const Piece& q)
{
    return std::min({pointToPiece(p.a, q), pointToPiece(p.b, q), pointToPiece(q.a, p),
                     pointToPiece(q.b, p)});
}

double cross(Point o, Point a, Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double lineToLine(const Piece& p, const Piece& q)
{
    const double o1 = cross(p.a, p.b, q.a), o2 = cross(p.a, p.b, q.b);
    const double o3 = cross(q.a, q.b, p.a), o4 = cross(q.a, q.b, p.b);
    if (((o1 < 0.0 && o2 > 0.0) || (o1 > 0.0 && o2 < 0.0)) &&
        ((o3 < 0.0 && o4 > 0.0) || (o3 > 0.0 && o4 < 0.0)))
        return 0.0;
    // Apart (or touching, which an end shows), the nearest points include
    // an end of one of them.
    return endsApart(p, q);
}

double lineToArc(const Piece& l, const Piece& a)
{
    double best = endsApart(l, a);
    const double dx = l.b.x - l.a.x, dy = l.b.y - l.a.y;
    const double len = length(dx, dy);
    if (len == 0.0)
        return best;
    const double ux = dx / len, uy = dy / len;
    // The foot of the centre on the line: the nearest points inside both
    // lie on the normal through the centre, unless the two cross.
    const double t = (a.c.x - l.a.x) * ux + (a.c.y - l.a.y) * uy;
    const Point f{l.a.x + t * ux, l.a.y + t * uy};
    const double df = distance(f, a.c);
    if (t >= 0.0 && t <= len && df > 0.0 && onArc(a, f.x - a.c.x, f.y - a.c.y))
        best = std::min(best, std::fabs(df - a.r));
    if (df <= a.r) {
        const double h = std::sqrt(a.r * a.r - df * df);
        for (const double s : {-h, h}) {
            const Point x{f.x + s * ux, f.y + s * uy};
            if (t + s >= 0.0 && t + s <= len && onArc(a, x.x - a.c.x, x.y - a.c.y))
                return 0.0;
        }
    }
    return best;
}

double arcToArc(const Piece& p, const Piece& q)
{
    double best = endsApart(p, q);
    const double dx = q.c.x - p.c.x, dy = q.c.y - p.c.y;
    const double dc = length(dx, dy);
    if (dc == 0.0) {
        // Concentric: the radii apart wherever the two share a direction.
        if (onArc(p, q.a.x - p.c.x, q.a.y - p.c.y) || onArc(q, p.a.x - q.c.x, p.a.y - q.c.y))
            best = std::min(best, std::fabs(p.r - q.r));
        return best;
    }
    const double ux = dx / dc, uy = dy / dc;
    // Inside both, the nearest points lie on the line through the centres.
    for (const double sp : {-1.0, 1.0}) {
        if (!onArc(p, sp * ux, sp * uy))
            continue;
        const Point pp{p.c.x + sp * p.r * ux, p.c.y + sp * p.r * uy};
        for (const double sq : {-1.0, 1.0}) {
            if (onArc(q, sq * ux, sq * uy))
                best = std::min(best,
                                distance(pp, {q.c.x + sq * q.r * ux, q.c.y + sq * q.r * uy}));
        }
    }
    if (dc <= p.r + q.r && dc >= std::fabs(p.r - q.r)) {
        const double along = (dc * dc + p.r * p.r - q.r * q.r) / (2.0 * dc);
        const double h = std::sqrt(std::max(0.0, p.r * p.r - along * along));
        const Point m{p.c.x + along * ux, p.c.y + along * uy};
        for (const double s : {-h, h}) {
            const Point x{m.x - s * uy, m.y + s * ux};
            if (onArc(p, x.x - p.c.x, x.y - p.c.y) && onArc(q, x.x - q.c.x, x.y - q.c.y))
                return 0.0;
        }
    }
    return best;
}

double pieceDistance(const Piece& p, const Piece& q)
{
    if (!p.round && !q.round)
        return lineToLine(p, q);
    if (!p.round)
        return lineToArc(p, q);
    if (!q.round)
        return lineToArc(q, p);
    return arcToArc(p, q);
}

// How far apart two bounds lie (0 when they meet): no two figures they
// hold come nearer.
double boundsApart(const Bounds& a, const Bounds& b)
{
    const double dx = std::max({0.0, b.x1 - a.x2, a.x1 - b.x2});
    const double dy = std::max({0.0, b.y1 - a.y2, a.y1 - b.y2});
    return length(dx, dy);
}

bool usable(const ZUKEI& z) { return z.type > 0 && (isLine(z) || isRound(z)); }

bool checked(const CMLineOffset::LaidChain& c) { return c.closed && c.distance >= kMarkDistance; }

} // namespace

bool OffsetKeepsDistance(const ZUKEI* figs, const std::vector<CMLineOffset::LaidChain>& chains)
{
    // The closed outlines, each figure once (the passes share them).
    std::vector<long> outline;
    double reach = 0.0;
    for (const auto& c : chains) {
        if (!checked(c))
            continue;
        reach = std::max(reach, c.distance);
        for (long i = c.sourceFirst; i <= c.sourceLast; ++i)
            if (usable(figs[i]))
                outline.push_back(i);
        // A closed outline whose copies all vanished has no path.
        bool path = false;
        for (long k = c.pathFirst; k <= c.pathLast && !path; ++k)
            path = usable(figs[k]) && figs[k].ltype != 0;
        if (!path)
            return false;
    }
    std::sort(outline.begin(), outline.end());
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.empty())
        return true;

    std::vector<Piece> pieces;
    std::vector<OffsetGrid::Entry> entries;
    pieces.reserve(outline.size());
    entries.reserve(outline.size());
    for (long i : outline) {
        entries.push_back({static_cast<long>(pieces.size()), boundsOf(figs[i])});
        pieces.push_back(pieceOf(figs[i]));
    }
    const OffsetGrid grid(std::move(entries), reach);

    for (const auto& c : chains) {
        if (!checked(c))
            continue;
        const double limit = c.distance - kSlack;
        for (long k = c.pathFirst; k <= c.pathLast; ++k) {
            const ZUKEI& z = figs[k];
            if (!usable(z) || z.ltype == 0)
                continue;
            const Bounds b = boundsOf(z);
            const Piece p = pieceOf(z);
            const Bounds reachOf{b.x1 - limit, b.y1 - limit, b.x2 + limit, b.y2 + limit};
            const bool kept = grid.visit(reachOf, [&](long n, const Bounds& nb) {
                return boundsApart(b, nb) >= limit ||
                       pieceDistance(p, pieces[static_cast<size_t>(n)]) >= limit;
            });
            if (!kept)
                return false;
        }
    }
    return true;
}
