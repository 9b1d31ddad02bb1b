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

// A run of figures in table order in a binary tree of stretches of
// neighbouring figures: each node holds the bounds of its figures and a
// capsule round them. The nodes no wider than two reaches whose parents are
// wider, and the leaves below wider nodes, are the starts of a search; only
// they and the nodes below them get capsules. Filled figure by figure and
// built once filled; cleared for the next run, it keeps its memory.
class Stretches {
public:
    struct Node {
        Bounds bounds;
        Capsule capsule;
        int lo = 0, hi = 0;
        int left = -1, right = -1;
    };

    // leaf: the most figures a leaf holds.
    explicit Stretches(int leaf) : m_Leaf(leaf) {}

    void add(const ZUKEI& z)
    {
        m_Pieces.push_back(pieceOf(z));
        m_Bounds.push_back(boundsOf(z, m_Pieces.back()));
    }
    size_t size() const { return m_Pieces.size(); }
    void clear()
    {
        m_Pieces.clear();
        m_Bounds.clear();
        m_Capsules.clear();
        m_Nodes.clear();
        m_Starts.clear();
    }

    void build(double reach)
    {
        for (const Piece& p : m_Pieces)
            m_Capsules.push_back(capsuleOf(p));
        if (m_Pieces.empty())
            return;
        // A tree of n leaves has 2n - 1 nodes, and no leaf is empty.
        m_Nodes.reserve(2 * m_Pieces.size());
        build(0, static_cast<int>(m_Pieces.size()));
        m_Open.assign(1, 0);
        while (!m_Open.empty()) {
            const int at = m_Open.back();
            m_Open.pop_back();
            const Node& n = m_Nodes[static_cast<size_t>(at)];
            const double side = std::max(n.bounds.x2 - n.bounds.x1, n.bounds.y2 - n.bounds.y1);
            if (n.left < 0 || side <= 2.0 * reach) {
                m_Starts.push_back({at, n.bounds});
                encapsulate(at);
                continue;
            }
            m_Open.push_back(n.left);
            m_Open.push_back(n.right);
        }
    }

    const std::vector<OffsetGrid::Entry>& starts() const { return m_Starts; }
    const Node& node(long at) const { return m_Nodes[static_cast<size_t>(at)]; }
    const Piece& piece(int k) const { return m_Pieces[static_cast<size_t>(k)]; }
    const Bounds& bounds(int k) const { return m_Bounds[static_cast<size_t>(k)]; }
    const Capsule& capsule(int k) const { return m_Capsules[static_cast<size_t>(k)]; }

private:
    // The node of lo..hi and the nodes below it, with their bounds.
    int build(int lo, int hi)
    {
        const int at = static_cast<int>(m_Nodes.size());
        m_Nodes.emplace_back();
        Bounds b;
        int left = -1, right = -1;
        if (hi - lo > m_Leaf) {
            const int mid = lo + (hi - lo) / 2;
            left = build(lo, mid);
            right = build(mid, hi);
            b = joined(m_Nodes[static_cast<size_t>(left)].bounds,
                       m_Nodes[static_cast<size_t>(right)].bounds);
        } else {
            b = m_Bounds[static_cast<size_t>(lo)];
            for (int k = lo + 1; k < hi; ++k)
                b = joined(b, m_Bounds[static_cast<size_t>(k)]);
        }
        Node& n = m_Nodes[static_cast<size_t>(at)];
        n.bounds = b;
        n.lo = lo;
        n.hi = hi;
        n.left = left;
        n.right = right;
        return at;
    }

