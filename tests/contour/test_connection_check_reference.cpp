// The connection check against the plain version it was made fast from:
// on large outlines both must leave the figure table exactly alike. The
// plain version lives here only, as the reference: every figure's bounds
// worked out from both ends at once, every judge evaluated in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "contour/MLineOffset.h"
#include "contour/OffsetGrid.h"
#include "contour/OffsetTable.h"
#include "flower_outline.h"
#include "offset_fixture.h"
#include "slot_outline.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

using namespace offset_table;

namespace reference {

// Offsets outlines, lets CMLineOffset check the connections of the copies, runs a plain version of
// that check on a duplicate table, and demands identical records, selection flags and trim counts.
// In the plain version, bounding boxes feed a grid that proposes pairs, crossings finds where two
// figures meet, and judge decides whether the point is usable and later cuts both figures there.
// Figures skipped over by a cut are marked dropped, and the leads then follow the moved ends of
// their chain. Both checks change their table in place, so the duplicate must be made before the
// engine runs.
Bounds boundsOf(const ZUKEI& f)
{
    if (!isRound(f))
        return {std::fmin(f.sx, f.ex), std::fmin(f.sy, f.ey), std::fmax(f.sx, f.ex),
                std::fmax(f.sy, f.ey)};
    const double r = std::fabs(f.r);
    const double sweep = sweepOf(f);
    // A full turn, and equally a sweep of zero or less, gets the box of the whole circle.
    if (sweep >= 360.0 || sweep <= 0.0)
        return {f.sx - r, f.sy - r, f.sx + r, f.sy + r};
    Point s, e, unused;
    gs_GetPosSpEpGeo(&f, &s.x, &s.y, &unused.x, &unused.y);
    gs_GetPosSpEpGeo(&f, &unused.x, &unused.y, &e.x, &e.y);
    // The box of the two ends is widened wherever the arc passes straight right, up, left or down
    // of its centre. For radius 1 from 45 to 135 degrees both ends lie at y 0.707, but the arc
    // passes 90, so the top becomes 1.
    Bounds b{std::fmin(s.x, e.x), std::fmin(s.y, e.y), std::fmax(s.x, e.x), std::fmax(s.y, e.y)};
    if (onSweep(f, 0.0))
        b.x2 = f.sx + r;
    if (onSweep(f, 90.0))
        b.y2 = f.sy + r;
    if (onSweep(f, 180.0))
        b.x1 = f.sx - r;
    if (onSweep(f, 270.0))
        b.y1 = f.sy - r;
    return b;
}

Point startOf(const ZUKEI& f)
{
    Point s, e;
    gs_GetPosSpEpGeo(&f, &s.x, &s.y, &e.x, &e.y);
    return s;
}

Point endOf(const ZUKEI& f)
{
    Point s, e;
    gs_GetPosSpEpGeo(&f, &s.x, &s.y, &e.x, &e.y);
    return e;
}

// The remainder folds the difference into -180 to 180, so 359.9999 and 0 count as 0.0001 apart and
// not as nearly a full turn.
bool sameDirection(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0)) <= 0.0005;
}

// Modes -1 and -2 move the figure's start or end to the point without testing it. Mode 1 tests the
// point as a new start and mode 2 as a new end, returning 1 if it fits. For lines and arcs,
// remaining then gets the length that would be left, even when the answer is 0.
int judge(ZUKEI* fig, double x, double y, int mode, double tolerance, double* remaining)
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
        double a = gs_GetAngle(fig->sx, fig->sy, fig->ex, fig->ey);
        // -180 and 180 are the same direction; one form is kept for the distance test.
        if (a == -180.0)
            a = 180.0;
        const double len = gs_Getlength(fig->sx, fig->sy, fig->ex, fig->ey);
        const bool near = gs_DimLength(fig->sx, fig->sy, a, x, y) < tolerance;
        if (mode == 1) {
            *remaining = gs_Getlength(x, y, fig->ex, fig->ey);
            // The point may lie up to 0.1 before the line's start: on a line of length 5, a point
            // 5.08 from the end passes and one 5.2 away fails. Past the far end the direction
            // turns round, and the last test refuses it.
            return near && len >= *remaining - 0.1 &&
                           sameDirection(gs_GetAngle(x, y, fig->ex, fig->ey), a)
                       ? 1
                       : 0;
        }
        if (mode == 2) {
            *remaining = gs_Getlength(fig->sx, fig->sy, x, y);
            return near && len >= *remaining - 0.1 &&
                           sameDirection(gs_GetAngle(fig->sx, fig->sy, x, y), a)
                       ? 1
                       : 0;
        }
        return 0;
    }
    if (!isArc(*fig))
        return 0;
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
    // Arcs use a fixed 0.01 for the distance from the circle; the tolerance passed in counts for
    // lines only.
    const bool onCircle =
        std::fabs(gs_Getlength(fig->sx, fig->sy, x, y) - std::fabs(fig->r)) < 0.01;
    if (mode == 1) {
        *remaining = gs_getArcLength(fig->r, p, ea);
        // A new start on the arc's own end would leave nothing. The large value makes the length
        // test refuse it on arcs shorter than about 99999.9, and would lose against other
        // candidates.
        if (*remaining < 0.0001)
            *remaining = 100000.0;
        return onCircle && *remaining - 0.1 < arcLength ? 1 : 0;
    }
    if (mode == 2) {
        *remaining = gs_getArcLength(fig->r, sa, p);
        return onCircle && *remaining - 0.1 <= arcLength ? 1 : 0;
    }
    return 0;
}

