// Corner arcs between offset copies, and the connection check that trims
// crossing copies after the run.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "contour/MLineOffset.h"
#include "contour/OffsetTable.h"
#include "contour/TrimReach.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

using namespace offset_table;
using trim_reach::Reach;
using trim_reach::segmentDistance;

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

bool overlaps(const Bounds& a, const Bounds& b, double gap)
{
    return a.x1 <= b.x2 + gap && b.x1 <= a.x2 + gap && a.y1 <= b.y2 + gap && b.y1 <= a.y2 + gap;
}

// Whether everything within r.h of r's segment lies farther than gap from
// the line through s along the unit u, all on one side of it.
bool clearOfLine(const Reach& r, Point s, Point u, double gap)
{
    const double da = (r.a.x - s.x) * u.y - (r.a.y - s.y) * u.x;
    const double db = (r.b.x - s.x) * u.y - (r.b.y - s.y) * u.x;
    const double g = r.h + gap;
    return (da > g && db > g) || (da < -g && db < -g);
}

// Whether everything within r.h of r's segment lies farther than gap from
// the circle about c of radius rho, all outside or all inside it.
bool clearOfCircle(const Reach& r, Point c, double rho, double gap)
{
    if (segmentDistance(c, r.a, r.b) - r.h > rho + gap)
        return true;
    const double ax = r.a.x - c.x, ay = r.a.y - c.y, bx = r.b.x - c.x, by = r.b.y - c.y;
    return std::sqrt(std::max(ax * ax + ay * ay, bx * bx + by * by)) + r.h < rho - gap;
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
    // A copy that vanished would leave c towards its arc's centre, the
    // path's side of it, at the distance.
    const auto towardsCentre = [&](const ZUKEI& arc) {
        const double l = std::hypot(arc.sx - c.x, arc.sy - c.y);
        return Point{c.x + (arc.sx - c.x) * std::fabs(d) / l, c.y + (arc.sy - c.y) * std::fabs(d) / l};
    };
    Point qa = offsetEnd(first, d, true, &collapsedA);
    Point qb = offsetEnd(second, d, false, &collapsedB);
    if (collapsedA)
        qa = towardsCentre(first);
    if (collapsedB)
        qb = towardsCentre(second);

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
    // them. Beside an arc that vanished in the offset (one narrower than
    // the distance, bending round the path's side) a corner where the
    // outline turns away from the path is still rounded, towards where the
    // arc's own copy would leave: the rounds at both ends of a notch cross
    // over it and are trimmed there. Where it meets its neighbour without
    // a turn there is nothing to round; the copies cross as at a sharp
    // corner.
    if (b - a > 180.0 || ((collapsedA || collapsedB) && b - a < 1e-6))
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

    // Each figure's reach, worked out again when a trim changes the figure.
    std::vector<trim_reach::ReachRuns::Entry> entries;
    entries.reserve(static_cast<size_t>(std::max(0L, to - from + 1)));
    double scale = 1.0;
    for (long i = from; i <= to; ++i) {
        if (figs[i].type < 0 || figs[i].ltype == 0)
            continue;
        const Reach r = trim_reach::reachOf(figs[i]);
        scale = std::max({scale, std::fabs(r.box.x1), std::fabs(r.box.y1), std::fabs(r.box.x2),
                          std::fabs(r.box.y2), std::fabs(figs[i].r)});
        if (figs[i].type > 0)
            entries.push_back({i, r});
    }
    // A crossing both judges take lies within their slack of both figures:
    // across a line within the tolerance, off an arc's circle within 0.01,
    // along a line no more than 0.1 beyond the end of the first and, with
    // the single-precision lengths, a millionth of its length before the
    // start of the second. A trim moves a figure's end by no more than 0.1
    // past where it was.
    const double across = std::max(tolerance, 0.01);
    const double growth = 0.1 + 1e-6 * (1.0 + scale);
    trim_reach::ReachRuns runs(std::move(entries), growth, growth + 2.0 * across);
    // The crossings lie on the first figure's line or circle and on the
    // second figure to within rounding, far below this; two circles that
    // cross at a shallow angle, one of them small, place them less well.
    const double rounding = 1e-10 * scale;
    auto slack = [&](const ZUKEI& a, double smallest) {
        if (isLine(a) || smallest >= 1e300)
            return rounding;
        const double small = std::fmin(std::fabs(a.r), smallest);
        return small > 0.0 ? 1e-7 * scale + 4e-15 * scale * scale / small : 1e300;
    };
    int trims = 0;
    for (long i = from; i <= to; ++i) {
        if (figs[i].type < 0 || figs[i].ltype == 0)
            continue;
        const ZUKEI& fi = figs[i];
        // The judges take only lines and arcs, and a line of no length
        // has no crossings.
        if (!(isArc(fi) || (isLine(fi) && (fi.ex != fi.sx || fi.ey != fi.sy))))
            continue;
        // Where the judges take a new end of i: its line or circle, no more
        // than 0.1 beyond its end, and no farther from its start than the
        // best remainder so far.
        Point s{fi.sx, fi.sy}, u;
        if (isLine(fi)) {
            const double dx = fi.ex - fi.sx, dy = fi.ey - fi.sy;
            const double len = std::sqrt(dx * dx + dy * dy);
            u = {dx / len, dy / len};
        }
        const double rho = std::fabs(fi.r);
        const double li = ncw_NcLength(&fi);
        const double beyond = 0.1 + 1e-6 * (li + 0.1) + rounding;
        const Reach& own = runs.reach(i);
        const Bounds reachable{own.box.x1 - beyond, own.box.y1 - beyond, own.box.x2 + beyond,
                               own.box.y2 + beyond};
        Bounds within = reachable;
        // A stretch out of i's reach, or clear of its line or circle, has
        // no crossing with i that both judges take.
        auto keep = [&](const Reach& r) {
            const double gap = slack(fi, r.smallest);
            return overlaps(r.box, within, gap) &&
                   !(isLine(fi) ? clearOfLine(r, s, u, gap) : clearOfCircle(r, s, rho, gap));
        };
        double best = 10000.0;
        long found = 0;
        Point at;
        auto tryPair = [&](long j, const Reach& other) {
            // Only lines and arcs are judged.
            if (figs[j].type < 0 || figs[j].ltype == 0 || !(isLine(figs[j]) || isArc(figs[j])))
                return;
            Point p1, p2;
            if (!crossings(figs[i], figs[j], &p1, &p2))
                return;
            const double lj = ncw_NcLength(&figs[j]);
            const double gap = slack(fi, other.smallest);
            // The two crossings and the judges' answers on them, each
            // judge asked once per point.
            const Point pts[2] = {p1, p2};
            struct Answer {
                int i = -1, j = -1;
                double ri = 0.0, rj = 0.0;
            } answers[2];
            auto judgeI = [&](int t) {
                Answer& a = answers[t];
                if (a.i < 0)
                    a.i = MLineOffsetAfterSet(&figs[i], pts[t].x, pts[t].y, 2, tolerance, &a.ri);
                return a.i == 1;
            };
            auto judgeJ = [&](int t) {
                Answer& a = answers[t];
                if (a.j < 0)
                    a.j = MLineOffsetAfterSet(&figs[j], pts[t].x, pts[t].y, 1, tolerance, &a.rj);
                return a.j == 1;
            };
            // Whether crossing t lies on figure i as its new end and on
            // figure j as its new start, not only within the judges' slack
            // beyond them.
            auto onBoth = [&](int t) {
                const Point x = pts[t];
                // Out of either figure's reach, a judge refuses the point.
                if (!overlaps(Bounds{x.x, x.y, x.x, x.y}, reachable, gap) ||
                    !(segmentDistance(x, other.a, other.b) <= other.h + gap))
                    return false;
                // A line's remainder first, as its judge works it out: most
                // of these points lie beyond one figure or the other.
                if (isLine(fi) && !(gs_Getlength(fi.sx, fi.sy, x.x, x.y) <= li))
                    return false;
                if (isLine(figs[j]) && !(gs_Getlength(x.x, x.y, figs[j].ex, figs[j].ey) <= lj))
                    return false;
                return judgeI(t) && answers[t].ri <= li && judgeJ(t) && answers[t].rj <= lj;
            };
            int tries[2] = {1, 0};
            int n = gs_Getlength(p1.x, p1.y, p2.x, p2.y) >= 0.01 ? 2 : 1;
            // Crossings nearer than 0.01 count as one, the first. Copies
            // shorter than that (arcs of a fine outline offset nearly to
            // their centres) cross a line twice within it, and the first
            // may lie past an end of a copy, where only the judges' slack
            // reaches: trimmed there, the path leaves its copies and cuts
            // into the part. The other crossing, on both, is where they meet.
            if (n == 1) {
                tries[0] = 0;
                if (std::min(li, lj) < 0.01 && (p1.x != p2.x || p1.y != p2.y) && onBoth(1) &&
                    !onBoth(0))
                    tries[0] = 1;
            } else if (const bool on1 = onBoth(0); on1 != onBoth(1)) {
                // Two crossings apart, one of them on both copies: there
                // they meet. The other lies past an end of one copy, up to
                // the judges' slack along its line or circle: a circle of
                // an arc crosses the next line again beyond their joint, and
                // trimmed there the path runs on round that circle past the
                // line it should have turned onto, nearer to the outline
                // than the offset (or stops short on the line and jumps
                // back to the figure after it).
                tries[0] = on1 ? 0 : 1;
                n = 1;
            }
            double limit = lj;
            const double bestBefore = best;
            for (int k = 0; k < n; ++k) {
                const int t = tries[k];
                const Point p = pts[t];
                // A point out of either figure's reach is refused by a judge.
                if (!overlaps(Bounds{p.x, p.y, p.x, p.y}, within, gap) ||
                    !(segmentDistance(p, other.a, other.b) <= other.h + gap))
                    continue;
                // A line's remainder first, worked out as its judge works
                // it out: most points leave more than the best so far.
                if (isLine(figs[i]) && !(gs_Getlength(figs[i].sx, figs[i].sy, p.x, p.y) <= best))
                    continue;
                if (isLine(figs[j]) && !(gs_Getlength(p.x, p.y, figs[j].ex, figs[j].ey) <= limit))
                    continue;
                if (judgeI(t) && judgeJ(t) && answers[t].ri <= best && answers[t].rj <= limit) {
                    best = answers[t].ri;
                    at = p;
                    found = j;
                    limit = answers[t].rj;
                }
            }
            // A later point must leave no more than best: it lies within
            // best of i's start (the chord of an arc is no longer than it).
            if (best < bestBefore) {
                const Point start = isLine(fi) ? s : startOf(fi);
                const double d = best * (1.0 + 1e-6) + rounding;
                within = Bounds{std::fmax(within.x1, start.x - d), std::fmax(within.y1, start.y - d),
                                std::fmin(within.x2, start.x + d), std::fmin(within.y2, start.y + d)};
            }
        };
        // The candidates in the order the chain runs on from i: those after
        // it, or on a closed chain those the shorter way round from it,
        // across its start where that is shorter. A closed chain is a path
        // of its own (another pass round the same outline follows it from
        // its own start): nothing after it is trimmed onto it.
        long ranges[2][2] = {{i + 1, to}, {0, -1}};
        int count = 1;
        if (const int c = chainIndex(i); c >= 0) {
            const ClosedChain& chain = *closed[static_cast<size_t>(c)];
            const long n = chain.last - chain.first + 1;
            ranges[0][1] = std::min(i + n / 2, chain.last);
            ranges[1][0] = chain.first;
            ranges[1][1] = std::min(i - 1, i + n / 2 - n);
            count = 2;
        }
        const double wide = beyond + 2.0 * across;
        runs.visit(Bounds{own.box.x1 - wide, own.box.y1 - wide, own.box.x2 + wide, own.box.y2 + wide},
                   ranges, count, keep, tryPair);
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
        runs.update(i, trim_reach::reachOf(figs[i]));
        runs.update(found, trim_reach::reachOf(figs[found]));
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