    // The capsules of the node at and of the nodes below it. A leaf's
    // holds its figures' capsules. A parent's runs from its first half's
    // start to its second half's end and holds both halves' capsules: a half
    // lies within its own capsule's reach of its segment, and distance from
    // a segment is convex, so the half's farthest point from the parent's
    // segment lies round one of the half's ends (one of which is an end of
    // the parent's segment).
    void encapsulate(int at)
    {
        Node& n = m_Nodes[static_cast<size_t>(at)];
        if (n.left < 0) {
            if (n.hi - n.lo == 1) {
                n.capsule = m_Capsules[static_cast<size_t>(n.lo)];
                return;
            }
            n.capsule = {m_Capsules[static_cast<size_t>(n.lo)].a,
                         m_Capsules[static_cast<size_t>(n.hi - 1)].b, 0.0};
            for (int k = n.lo; k < n.hi; ++k) {
                const Capsule& c = m_Capsules[static_cast<size_t>(k)];
                const double ends = std::max(pointToSegment2(c.a, n.capsule.a, n.capsule.b),
                                             pointToSegment2(c.b, n.capsule.a, n.capsule.b));
                n.capsule.h = std::max(n.capsule.h, std::sqrt(ends) + c.h);
            }
            return;
        }
        const int left = n.left, right = n.right;
        encapsulate(left);
        encapsulate(right);
        const Capsule& l = m_Nodes[static_cast<size_t>(left)].capsule;
        const Capsule& r = m_Nodes[static_cast<size_t>(right)].capsule;
        Capsule c{l.a, r.b, 0.0};
        c.h = std::max(std::sqrt(pointToSegment2(l.b, c.a, c.b)) + l.h,
                       std::sqrt(pointToSegment2(r.a, c.a, c.b)) + r.h);
        m_Nodes[static_cast<size_t>(at)].capsule = c;
    }

    int m_Leaf;
    std::vector<Piece> m_Pieces;
    std::vector<Bounds> m_Bounds;
    std::vector<Capsule> m_Capsules;
    std::vector<Node> m_Nodes;
    std::vector<OffsetGrid::Entry> m_Starts;
    std::vector<int> m_Open;
};

Bounds grown(const Bounds& b, double by) { return {b.x1 - by, b.y1 - by, b.x2 + by, b.y2 + by}; }

// The outline's stretches, their starts found through a grid. A stretch of
// the path is set against the stretches of the outline near it; a pair
// whose figures all lie farther apart than the distance asked is passed
// over whole, so that neighbouring path figures share the work of passing
// over what lies near all of them. Of a pair left open the one of the
// larger capsule is split; two leaves have their figures measured pair by
// pair as a search for a single path figure measures them.
class OutlineTree {
public:
    // outline: built with reach at least every limit asked.
    OutlineTree(const Stretches& outline, double reach)
        : m_Outline(outline), m_Starts(outline.starts(), reach)
    {
    }

    // Whether every figure of the path keeps at least limit from every
    // outline figure whose bounds meet the path figure's bounds grown by
    // limit.
    bool keeps(const Stretches& path, double limit) const
    {
        for (const OffsetGrid::Entry& start : path.starts()) {
            m_Starts.query(grown(start.bounds, limit), m_Found);
            for (long o : m_Found)
                m_Stack.push_back({static_cast<int>(start.index), static_cast<int>(o)});
            while (!m_Stack.empty()) {
                const auto [pi, oi] = m_Stack.back();
                m_Stack.pop_back();
                const Stretches::Node& pn = path.node(pi);
                const Stretches::Node& on = m_Outline.node(oi);
                if (!overlaps(on.bounds, grown(pn.bounds, limit)) ||
                    boundsKeep(pn.bounds, on.bounds, limit) ||
                    capsulesKeep(pn.capsule, on.capsule, limit))
                    continue;
                const bool pathLeaf = pn.left < 0, outlineLeaf = on.left < 0;
                if (pathLeaf && outlineLeaf) {
                    if (!leavesKeep(path, pn, on, limit)) {
                        m_Stack.clear();
                        return false;
                    }
                } else if (outlineLeaf || (!pathLeaf && pn.capsule.h >= on.capsule.h)) {
                    m_Stack.push_back({pn.left, oi});
                    m_Stack.push_back({pn.right, oi});
                } else {
                    m_Stack.push_back({pi, on.left});
                    m_Stack.push_back({pi, on.right});
                }
            }
        }
        return true;
    }

private:
    // Each path figure of pn against each outline figure of on, measured
    // only where their bounds and capsules leave it open.
    bool leavesKeep(const Stretches& path, const Stretches::Node& pn, const Stretches::Node& on,
                    double limit) const
    {
        for (int j = pn.lo; j < pn.hi; ++j) {
            const Bounds& b = path.bounds(j);
            const Bounds reach = grown(b, limit);
            const Capsule& cp = path.capsule(j);
            for (int k = on.lo; k < on.hi; ++k) {
                const Bounds& qb = m_Outline.bounds(k);
                if (overlaps(qb, reach) && boundsApart(b, qb) < limit &&
                    !capsulesKeep(cp, m_Outline.capsule(k), limit) &&
                    pieceDistance(path.piece(j), m_Outline.piece(k)) < limit)
                    return false;
            }
        }
        return true;
    }

