// The distance guard of the offset driver: exact shortest distances
// between path figures and outline figures. The outline's figures are held
// in a tree of capsules (a segment and a radius that hold a stretch of
// figures), so that a path figure is measured only against the few outline
// figures that could come nearer than its distance: on an outline of many
// short figures, thousands lie within a tool radius of every path figure.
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

// The figure's bounds from its piece, which holds its ends and sweep.
Bounds boundsOf(const ZUKEI& z, const Piece& p)
{
    return p.round ? offset_table::boundsOf(z, p.sweep, p.a, p.b) : offset_table::boundsOf(z);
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

// Every point of a stretch of figures lies within h of the segment a-b.
struct Capsule {
    Point a, b;
    double h = 0.0;
};

// Rounding of the capsules' distances lies far below this; a stretch is
// passed over only when it keeps this much more than the distance asked.
constexpr double kSafe = 1e-7;

// Squares of distances: the capsules only pass stretches over, with
// kSafe to spare, so they need no roots.
double pointToSegment2(Point q, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    const double t =
        l2 > 0.0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    const double ex = q.x - (a.x + t * dx), ey = q.y - (a.y + t * dy);
    return ex * ex + ey * ey;
}

double segmentToSegment2(Point a, Point b, Point c, Point d)
{
    const double o1 = cross(a, b, c), o2 = cross(a, b, d);
    const double o3 = cross(c, d, a), o4 = cross(c, d, b);
    if (((o1 < 0.0 && o2 > 0.0) || (o1 > 0.0 && o2 < 0.0)) &&
        ((o3 < 0.0 && o4 > 0.0) || (o3 > 0.0 && o4 < 0.0)))
        return 0.0;
    return std::min({pointToSegment2(a, c, d), pointToSegment2(b, c, d), pointToSegment2(c, a, b),
                     pointToSegment2(d, a, b)});
}

// A line is its own capsule; an arc of at most half a turn lies within its
// sagitta of its chord, a longer one within its radius of its centre.
Capsule capsuleOf(const Piece& p)
{
    if (!p.round)
        return {p.a, p.b, 0.0};
    if (p.sweep <= 180.0) {
        const double half = distance(p.a, p.b) / 2.0;
        return {p.a, p.b, p.r - std::sqrt(std::max(0.0, p.r * p.r - half * half))};
    }
    return {p.c, p.c, p.r};
}

// Whether no two points of the capsules come nearer than limit + kSafe.
bool capsulesKeep(const Capsule& p, const Capsule& q, double limit)
{
    const double reach = limit + kSafe + p.h + q.h;
    return segmentToSegment2(p.a, p.b, q.a, q.b) >= reach * reach;
}

// Whether no two points of the bounds come nearer than limit + kSafe.
bool boundsKeep(const Bounds& a, const Bounds& b, double limit)
{
    const double dx = std::max({0.0, b.x1 - a.x2, a.x1 - b.x2});
    const double dy = std::max({0.0, b.y1 - a.y2, a.y1 - b.y2});
    const double reach = limit + kSafe;
    return dx * dx + dy * dy >= reach * reach;
}

bool overlaps(const Bounds& a, const Bounds& b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

Bounds joined(const Bounds& a, const Bounds& b)
{
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2),
            std::max(a.y2, b.y2)};
}

// The outline's figures in table order, in a binary tree of stretches of
// neighbouring figures: each node holds the bounds of its figures and a
// capsule round them. A search starts from the stretches about as large as
// the distance asked that lie near the path figure, found through a grid.
class OutlineTree {
public:
    OutlineTree(std::vector<Piece> pieces, std::vector<Bounds> bounds, double reach)
        : m_Pieces(std::move(pieces)), m_Bounds(std::move(bounds)), m_Starts(startsOf(reach), reach)
    {
    }

    // Whether a path figure p with bounds b keeps at least limit from every
    // outline figure whose bounds meet reach.
    bool keeps(const Piece& p, const Bounds& b, const Bounds& reach, double limit) const
    {
        const Capsule cp = capsuleOf(p);
        // A stretch whose figures all lie out of reach, or farther than
        // limit, is passed over; a figure is measured as the plain search
        // measures it.
        auto far = [&](const Bounds& nb, const Capsule& nc) {
            return !overlaps(nb, reach) || boundsKeep(b, nb, limit) || capsulesKeep(cp, nc, limit);
        };
        m_Starts.query(reach, m_Stack);
        while (!m_Stack.empty()) {
            const Node& n = m_Nodes[static_cast<size_t>(m_Stack.back())];
            m_Stack.pop_back();
            if (far(n.bounds, n.capsule))
                continue;
            if (n.left < 0) {
                for (int k = n.lo; k < n.hi; ++k) {
                    const size_t i = static_cast<size_t>(k);
                    if (overlaps(m_Bounds[i], reach) && boundsApart(b, m_Bounds[i]) < limit &&
                        !capsulesKeep(cp, m_Capsules[i], limit) &&
                        pieceDistance(p, m_Pieces[i]) < limit)
                        return false;
                }
                continue;
            }
            m_Stack.push_back(n.left);
            m_Stack.push_back(n.right);
        }
        return true;
    }

private:
    static constexpr int kLeaf = 4;
    struct Node {
        Bounds bounds;
        Capsule capsule;
        int lo = 0, hi = 0;
        int left = -1, right = -1;
    };

