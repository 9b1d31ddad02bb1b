// Corner arcs between offset copies, and the connection check that trims
// crossing copies after the run.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "contour/MLineOffset.h"
#include "contour/OffsetGrid.h"
#include "contour/OffsetTable.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

using namespace offset_table;

namespace {

constexpr double kCornerGap = 0.1;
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

double angle360(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

bool sameDirection(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0)) <= 0.0005;
}

CULGEO geometry(const ZUKEI& f)
{
    return CULGEO{f.type, f.sx, f.sy, f.sz, f.ex, f.ey, f.ez, f.r, f.sa, f.ea};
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
    if (MLineOffset_R(figs, disp, sel, mask, count, i, j, m_Distance, m_Tolerance) == 0)
        return 0;
    m_CornerAdded = 1;
    return 1;
}

int CMLineOffset::MLineOffset_R(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long i,
                                long j, double d, double /*radiusTolerance*/)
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
    if (gs_Getlength(qa.x, qa.y, qb.x, qb.y) <= kCornerGap)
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
        double a = gs_GetAngle(fig->sx, fig->sy, fig->ex, fig->ey);
        if (a == -180.0)
            a = 180.0;
        const double len = gs_Getlength(fig->sx, fig->sy, fig->ex, fig->ey);
        const bool near = gs_DimLength(fig->sx, fig->sy, a, x, y) < tolerance;
        if (mode == 1) {
            *remaining = gs_Getlength(x, y, fig->ex, fig->ey);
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
    const bool onCircle =
        std::fabs(gs_Getlength(fig->sx, fig->sy, x, y) - std::fabs(fig->r)) < 0.01;
    if (mode == 1) {
        *remaining = gs_getArcLength(fig->r, p, ea);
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

    // The last figure of a closed chain is closed against its first after
    // the forward pass, never trimmed against it in the pass.
    std::unordered_map<long, long> closingOf;
    for (const ClosedChain& c : m_Closed)
        if (c.first >= from && c.last <= to)
            closingOf[c.first] = c.last;

    // A crossing lies on both figures, give or take the judges' slack (0.1
    // along a line, the tolerance across it), so only figures whose bounds
    // come that near can cross. Trims only shorten figures: the bounds
    // taken now stay valid for the whole pass.
    const double margin = 0.11 + tolerance;
    auto grown = [margin](Bounds b) {
        return Bounds{b.x1 - margin, b.y1 - margin, b.x2 + margin, b.y2 + margin};
    };
    std::vector<OffsetGrid::Entry> entries;
    for (long i = from; i <= to; ++i)
        if (figs[i].type > 0 && figs[i].ltype != 0)
            entries.push_back({i, grown(boundsOf(figs[i]))});
    const OffsetGrid grid(std::move(entries), margin);
    std::vector<long> near;
    int trims = 0;
    for (long i = from; i < to; ++i) {
        if (figs[i].type < 0 || figs[i].ltype == 0)
            continue;
        const auto closing = closingOf.find(i);
        const long skip = closing == closingOf.end() ? 0 : closing->second;
        double best = 10000.0;
        long found = 0;
        Point at;
        grid.query(grown(boundsOf(figs[i])), near);
        for (long j : near) {
            if (j <= i || j > to || j == skip || figs[j].type < 0 || figs[j].ltype == 0)
                continue;
            const double lj = ncw_NcLength(&figs[j]);
            Point p1, p2;
            if (gs_mGetPoint(0, geometry(figs[i]), geometry(figs[j]), &p1.x, &p1.y, &p2.x,
                             &p2.y) == 0)
                continue;
            Point tries[2] = {p2, p1};
            const int n = gs_Getlength(p1.x, p1.y, p2.x, p2.y) >= 0.01 ? 2 : 1;
            if (n == 1)
                tries[0] = p1;
            double limit = lj;
            for (int k = 0; k < n; ++k) {
                const Point p = tries[k];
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
        MLineOffsetAfterSet(figs, disp, sel, mask, i, at.x, at.y, -2, tolerance, &unused);
        MLineOffsetAfterSet(figs, disp, sel, mask, found, at.x, at.y, -1, tolerance, &unused);
        if (!connected(figs[i], figs[found], kChainTolerance))
            platform::messageBox(
                "Sorry!!\n\n　 It judged un-connecting by the check after a setup.");
        if (dc != nullptr)
            gs_OneSelectGeo(dc, figs[i], kTrimmed, 0);
        for (long k = i + 1; k < found; ++k) {
            figs[k].type = -1;
            sel[k] = 0;
        }
    }
    for (const ClosedChain& c : m_Closed)
        if (c.first >= from && c.last <= to)
            trims += CloseChain(figs, disp, sel, mask, c, tolerance);

    if (dc != nullptr)
        dc->selectPen(old);
    return trims;
}

int CMLineOffset::CloseChain(ZUKEI* figs, int* /*disp*/, int* /*sel*/, int* /*mask*/,
                             const ClosedChain& chain, double tolerance)
{
    // The surviving first and last marked figures of the chain.
    long first = chain.first;
    while (first < chain.last && (figs[first].type < 0 || figs[first].ltype == 0))
        ++first;
    long last = chain.last;
    while (last > first && (figs[last].type < 0 || figs[last].ltype == 0))
        --last;
    if (last <= first)
        return 0;
    ZUKEI& a = figs[last];
    ZUKEI& b = figs[first];
    const Point oldEnd = endOf(a);
    const Point oldStart = startOf(b);
    if (meets(oldEnd, oldStart, 0.001))
        return 0;

    Point p1, p2;
    if (gs_mGetPoint(0, geometry(a), geometry(b), &p1.x, &p1.y, &p2.x, &p2.y) == 0)
        return 0;
    double best = 1e300;
    bool found = false;
    Point at;
    for (const Point& p : {p2, p1}) {
        double ra = 0.0;
        double rb = 0.0;
        if (MLineOffsetAfterSet(&a, p.x, p.y, 2, tolerance, &ra) == 1 &&
            MLineOffsetAfterSet(&b, p.x, p.y, 1, tolerance, &rb) == 1 && ra < best) {
            best = ra;
            at = p;
            found = true;
        }
    }
    if (!found)
        return 0;
    double unused = 0.0;
    MLineOffsetAfterSet(&a, at.x, at.y, -2, tolerance, &unused);
    MLineOffsetAfterSet(&b, at.x, at.y, -1, tolerance, &unused);

    // The leads went on and off at the old ends; they follow the ends.
    auto shift = [&](long k1, long k2, Point from) {
        const double dx = at.x - from.x;
        const double dy = at.y - from.y;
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
    shift(chain.leadInFirst, chain.leadInLast, oldStart);
    shift(chain.leadOutFirst, chain.leadOutLast, oldEnd);
    return 1;
}