// Works on endless lines and full circles; whether a point lies on the figures themselves is left
// to judge. On false the points are not set. The order of p1 and p2 matters, because check tries
// them in turn and lets a later equal result win.
bool crossings(const ZUKEI& a, const ZUKEI& b, Point* p1, Point* p2)
{
    constexpr double kParallel = 0.0005 * std::numbers::pi / 180.0;
    constexpr double kUpright = 0.0002 * std::numbers::pi / 180.0;
    if (isLine(a) && isLine(b)) {
        const double ax = a.ex - a.sx, ay = a.ey - a.sy, bx = b.ex - b.sx, by = b.ey - b.sy;
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        const double den = ax * by - ay * bx;
        // den is la * lb times the sine of the angle between the lines, so this refuses angles
        // below 0.0005 degrees at whatever length. The negated test also catches lines of no
        // length and NaN.
        if (!(la > 0.0 && lb > 0.0) || std::fabs(den) < std::sin(kParallel) * la * lb)
            return false;
        // t is the crossing's place along a, 0 at its start and 1 at its end. For a from (0,0) to
        // (2,0) and b from (1,-1) to (1,1), den is 4 and t is 0.5, giving (1,0).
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
        double ux = dx / len, uy = dy / len;
        const double t = (c.sx - l.sx) * ux + (c.sy - l.sy) * uy;
        const Point f{l.sx + t * ux, l.sy + t * uy};
        const double r = std::fabs(c.r);
        const double d = std::hypot(f.x - c.sx, f.y - c.sy);
        if (d > r)
            return false;
        // The product form keeps more digits than r * r - d * d when the line nearly touches the
        // circle.
        const double h = std::sqrt((r - d) * (r + d));
        // Turning the direction to the right, or upward when upright, makes p1 and p2 independent
        // of which way the line was drawn.
        if (ux < 0.0 || (ux == 0.0 && uy < 0.0)) {
            ux = -ux;
            uy = -uy;
        }
        // p1 is the right-hand crossing, or the upper one when the line is within 0.0002 degrees
        // of upright. A line leaning slightly and pointing down has a tiny positive ux, so uy
        // decides there.
        const double s = (ux < std::sin(kUpright) ? uy : ux) >= 0.0 ? 1.0 : -1.0;
        *p1 = Point{f.x + s * h * ux, f.y + s * h * uy};
        *p2 = Point{f.x - s * h * ux, f.y - s * h * uy};
        return true;
    }
    const double r1 = std::fabs(a.r), r2 = std::fabs(b.r);
    const double dx = b.sx - a.sx, dy = b.sy - a.sy;
    const double d = std::hypot(dx, dy);
    // Circles with a common centre, too far apart, or one inside the other do not cross.
    if (d < 1e-9 || d > r1 + r2 || d < std::fabs(r1 - r2))
        return false;
    const double ux = dx / d, uy = dy / d;
    // along is the distance from a's centre to the line through both crossings. Two circles of
    // radius 5 with centres 6 apart give along 3 and h 4.
    const double along = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    // Where circles just touch, rounding can make the difference slightly negative, which would
    // turn the root into NaN.
    const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    // p1 is the upper crossing when the centres are level within 0.001, otherwise the right-hand
    // one. Swapping a and b flips both the direction and s, so the order of the points stays.
    const double s = (std::fabs(dy) < 0.001 ? ux : -uy) >= 0.0 ? 1.0 : -1.0;
    const Point m{a.sx + along * ux, a.sy + along * uy};
    *p1 = Point{m.x - s * h * uy, m.y + s * h * ux};
    *p2 = Point{m.x + s * h * uy, m.y - s * h * ux};
    return true;
}

