// Corner arcs between offset copies, and the connection check that trims
// crossing copies after the run.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "contour/MLineOffset.h"
#include "contour/OffsetGrid.h"
#include "contour/OffsetTable.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

using namespace offset_table;

namespace {

constexpr double kChainTolerance = 0.01;
const COLORREF kCheckPen = makeRgb(55, 155, 255);
const COLORREF kTrimmed = makeRgb(0, 155, 255);

// The end (atEnd) or start of fig moved by d to the right of its travel;
// an arc takes the radius r + d and counts as collapsed when that radius
// changes sign or falls below the gap.
Point offsetEnd(const ZUKEI& fig, double d, bool atEnd, bool* collapsed)
{
    *collapsed = false;
    if (isLine(fig)) {
        Point p = atEnd ? Point{fig.ex, fig.ey} : Point{fig.sx, fig.sy};
        gs_posOffSet(&p.x, &p.y, gs_GetAngle(fig.sx, fig.sy, fig.ex, fig.ey), d);
        return p;
    }
    const double r = fig.r + d;
    *collapsed = gs_sgn(r) != gs_sgn(fig.r) || std::fabs(r) < kCornerGap;
    Point s, e;
    gs_ArcEdgePoint(fig.sx, fig.sy, r, fig.sa, fig.ea, &s.x, &s.y, &e.x, &e.y);
    return atEnd ? e : s;
}

bool sameDirection(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0)) <= 0.0005;
}

// The crossings of two figures, ordered as the shared solver orders them
// (lines meet in one point, written to both; a line and a circle, or two
// circles, in two, point 1 the one with the larger x), but worked out
// exactly: the solver sets line coordinates within 3e-5 of an axis to 0
// and takes a line or circle within 0.0001 of touching for touching, which
// for copies that meet at a shallow angle (short chords and arcs of large
// radius) moves the crossing off both of them, or to a far end of them.
bool crossings(const ZUKEI& a, const ZUKEI& b, Point* p1, Point* p2)
{
    constexpr double kParallel = 0.0005 * std::numbers::pi / 180.0;
    constexpr double kUpright = 0.0002 * std::numbers::pi / 180.0;
    if (isLine(a) && isLine(b)) {
        const double ax = a.ex - a.sx, ay = a.ey - a.sy, bx = b.ex - b.sx, by = b.ey - b.sy;
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        const double den = ax * by - ay * bx;
        if (!(la > 0.0 && lb > 0.0) || std::fabs(den) < std::sin(kParallel) * la * lb)
            return false;
        const double t = ((b.sx - a.sx) * by - (b.sy - a.sy) * bx) / den;
        *p1 = *p2 = Point{a.sx + t * ax, a.sy + t * ay};
        return true;
    }
    if (!(isLine(a) || isRound(a)) || !(isLine(b) || isRound(b)))
        return false;
    if (isLine(a) || isLine(b)) {
        const ZUKEI& l = isLine(a) ? a : b;
        const ZUKEI& c = isLine(a) ? b : a;
        const double dx = l.ex - l.sx, dy = l.ey - l.sy;
        const double len = std::hypot(dx, dy);
        if (len == 0.0)
            return false;
        // Half the chord either side of the foot of the centre.
        double ux = dx / len, uy = dy / len;
        const double t = (c.sx - l.sx) * ux + (c.sy - l.sy) * uy;
        const Point f{l.sx + t * ux, l.sy + t * uy};
        const double r = std::fabs(c.r);
        const double d = std::hypot(f.x - c.sx, f.y - c.sy);
        if (d > r)
            return false;
        const double h = std::sqrt((r - d) * (r + d));
        if (ux < 0.0 || (ux == 0.0 && uy < 0.0)) {
            ux = -ux;
            uy = -uy;
        }
        const double s = (ux < std::sin(kUpright) ? uy : ux) >= 0.0 ? 1.0 : -1.0;
        *p1 = Point{f.x + s * h * ux, f.y + s * h * uy};
        *p2 = Point{f.x - s * h * ux, f.y - s * h * uy};
        return true;
    }
    const double r1 = std::fabs(a.r), r2 = std::fabs(b.r);
    const double dx = b.sx - a.sx, dy = b.sy - a.sy;
    const double d = std::hypot(dx, dy);
    if (d < 1e-9 || d > r1 + r2 || d < std::fabs(r1 - r2))
        return false;
    const double ux = dx / d, uy = dy / d;
    const double along = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const double s = (std::fabs(dy) < 0.001 ? ux : -uy) >= 0.0 ? 1.0 : -1.0;
    const Point m{a.sx + along * ux, a.sy + along * uy};
    *p1 = Point{m.x - s * h * uy, m.y + s * h * ux};
    *p2 = Point{m.x + s * h * uy, m.y - s * h * ux};
    return true;
}