    // Builds the tree; the nodes no wider than two reaches whose parents
    // are wider, and the leaves below wider nodes, are the search's starts.
    // Only they and the nodes below them get capsules.
    std::vector<OffsetGrid::Entry> startsOf(double reach)
    {
        m_Capsules.reserve(m_Pieces.size());
        for (const Piece& p : m_Pieces)
            m_Capsules.push_back(capsuleOf(p));
        std::vector<OffsetGrid::Entry> starts;
        if (m_Pieces.empty())
            return starts;
        build(0, static_cast<int>(m_Pieces.size()));
        std::vector<int> open{0};
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            const Node& n = m_Nodes[static_cast<size_t>(at)];
            const double side = std::max(n.bounds.x2 - n.bounds.x1, n.bounds.y2 - n.bounds.y1);
            if (n.left < 0 || side <= 2.0 * reach) {
                starts.push_back({at, n.bounds});
                encapsulate(at);
                continue;
            }
            open.push_back(n.left);
            open.push_back(n.right);
        }
        return starts;
    }

    // The node of lo..hi and the nodes below it, with their bounds.
    int build(int lo, int hi)
    {
        const int at = static_cast<int>(m_Nodes.size());
        m_Nodes.emplace_back();
        Node n;
        n.lo = lo;
        n.hi = hi;
        if (hi - lo > kLeaf) {
            const int mid = lo + (hi - lo) / 2;
            n.left = build(lo, mid);
            n.right = build(mid, hi);
            n.bounds = joined(m_Nodes[static_cast<size_t>(n.left)].bounds,
                              m_Nodes[static_cast<size_t>(n.right)].bounds);
        } else {
            n.bounds = m_Bounds[static_cast<size_t>(lo)];
            for (int k = lo + 1; k < hi; ++k)
                n.bounds = joined(n.bounds, m_Bounds[static_cast<size_t>(k)]);
        }
        m_Nodes[static_cast<size_t>(at)] = n;
        return at;
    }

    // The capsules of the node at and of the nodes below it.
    void encapsulate(int at)
    {
        Node& n = m_Nodes[static_cast<size_t>(at)];
        n.capsule = {m_Capsules[static_cast<size_t>(n.lo)].a,
                     m_Capsules[static_cast<size_t>(n.hi - 1)].b, 0.0};
        for (int k = n.lo; k < n.hi; ++k) {
            const Capsule& c = m_Capsules[static_cast<size_t>(k)];
            // The distance from a segment is convex: a capsule's farthest
            // point lies round one of its ends.
            const double ends = std::max(pointToSegment2(c.a, n.capsule.a, n.capsule.b),
                                         pointToSegment2(c.b, n.capsule.a, n.capsule.b));
            n.capsule.h = std::max(n.capsule.h, std::sqrt(ends) + c.h);
        }
        if (n.left >= 0) {
            const int left = n.left, right = n.right;
            encapsulate(left);
            encapsulate(right);
        }
    }

    std::vector<Piece> m_Pieces;
    std::vector<Bounds> m_Bounds;
    std::vector<Capsule> m_Capsules;
    std::vector<Node> m_Nodes;
    OffsetGrid m_Starts;
    mutable std::vector<long> m_Stack;
};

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
    std::vector<Bounds> bounds;
    pieces.reserve(outline.size());
    bounds.reserve(outline.size());
    for (long i : outline) {
        pieces.push_back(pieceOf(figs[i]));
        bounds.push_back(boundsOf(figs[i], pieces.back()));
    }
    const OutlineTree tree(std::move(pieces), std::move(bounds), reach);

    for (const auto& c : chains) {
        if (!checked(c))
            continue;
        const double limit = c.distance - kSlack;
        for (long k = c.pathFirst; k <= c.pathLast; ++k) {
            const ZUKEI& z = figs[k];
            if (!usable(z) || z.ltype == 0)
                continue;
            const Piece p = pieceOf(z);
            const Bounds b = boundsOf(z, p);
            const Bounds reachOf{b.x1 - limit, b.y1 - limit, b.x2 + limit, b.y2 + limit};
            if (!tree.keeps(p, b, reachOf, limit))
                return false;
        }
    }
    return true;
}