// A cut can leave an arc's angles a full turn apart where almost nothing remains. The moved angle
// is then taken back one turn. A counter-clockwise arc from 0 cut at 359.9996 gets the end
// -0.0004, which lies before its start, so it is set to the start and the arc has no length.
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

// Shifts the lead-in by as much as the chain's start moved, and the lead-out by as much as its end
// moved. The old points must have been taken before the trims.
void moveLeads(ZUKEI* figs, const CMLineOffset::ClosedChain& chain, Point oldStart, Point oldEnd)
{
    // The start is now that of the first figure still in use, since those before it may have been
    // dropped.
    long first = chain.first;
    while (first < chain.last && (figs[first].type < 0 || figs[first].ltype == 0))
        ++first;
    long last = chain.last;
    while (last > first && (figs[last].type < 0 || figs[last].ltype == 0))
        --last;
    // With no figure left in the chain there is nothing to follow, and the leads stay.
    if (figs[first].type < 0 || figs[first].ltype == 0)
        return;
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
            // Only lines have a second point to move; an arc goes with its centre and keeps its
            // angles.
            if (isLine(z)) {
                z.ex += dx;
                z.ey += dy;
            }
        }
    };
    shift(chain.leadInFirst, chain.leadInLast, oldStart, startOf(figs[first]));
    shift(chain.leadOutFirst, chain.leadOutLast, oldEnd, endOf(figs[last]));
}