// The setters and the corner step write an angle as it comes (0..360, or
// -180..180) whatever the other angle is, and an arc whose end angle lies
// a turn (within 0.001 degree) after its start reads as a full circle: an
// arc of a few thousandths of a degree, cut or made so, would become one.
// The angle just written (the end when atEnd) goes back by that turn; an
// arc that the cut reversed is left without sweep.
void keepBelowATurn(ZUKEI& z, bool atEnd)
{
    const bool ccw = z.r >= 0.0;
    if (!isArc(z) || std::fabs((ccw ? z.ea - z.sa : z.sa - z.ea) - 360.0) > 0.001)
        return;
    double& moved = atEnd ? z.ea : z.sa;
    moved += ccw == atEnd ? -360.0 : 360.0;
    if ((ccw ? z.ea - z.sa : z.sa - z.ea) < 0.0)
        moved = atEnd ? z.sa : z.ea;
}

// Moves the leads of a closed chain from its old start and end to the ends
// of its surviving first and last figures.
void moveLeads(ZUKEI* figs, const CMLineOffset::ClosedChain& chain, Point oldStart, Point oldEnd)
{
    // The surviving first and last marked figures of the chain.
    long first = chain.first;
    while (first < chain.last && (figs[first].type < 0 || figs[first].ltype == 0))
        ++first;
    long last = chain.last;
    while (last > first && (figs[last].type < 0 || figs[last].ltype == 0))
        --last;
    if (figs[first].type < 0 || figs[first].ltype == 0)
        return;

    // The leads went on and off at the old ends; they follow the ends.
    auto shift = [&](long k1, long k2, Point from, Point to) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        if (dx == 0.0 && dy == 0.0)
            return;
        for (long k = k1; k <= k2; ++k) {
            ZUKEI& z = figs[k];
            if (z.type <= 0)
                continue;
            z.sx += dx;
            z.sy += dy;
            if (isLine(z)) {
                z.ex += dx;
                z.ey += dy;
            }
        }
    };
    shift(chain.leadInFirst, chain.leadInLast, oldStart, startOf(figs[first]));
    shift(chain.leadOutFirst, chain.leadOutLast, oldEnd, endOf(figs[last]));
}

} // namespace

int CMLineOffset::MOffsetLineAddCorner_R(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                         long i, int type)
{
    return AddCorner(figs, disp, sel, mask, count, i, i + 1, type);
}

int CMLineOffset::AddCorner(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long i,
                            long j, int type)
{
    if (type != 1 && type != 2 && type != 13)
        return 0;
    if (type == 13) {
        const std::uint32_t a = figs[i].flag1;
        const std::uint32_t b = figs[j].flag1;
        if (!hasBit(a, FlagBit::Compensation) || !hasBit(b, FlagBit::Compensation))
            return 0;
        if (hasBit(a, FlagBit::RightSide) != hasBit(b, FlagBit::RightSide)) {
            platform::messageBox("連続する２図形の補正方向が異なります\n\n処理を中断します");
            m_Failed = true;
            return 0;
        }
    }
    if (std::fabs(m_Distance) < 0.002)
        return 0;
    // Every gap a tool-centre path would otherwise jump is rounded: an
    // outline drawn in fine chords turns by a fraction of a degree at each
    // corner, and a path that skips those corners is no offset.
    if (CornerArc(figs, disp, sel, mask, count, i, j, m_Distance, kJoinedGap) == 0)
        return 0;
    m_CornerAdded = 1;
    return 1;
}