    const Stretches& m_Outline;
    OffsetGrid m_Starts;
    mutable std::vector<long> m_Found;
    mutable std::vector<std::pair<int, int>> m_Stack;
};

// The path is searched in runs of this many figures, whose tree stays
// small and reuses its memory.
constexpr size_t kPathRun = 512;

bool usable(const ZUKEI& z) { return z.type > 0 && (isLine(z) || isRound(z)); }

bool checked(const CMLineOffset::LaidChain& c) { return c.closed && c.distance >= kMarkDistance; }

bool openPath(const CMLineOffset::LaidChain& c) { return !c.closed && c.distance >= kMarkDistance; }

// Whether no live, marked path figure of the chains measure picks comes
// nearer than its chain's distance (less the slack) to a figure of a
// closed outline.
template <class Pick>
bool pathsKeepOutlines(const ZUKEI* figs, const std::vector<CMLineOffset::LaidChain>& chains, Pick measure)
{
    // The closed outlines, each figure once (the passes share them).
    std::vector<long> outline;
    double reach = 0.0;
    for (const auto& c : chains) {
        if (measure(c))
            reach = std::max(reach, c.distance);
        if (!checked(c))
            continue;
        for (long i = c.sourceFirst; i <= c.sourceLast; ++i)
            if (usable(figs[i]))
                outline.push_back(i);
    }
    std::sort(outline.begin(), outline.end());
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.empty() || reach == 0.0)
        return true;

    Stretches outlineStretches(4);
    for (long i : outline)
        outlineStretches.add(figs[i]);
    outlineStretches.build(reach);
    const OutlineTree tree(outlineStretches, reach);

    Stretches path(1);
    for (const auto& c : chains) {
        if (!measure(c))
            continue;
        const double limit = c.distance - kSlack;
        for (long k = c.pathFirst; k <= c.pathLast; ++k) {
            const ZUKEI& z = figs[k];
            if (!usable(z) || z.ltype == 0)
                continue;
            path.add(z);
            if (path.size() < kPathRun && k < c.pathLast)
                continue;
            path.build(limit);
            if (!tree.keeps(path, limit))
                return false;
            path.clear();
        }
        if (path.size() > 0) {
            path.build(limit);
            if (!tree.keeps(path, limit))
                return false;
            path.clear();
        }
    }
    return true;
}

} // namespace

bool OffsetKeepsDistance(const ZUKEI* figs, const std::vector<CMLineOffset::LaidChain>& chains)
{
    for (const auto& c : chains) {
        if (!checked(c))
            continue;
        // A closed outline whose copies all vanished has no path.
        bool path = false;
        for (long k = c.pathFirst; k <= c.pathLast && !path; ++k)
            path = usable(figs[k]) && figs[k].ltype != 0;
        if (!path)
            return false;
    }
    return pathsKeepOutlines(figs, chains, checked);
}

bool OpenPathsKeepOutlines(const ZUKEI* figs, const std::vector<CMLineOffset::LaidChain>& chains)
{
    return pathsKeepOutlines(figs, chains, openPath);
}