// Goes through the figures from first to last, both included, and cuts each at its earliest usable
// crossing with a figure that follows it. Later steps see the table as earlier cuts left it, so
// the order of the steps is part of the result. Returns the number of cuts.
int check(const std::vector<CMLineOffset::ClosedChain>& chains, ZUKEI* figs, int* sel, long from,
          long to, double tolerance)
{
    std::vector<const CMLineOffset::ClosedChain*> closed;
    std::vector<Point> oldStart, oldEnd;
    std::vector<int> chainOf(static_cast<size_t>(std::max(0L, to - from + 1)), -1);
    for (const CMLineOffset::ClosedChain& c : chains) {
        // A chain that is not wholly inside the range is passed over; its figures keep -1 and are
        // treated as open.
        if (c.first < from || c.last > to)
            continue;
        for (long k = c.first; k <= c.last; ++k)
            chainOf[static_cast<size_t>(k - from)] = static_cast<int>(closed.size());
        closed.push_back(&c);
        oldStart.push_back(startOf(figs[c.first]));
        oldEnd.push_back(endOf(figs[c.last]));
    }
    auto chainIndex = [&](long k) { return chainOf[static_cast<size_t>(k - from)]; };
    // In an open run only later figures follow. In a closed chain j follows i when no more figures
    // lie between them going forward than going back. With ten figures, place 1 follows place 8,
    // with 2 between against 6, but 8 does not follow 1.
    auto follows = [&](long i, long j) {
        const int c = chainIndex(i);
        if (c < 0 || c != chainIndex(j))
            return j > i;
        const long n =
            closed[static_cast<size_t>(c)]->last - closed[static_cast<size_t>(c)]->first + 1;
        // The remainder of a negative number is negative in C++, so n is added before the second
        // one.
        const long ahead = ((j - i) % n + n) % n - 1;
        return ahead <= n - 2 - ahead;
    };
    // judge accepts points up to 0.1 past an end, and some way off the line or circle. Boxes
    // without a margin could keep such pairs from being proposed at all.
    const double margin = 0.11 + tolerance;
    auto grown = [margin](Bounds b) {
        return Bounds{b.x1 - margin, b.y1 - margin, b.x2 + margin, b.y2 + margin};
    };
    // The grid keeps the boxes from before the first cut. Figures dropped since then can still be
    // proposed and are refused in the loop below.
    std::vector<OffsetGrid::Entry> entries;
    for (long i = from; i <= to; ++i)
        if (figs[i].type > 0 && figs[i].ltype != 0)
            entries.push_back({i, grown(boundsOf(figs[i]))});
    const OffsetGrid grid(std::move(entries), margin);
    std::vector<long> near;
    std::vector<long> order;
    int trims = 0;
    for (long i = from; i <= to; ++i) {
        if (figs[i].type < 0 || figs[i].ltype == 0)
            continue;
        grid.query(grown(boundsOf(figs[i])), near);
        order.clear();
        // Later figures are tried before those reached by going round the chain's end. The order
        // counts, because of equal results the one tried last is kept.
        for (long j : near)
            if (j > i && follows(i, j))
                order.push_back(j);
        for (long j : near)
            if (j < i && follows(i, j))
                order.push_back(j);
        // A crossing that would keep more than 10000 of figure i is never taken.
        double best = 10000.0;
        // Zero means nothing was found, which works because figures count from 1; from must not be
        // 0.
        long found = 0;
        Point at;
        for (long j : order) {
            if (figs[j].type < 0 || figs[j].ltype == 0)
                continue;
            const double lj = ncw_NcLength(&figs[j]);
            Point p1, p2;
            if (!crossings(figs[i], figs[j], &p1, &p2))
                continue;
            Point tries[2] = {p2, p1};
            // Crossings less than 0.01 apart count as one.
            int n = gs_Getlength(p1.x, p1.y, p2.x, p2.y) >= 0.01 ? 2 : 1;
            const double li = ncw_NcLength(&figs[i]);
            // Tests a point on both figures against their full lengths, without regard to the best
            // crossing so far.
            auto within = [&](Point x) {
                double ri = 0.0;
                double rj = 0.0;
                return judge(&figs[i], x.x, x.y, 2, tolerance, &ri) == 1 && ri <= li &&
                       judge(&figs[j], x.x, x.y, 1, tolerance, &rj) == 1 && rj <= lj;
            };
            if (n == 1) {
                // Of two crossings within 0.01 on copies shorter than
                // that, the first unless only the second lies on both.
                const bool two = p1.x != p2.x || p1.y != p2.y;
                tries[0] = two && std::min(li, lj) < 0.01 && !within(p1) && within(p2) ? p2 : p1;
            } else if (within(p1) != within(p2)) {
                // Of two crossings further apart, the one on both when
                // only one is.
                tries[0] = within(p1) ? p1 : p2;
                n = 1;
            }
            // The limit starts afresh for each j and tightens once a point is taken, so the pair's
            // second crossing replaces the first only if it leaves no more on either figure.
            double limit = lj;
            for (int k = 0; k < n; ++k) {
                const Point p = tries[k];
                double ri = 0.0;
                double rj = 0.0;
                // ri is what i keeps from its start to the crossing. With crossings at 3.0 on one
                // figure and 1.2 on another, i is cut at 1.2 and joined to the second.
                if (judge(&figs[i], p.x, p.y, 2, tolerance, &ri) == 1 &&
                    judge(&figs[j], p.x, p.y, 1, tolerance, &rj) == 1 && ri <= best &&
                    rj <= limit) {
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
        // Noted before the cut, which changes the sweep. Arcs that were full circles beforehand
        // keep the angles the cut gives them.
        const bool fullI = sweepOf(figs[i]) >= 360.0, fullJ = sweepOf(figs[found]) >= 360.0;
        judge(&figs[i], at.x, at.y, -2, tolerance, &unused);
        judge(&figs[found], at.x, at.y, -1, tolerance, &unused);
        if (!fullI)
            keepBelowATurn(figs[i], true);
        if (!fullJ)
            keepBelowATurn(figs[found], false);
        // Dropped figures stay in their places with type -1, so the indices held by the chains and
        // the grid remain valid.
        auto drop = [&](long k1, long k2) {
            for (long k = k1; k <= k2; ++k) {
                figs[k].type = -1;
                sel[k] = 0;
            }
        };
        if (found > i) {
            drop(i + 1, found - 1);
        } else {
            // An earlier figure can only be found within a closed chain, so the index is not -1
            // here. For a chain from 11 to 20 with i at 18 and the crossing on 12, figures 19, 20
            // and 11 are dropped.
            const CMLineOffset::ClosedChain& c = *closed[static_cast<size_t>(chainIndex(i))];
            drop(i + 1, c.last);
            drop(c.first, found - 1);
        }
    }
    // The leads wait until all cuts are done, as a late figure may still cut the chain's first
    // one.
    for (size_t c = 0; c < closed.size(); ++c)
        moveLeads(figs, *closed[c], oldStart[c], oldEnd[c]);
    return trims;
}

} // namespace reference

namespace {

struct Case {
    const char* name;
    flower::Shape shape;
    int figures;  // 0: the fine slot
    double distance;
    // 543: line compensation; 544: contour run with leads; 0: the contour
    // run's offset of the whole outline as one range, without gathering a
    // selection (which holds at most 19,999 figures) and without leads
    int mode;
};

// GoogleTest uses this to show the parameter; without it a failure would print the raw bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Every field alike, numbers bit for bit.
bool sameRecord(const ZUKEI& a, const ZUKEI& b)
{
    // Comparing bytes tells 0.0 from -0.0 and lets two identical NaNs agree, neither of which ==
    // would do.
    auto bits = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return a.type == b.type && bits(a.sx, b.sx) && bits(a.sy, b.sy) && bits(a.sz, b.sz) &&
           bits(a.ex, b.ex) && bits(a.ey, b.ey) && bits(a.ez, b.ez) && bits(a.r, b.r) &&
           bits(a.sa, b.sa) && bits(a.ea, b.ea) && a.ltype == b.ltype && a.lwidth == b.lwidth &&
           a.layer == b.layer && a.flag1 == b.flag1 && a.flag2 == b.flag2 &&
           a.flag3 == b.flag3 && bits(a.dval, b.dval) && a.color == b.color && a.str == b.str;
}

class ConnectionCheckReference : public ::testing::TestWithParam<Case> {};

// The offset of the outline, then the check run twice from the same
// table: by the engine, and by the reference on a copy. Every byte of
// every figure and every selection flag must agree.
TEST_P(ConnectionCheckReference, LeavesTheTableAsThePlainCheck)
{
    // Messages get their default answer, so none waits for a user.
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    const Case& c = GetParam();
    const std::vector<ZUKEI> outline =
        c.figures == 0 ? slot::outline() : flower::outline(c.figures, c.shape);
    offset_test::Table t(3 * static_cast<int>(outline.size()) + 100);
    for (const ZUKEI& z : outline)
        t.add(z);
    const int source = t.count;
    // The sign of the distance chooses the side. Mode 544 takes the side and the plain size
    // separately, so -3.0 goes in as side 1 and 3.0, while mode 543 takes the signed distance.
    const int side = c.distance < 0.0 ? 1 : 2;
    CMLineOffset engine(c.distance, 0.01, c.mode == 0 ? side : 0);
    engine.SetMode(c.mode == 0 ? 544 : c.mode);
    int n = 0;
    if (c.mode == 543) {
        n = engine.RunOffsetByMode(t.f(), t.d(), t.s(), t.m(), source, c.distance, 0, 0, 10.0,
                                   0.01, 543);
    } else if (c.mode == 544) {
        n = engine.RunOffsetByMode(t.f(), t.d(), t.s(), t.m(), source, 1.0, side, 0,
                                   std::fabs(c.distance), 0.01, 544);
    } else {
        // OffsetChain is called directly, so the range is set by hand first.
        engine.m_FirstIndex = 1;
        engine.m_LastIndex = source;
        n = engine.OffsetChain(t.f(), t.d(), t.s(), t.m(), source, c.distance, 1, source, side);
    }
    ASSERT_GT(n, 0);
    const int last = source + n;
    // Slot 0 is copied too, so that index k means the same figure in both tables.
    std::vector<ZUKEI> figs(t.figs.begin(), t.figs.begin() + last + 1);
    std::vector<int> sel(t.sel.begin(), t.sel.begin() + last + 1);

    const int trims = engine.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), last,
                                                    source + 1, last, 0.01);
    // The reference uses the engine's own list of closed chains, so the comparison covers the
    // check and not how the chains were found.
    const int expected =
        reference::check(engine.ClosedChains(), figs.data(), sel.data(), source + 1, last, 0.01);
    // Without a single cut the comparison would prove nothing.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(trims, expected);
    int differing = 0;
    for (int k = 1; k <= last; ++k)
        if (!sameRecord(t.figs[static_cast<size_t>(k)], figs[static_cast<size_t>(k)]) ||
            t.sel[static_cast<size_t>(k)] != sel[static_cast<size_t>(k)])
            ++differing;
    EXPECT_EQ(differing, 0) << "of " << last << " records";
}

// A line that crosses the circle of an arc copy 2 degrees before the
// arc's start. Stored as 200 to 210 the arc is too short to be met there;
// stored as 200 to 570 (angles more than a turn apart, as a file may give
// them) its length counts the extra turn, and the plain check trims it.
TEST(ConnectionCheckReferenceSmall, AnArcWithAnglesMoreThanATurnApart)
{
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    const double a = 198.0 * std::numbers::pi / 180.0;
    // The crossing at 198 degrees leaves 12 degrees up to 210, about 0.209 at radius 1. judge
    // accepts this in both cases, as it allows 0.1 extra. The check also wants it no longer than
    // the arc: about 0.175 for a sweep of 10 degrees refuses it, about 6.46 for 370 degrees does
    // not.
    for (const auto& [end, trims] : {std::pair{210.0, 0}, std::pair{570.0, 1}}) {
        offset_test::Table t;
        t.line(1.5 * std::cos(a), 1.5 * std::sin(a), 0.5 * std::cos(a), 0.5 * std::sin(a));
        t.arc(0.0, 0.0, 1.0, 200.0, end);
        // Figures with ltype 0 are passed over, so both need another value to take part.
        for (int k = 1; k <= t.count; ++k)
            t.figs[static_cast<size_t>(k)].ltype = 1;
        std::vector<ZUKEI> figs(t.figs.begin(), t.figs.begin() + t.count + 1);
        std::vector<int> sel(t.sel.begin(), t.sel.begin() + t.count + 1);
        CMLineOffset engine(1.0, 0.01, 1);
        EXPECT_EQ(engine.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), t.count, 1,
                                                t.count, 0.01),
                  trims)
            << "arc to " << end;
        EXPECT_EQ(reference::check({}, figs.data(), sel.data(), 1, t.count, 0.01), trims);
        for (int k = 1; k <= t.count; ++k)
            EXPECT_TRUE(sameRecord(t.figs[static_cast<size_t>(k)], figs[static_cast<size_t>(k)]))
                << "arc to " << end << ", record " << k;
    }
}