int CMLineOffset::MLineOffset_R(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long i,
                                long j, double d, double /*radiusTolerance*/)
{
    return CornerArc(figs, disp, sel, mask, count, i, j, d, kCornerGap);
}

int CMLineOffset::CornerArc(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long i,
                            long j, double d, double minGap)
{
    if (sel[j] != 1)
        return 0;
    const ZUKEI& first = figs[i];
    const ZUKEI& second = figs[j];
    if (!(isLine(first) || isArc(first)) || !(isLine(second) || isArc(second)))
        return 0;
    const Point c = endOf(first);
    bool collapsedA = false;
    bool collapsedB = false;
    const Point qa = offsetEnd(first, d, true, &collapsedA);
    const Point qb = offsetEnd(second, d, false, &collapsedB);

    const double toA = gs_GetAngle(c.x, c.y, qa.x, qa.y);
    const double toB = gs_GetAngle(c.x, c.y, qb.x, qb.y);
    double a = toA;
    double b = toB;
    if (d < 0.0)
        std::swap(a, b);
    if (a > 180.0)
        a -= 360.0;
    if (b > 180.0)
        b -= 360.0;
    if (a > b)
        b += 360.0;
    // The copies cross at an inside corner; the connection check trims
    // them. Next to an arc that vanished in the offset there is no corner
    // to round: the copies on either side of it cross and are trimmed the
    // same way, as a sharp corner.
    if (b - a > 180.0 || collapsedA || collapsedB)
        return 0;
    if (gs_Getlength(qa.x, qa.y, qb.x, qb.y) <= minGap)
        return 0;
    if (!HasRoom(count, 1))
        return 0;

    ZUKEI arc = second;
    arc.type = FigureKind::Arc;
    arc.sx = c.x;
    arc.sy = c.y;
    arc.ex = arc.ey = 0.0;
    arc.r = d;
    arc.sa = toA;
    arc.ea = toB;
    keepBelowATurn(arc, true);
    arc.ltype = 1;
    Append(figs, disp, sel, mask, count, arc);
    return 1;
}

int CMLineOffset::MLineOffsetAfterSet(ZUKEI* fig, double x, double y, int mode, double tolerance,
                                      double* remaining)
{
    if (isLine(*fig)) {
        switch (mode) {
        case -1:
            fig->sx = x;
            fig->sy = y;
            return 0;
        case -2:
            fig->ex = x;
            fig->ey = y;
            return 0;
        default: break;
        }
        if (mode != 1 && mode != 2)
            return 0;
        // The cheap tests first: most points a check tries lie beyond the
        // figure's length or off its line.
        const double len = gs_Getlength(fig->sx, fig->sy, fig->ex, fig->ey);
        const Point from = mode == 1 ? Point{x, y} : Point{fig->sx, fig->sy};
        const Point to = mode == 1 ? Point{fig->ex, fig->ey} : Point{x, y};
        *remaining = gs_Getlength(from.x, from.y, to.x, to.y);
        if (!(len >= *remaining - 0.1))
            return 0;
        double a = gs_GetAngle(fig->sx, fig->sy, fig->ex, fig->ey);
        if (a == -180.0)
            a = 180.0;
        return gs_DimLength(fig->sx, fig->sy, a, x, y) < tolerance &&
                       sameDirection(gs_GetAngle(from.x, from.y, to.x, to.y), a)
                   ? 1
                   : 0;
    }
    if (!isArc(*fig))
        return 0;
    if (mode == 1 || mode == 2) {
        // Off the circle the point is refused whatever it leaves.
        const bool onCircle =
            std::fabs(gs_Getlength(fig->sx, fig->sy, x, y) - std::fabs(fig->r)) < 0.01;
        if (!onCircle)
            return 0;
    }
    double p = gs_GetAngle(fig->sx, fig->sy, x, y);
    if (p < 0.0)
        p += 360.0;
    switch (mode) {
    case -1: fig->sa = p; return 0;
    case -2: fig->ea = p; return 0;
    default: break;
    }
    const double sa = angle360(fig->sa);
    const double ea = angle360(fig->ea);
    const double arcLength = gs_getArcLength(fig->r, sa, ea);
    if (mode == 1) {
        *remaining = gs_getArcLength(fig->r, p, ea);
        if (*remaining < 0.0001)
            *remaining = 100000.0;
        return *remaining - 0.1 < arcLength ? 1 : 0;
    }
    if (mode == 2) {
        *remaining = gs_getArcLength(fig->r, sa, p);
        return *remaining - 0.1 <= arcLength ? 1 : 0;
    }
    return 0;
}