// Small tables of awkward copies, drawn from a fixed seed: the check must
// leave each exactly as the plain check does.
class Awkward {
public:
    explicit Awkward(std::uint64_t seed) : m_State(seed) {}

    // Open chains of lines and arcs end to end: copies of no length and
    // of a few nanometres, arcs of a few micrometres' radius and of
    // kilometres, arcs near a full turn or just past half of one, angle
    // fields as a file or a cut may leave them, far from the origin.
    std::vector<ZUKEI> chain()
    {
        const double origins[] = {0.0, 1234.5, -98765.4, 3e5};
        double x = origins[pick(4)], y = -0.7 * x, heading = u(-180.0, 180.0);
        std::vector<ZUKEI> out;
        for (int k = 0, n = 5 + pick(76); k < n; ++k) {
            const int length = pick(10);
            // One length in ten is zero and two are at most 0.01, so very short figures turn up in
            // most chains.
            const double len = length == 0 ? 0.0 : length < 3 ? logU(1e-7, 0.01) : logU(0.01, 5.0);
            heading += pick(4) == 0 ? u(-180.0, 180.0) : u(-20.0, 20.0);
            ZUKEI z{};
            z.ltype = 1;
            if (pick(3) == 0) {
                z.type = FigureKind::Line;
                z.sx = x;
                z.sy = y;
                x += len * std::cos(heading * kRad);
                y += len * std::sin(heading * kRad);
                z.ex = x;
                z.ey = y;
                out.push_back(z);
                continue;
            }
            const int size = pick(6);
            const double r = size == 0 ? logU(0.0005, 0.02) : size == 1 ? logU(50.0, 5000.0)
                                                                        : logU(0.02, 3.0);
            const int turn = pick(8);
            double sweep = turn == 0   ? 360.0 - logU(1e-6, 0.5)
                           : turn == 1 ? u(180.0, 359.0)
                           : turn == 2 ? logU(1e-7, 0.01)
                           : turn == 3 ? 180.0 + u(-0.01, 0.01)
                                       : std::min(359.9999, len / r / kRad);
            const bool ccw = pick(2) == 0;
            // The centre lies square to the heading, left for counter-clockwise and right for
            // clockwise, so the arc leaves the last point along the heading. From (0,0) with
            // heading 0 and radius 1 the centre is (0,1), and a quarter turn ends at (1,1) with
            // heading 90.
            const double toCentre = heading + (ccw ? 90.0 : -90.0);
            const double cx = x + r * std::cos(toCentre * kRad), cy = y + r * std::sin(toCentre * kRad);
            const double from = angle360(toCentre + 180.0), to = from + (ccw ? sweep : -sweep);
            z.type = FigureKind::Arc;
            z.sx = cx;
            z.sy = cy;
            z.r = ccw ? r : -r;
            // The four ways differ only in the angles stored. The next start point is worked out
            // from to, so the chain goes on from the same place whichever is drawn.
            const int fields = pick(4);
            if (fields == 0) {  // the start in 0..360, the end a sweep on
                z.sa = from;
                z.ea = to;
            } else if (fields == 1) {  // both in 0..360
                z.sa = from;
                z.ea = angle360(to);
            } else if (fields == 2) {  // both moved by the same whole turns
                z.sa = from + 360.0 * (pick(5) - 2);
                z.ea = z.sa + (ccw ? sweep : -sweep);
            } else {  // each moved by its own whole turns
                z.sa = from + 360.0 * (pick(5) - 2);
                z.ea = angle360(to) + 360.0 * (pick(5) - 2);
            }
            x = cx + r * std::cos(to * kRad);
            y = cy + r * std::sin(to * kRad);
            heading += ccw ? sweep : -sweep;
            out.push_back(z);
        }
        return out;
    }

    // A closed outline round a point: corners at random radii, joined by
    // lines and by arcs bulging up to three chords either way.
    std::vector<ZUKEI> outline()
    {
        // Three outlines in four have 3 to 60 corners, the others up to 2000.
        const int n = 3 + pick(pick(4) == 0 ? 1998 : 58);
        const double origin = pick(2) == 0 ? 0.0 : -98765.4;
        const double radius = logU(2.0, 60.0), rough = u(0.0, 0.6);
        std::vector<flower::Pt> corners;
        for (int k = 0; k < n; ++k) {
            // rough stays below 0.6, so the radius remains positive and the corners go round the
            // centre in order.
            const double t = 2.0 * std::numbers::pi * k / n, r = radius * (1.0 + rough * u(-1.0, 1.0));
            corners.push_back({origin + r * std::cos(t), -0.7 * origin + r * std::sin(t)});
        }
        std::vector<ZUKEI> out;
        for (int k = 0; k < n; ++k) {
            const flower::Pt a = corners[static_cast<size_t>(k)];
            const flower::Pt b = corners[static_cast<size_t>((k + 1) % n)];
            if (pick(3) == 0) {
                out.push_back(flower::line(a, b));
                continue;
            }
            const int kind = pick(5);
            // The middle point lies bulge chord lengths to the side of the chord's middle. From
            // (0,0) to (2,0) a bulge of 0.5 gives (1,1), a half circle; the tiny bulges give
            // nearly straight arcs of very large radius.
            const double bulge = kind == 0   ? u(-3.0, 3.0)
                                 : kind == 1 ? logU(1e-6, 1e-2) * (pick(2) == 0 ? 1.0 : -1.0)
                                             : u(-0.5, 0.5);
            out.push_back(flower::arcThrough(
                a, {(a.x + b.x) / 2.0 - (b.y - a.y) * bulge, (a.y + b.y) / 2.0 + (b.x - a.x) * bulge},
                b));
        }
        return out;
    }
    double distance()
    {
        const double ds[] = {0.05, 0.5, 1.0, 3.0, 10.0};
        return ds[pick(5)] * (pick(2) == 0 ? 1.0 : -1.0);
    }

private:
    static constexpr double kRad = std::numbers::pi / 180.0;
    // A generator of its own gives the same tables with each standard library, which the library's
    // distributions do not promise. The unsigned overflow is intended and well defined.
    std::uint64_t next()
    {
        m_State += 0x9E3779B97F4A7C15ull;  // splitmix64
        std::uint64_t z = m_State;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits fit a double exactly and give a fraction from 0 up to, but not including, 1.
    double u(double a, double b) { return a + (b - a) * static_cast<double>(next() >> 11) * 0x1p-53; }
    // Spreads values evenly over the orders of magnitude, so 1e-7 to 1e-6 comes up as often as
    // 1e-3 to 1e-2. Both limits must be above zero.
    double logU(double a, double b) { return std::exp(u(std::log(a), std::log(b))); }
    int pick(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    std::uint64_t m_State;
};

// Runs the engine's check on t from `first` on and the reference on a copy;
// the number of records that differ.
int differing(offset_test::Table& t, CMLineOffset& engine, int first, int last, int* trims)
{
    std::vector<ZUKEI> figs(t.figs.begin(), t.figs.begin() + last + 1);
    std::vector<int> sel(t.sel.begin(), t.sel.begin() + last + 1);
    *trims = engine.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), last, first, last,
                                           0.01);
    const int expected = reference::check(engine.ClosedChains(), figs.data(), sel.data(), first, last, 0.01);
    // A different number of cuts counts as one more difference, so 0 means that the tables and the
    // counts both agree.
    int n = *trims == expected ? 0 : 1;
    for (int k = 1; k <= last; ++k)
        if (!sameRecord(t.figs[static_cast<size_t>(k)], figs[static_cast<size_t>(k)]) ||
            t.sel[static_cast<size_t>(k)] != sel[static_cast<size_t>(k)])
            ++n;
    return n;
}