int CMLineOffset::MLineOffsetAfterSet(ZUKEI* figs, int* /*disp*/, int* /*sel*/, int* /*mask*/,
                                      long j, double x, double y, int mode, double tolerance,
                                      double* remaining)
{
    return MLineOffsetAfterSet(&figs[j], x, y, mode, tolerance, remaining);
}

int CMLineOffset::CheckConnectAfterSetup(platform::DrawContext* dc, ZUKEI* figs, int* disp,
                                         int* sel, int* mask, long /*count*/, long from, long to,
                                         double tolerance)
{
    platform::Pen old;
    if (dc != nullptr)
        old = dc->selectPen(platform::Pen{1, 1, kCheckPen});

    // A closed chain has no first figure: two of its copies that cross cut
    // off the shorter way round from the one to the other, across the
    // chain's start when that is shorter, so that a loop around the start
    // goes as any other and the closing pair is trimmed as neighbours.
    std::vector<const ClosedChain*> closed;
    std::vector<Point> oldStart, oldEnd;
    std::vector<int> chainOf(static_cast<size_t>(std::max(0L, to - from + 1)), -1);
    for (const ClosedChain& c : m_Closed) {
        if (c.first < from || c.last > to)
            continue;
        for (long k = c.first; k <= c.last; ++k)
            chainOf[static_cast<size_t>(k - from)] = static_cast<int>(closed.size());
        closed.push_back(&c);
        oldStart.push_back(startOf(figs[c.first]));
        oldEnd.push_back(endOf(figs[c.last]));
    }
    auto chainIndex = [&](long k) { return chainOf[static_cast<size_t>(k - from)]; };
    // Whether j may be the second figure of a trim that i begins.
    auto follows = [&](long i, long j) {
        const int c = chainIndex(i);
        if (c < 0 || c != chainIndex(j))
            return j > i;
        const long n = closed[static_cast<size_t>(c)]->last - closed[static_cast<size_t>(c)]->first + 1;
        const long ahead = ((j - i) % n + n) % n - 1;
        return ahead <= n - 2 - ahead;
    };

    // A crossing lies on both figures, give or take the judges' slack (0.1
    // along a line, the tolerance across it), so only figures whose bounds
    // come that near can cross. Trims only shorten figures: the bounds
    // taken now stay valid for the whole pass.
    const double margin = 0.11 + tolerance;
    auto grown = [margin](Bounds b) {
        return Bounds{b.x1 - margin, b.y1 - margin, b.x2 + margin, b.y2 + margin};
    };
    // Each figure's grown bounds, worked out again only when a trim
    // changes the figure.
    std::vector<Bounds> bounds(static_cast<size_t>(std::max(0L, to - from + 1)));
    auto boundsAt = [&](long k) -> Bounds& { return bounds[static_cast<size_t>(k - from)]; };
    std::vector<OffsetGrid::Entry> entries;
    for (long i = from; i <= to; ++i) {
        if (figs[i].type < 0 || figs[i].ltype == 0)
            continue;
        boundsAt(i) = grown(boundsOf(figs[i]));
        if (figs[i].type > 0)
            entries.push_back({i, boundsAt(i)});
    }
    const OffsetGrid grid(std::move(entries), margin);
    std::vector<long> near;
    std::vector<long> order;
    int trims = 0;
    for (long i = from; i <= to; ++i) {
        if (figs[i].type < 0 || figs[i].ltype == 0)
            continue;
        // The candidates in the order the chain runs on from i.
        grid.query(boundsAt(i), near);
        order.clear();
        for (long j : near)
            if (j > i && follows(i, j))
                order.push_back(j);
        for (long j : near)
            if (j < i && follows(i, j))
                order.push_back(j);
        double best = 10000.0;
        long found = 0;
        Point at;
        // Whether x lies on figure i as its new end and on figure j as its
        // new start, not only within the judges' slack beyond them.
        const double li = ncw_NcLength(&figs[i]);
        auto within = [&](long j, double lj, Point x) {
            double ri = 0.0;
            double rj = 0.0;
            return MLineOffsetAfterSet(&figs[i], x.x, x.y, 2, tolerance, &ri) == 1 && ri <= li &&
                   MLineOffsetAfterSet(&figs[j], x.x, x.y, 1, tolerance, &rj) == 1 && rj <= lj;
        };
        for (long j : order) {
            if (figs[j].type < 0 || figs[j].ltype == 0)
                continue;
            Point p1, p2;
            if (!crossings(figs[i], figs[j], &p1, &p2))
                continue;
            const double lj = ncw_NcLength(&figs[j]);
            Point tries[2] = {p2, p1};
            const int n = gs_Getlength(p1.x, p1.y, p2.x, p2.y) >= 0.01 ? 2 : 1;
            // Crossings nearer than 0.01 count as one, the first. Copies
            // shorter than that (arcs of a fine outline offset nearly to
            // their centres) cross a line twice within it, and the first
            // may lie past an end of a copy, where only the judges' slack
            // reaches: trimmed there, the path leaves its copies and cuts
            // into the part. The other crossing, on both, is where they meet.
            if (n == 1) {
                tries[0] = p1;
                if (std::min(li, lj) < 0.01 && (p1.x != p2.x || p1.y != p2.y) &&
                    !within(j, lj, p1) && within(j, lj, p2))
                    tries[0] = p2;
            }
            double limit = lj;
            for (int k = 0; k < n; ++k) {
                const Point p = tries[k];
                // A line's remainder first, worked out as its judge works
                // it out: most points leave more than the best so far.
                if (isLine(figs[i]) && !(gs_Getlength(figs[i].sx, figs[i].sy, p.x, p.y) <= best))
                    continue;
                if (isLine(figs[j]) && !(gs_Getlength(p.x, p.y, figs[j].ex, figs[j].ey) <= limit))
                    continue;
                double ri = 0.0;
                double rj = 0.0;
                if (MLineOffsetAfterSet(&figs[i], p.x, p.y, 2, tolerance, &ri) == 1 &&
                    MLineOffsetAfterSet(&figs[j], p.x, p.y, 1, tolerance, &rj) == 1 &&
                    ri <= best && rj <= limit) {
                    best = ri;
                    at = p;
                    found = j;
                    limit = rj;
                }
            }
        }
        if (found == 0)
            continue;
        ++trims;
        double unused = 0.0;
        const bool fullI = sweepOf(figs[i]) >= 360.0, fullJ = sweepOf(figs[found]) >= 360.0;
        MLineOffsetAfterSet(figs, disp, sel, mask, i, at.x, at.y, -2, tolerance, &unused);
        MLineOffsetAfterSet(figs, disp, sel, mask, found, at.x, at.y, -1, tolerance, &unused);
        if (!fullI)
            keepBelowATurn(figs[i], true);
        if (!fullJ)
            keepBelowATurn(figs[found], false);
        boundsAt(found) = grown(boundsOf(figs[found]));
        if (!connected(figs[i], figs[found], kChainTolerance))
            platform::messageBox(
                "Sorry!!\n\n　 It judged un-connecting by the check after a setup.");
        if (dc != nullptr)
            gs_OneSelectGeo(dc, figs[i], kTrimmed, 0);
        auto drop = [&](long k1, long k2) {
            for (long k = k1; k <= k2; ++k) {
                figs[k].type = -1;
                sel[k] = 0;
            }
        };
        if (found > i) {
            drop(i + 1, found - 1);
        } else {
            const ClosedChain& c = *closed[static_cast<size_t>(chainIndex(i))];
            drop(i + 1, c.last);
            drop(c.first, found - 1);
        }
    }
    for (size_t c = 0; c < closed.size(); ++c)
        moveLeads(figs, *closed[c], oldStart[c], oldEnd[c]);

    if (dc != nullptr)
        dc->selectPen(old);
    return trims;
}