TEST(ConnectionCheckReferenceSmall, AwkwardTablesAsThePlainCheck)
{
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    // One generator serves all runs, so each table depends on the draws before it; a change to one
    // draw alters the tables that follow.
    Awkward draw(20261224);
    int total = 0;
    for (int run = 0; run < 400; ++run) {
        const std::vector<ZUKEI> chain = draw.chain();
        offset_test::Table t(static_cast<int>(chain.size()) + 2);
        for (const ZUKEI& z : chain)
            t.add(z);
        CMLineOffset engine(1.0, 0.01, 1);
        int trims = 0;
        EXPECT_EQ(differing(t, engine, 1, t.count, &trims), 0) << "open chain " << run;
        total += trims;
    }
    for (int run = 0; run < 100; ++run) {
        const std::vector<ZUKEI> outline = draw.outline();
        const double d = draw.distance();
        offset_test::Table t(3 * static_cast<int>(outline.size()) + 100);
        for (const ZUKEI& z : outline)
            t.add(z);
        const int source = t.count;
        const int side = d < 0.0 ? 1 : 2;
        CMLineOffset engine(d, 0.01, side);
        engine.SetMode(544);
        engine.m_FirstIndex = 1;
        engine.m_LastIndex = source;
        const int n = engine.OffsetChain(t.f(), t.d(), t.s(), t.m(), source, d, 1, source, side);
        // An offset that gives no copies leaves nothing to check, so the outline is passed over.
        if (n <= 0)
            continue;
        int trims = 0;
        EXPECT_EQ(differing(t, engine, source + 1, source + n, &trims), 0) << "closed outline " << run;
        total += trims;
    }
    // The copies cross: what is compared is trims, not tables left alone.
    EXPECT_GT(total, 1000);
}

const flower::Shape kTip{};
const flower::Shape kValley{50.0, 0.3, 10, std::numbers::pi / 10.0};
const flower::Shape kDeep{40.0, 0.6, 7, 0.3};

// Each name becomes part of a test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    LargeOutlines, ConnectionCheckReference,
    ::testing::Values(Case{"tip_inside_3", kTip, 10000, -3.0, 544},
                      Case{"tip_outside_3", kTip, 10000, 3.0, 544},
                      Case{"valley_inside_3", kValley, 10000, -3.0, 544},
                      Case{"valley_outside_3", kValley, 10000, 3.0, 544},
                      Case{"deep_right_half", kDeep, 10000, 0.5, 543},
                      Case{"deep_left_half", kDeep, 10000, -0.5, 543},
                      Case{"deep_right_4", kDeep, 4000, 4.0, 543},
                      // Copies shorter than 0.01 that cross twice within it.
                      Case{"tip_outside_half_fine", kTip, 19998, 0.5, 544},
                      Case{"deep_outside_half_coarse", kDeep, 1000, 0.5, 544},
                      Case{"tip_right_half", kTip, 10000, 0.5, 543},
                      Case{"tip_left_half", kTip, 10000, -0.5, 543},
                      Case{"slot_inside_3", kTip, 0, -3.0, 0},
                      Case{"slot_outside_3", kTip, 0, 3.0, 0},
                      Case{"tip_inside_3_1k", kTip, 1000, -3.0, 0},
                      Case{"tip_outside_3_1k", kTip, 1000, 3.0, 0},
                      Case{"tip_inside_3_20k", kTip, 20000, -3.0, 0},
                      Case{"tip_outside_3_20k", kTip, 20000, 3.0, 0},
                      Case{"tip_inside_3_40k", kTip, 40000, -3.0, 0},
                      Case{"tip_outside_3_40k", kTip, 40000, 3.0, 0},
                      Case{"tip_inside_3_80k", kTip, 80000, -3.0, 0},
                      Case{"tip_outside_3_80k", kTip, 80000, 3.0, 0},
                      Case{"valley_inside_half_80k", kValley, 80000, -0.5, 0},
                      Case{"deep_outside_3_80k", kDeep, 80000, 3.0, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
