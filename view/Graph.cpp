/*
 * Turns picked figures and typed values into candidate lines and arcs, then lets a click choose
 * one to become a figure record. ConstructFromPicks or ComputeOffsetEdgePoints must fill the
 * shared candidate table first. DrawCandidateMarkers then draws it and returns an entry number,
 * which the radius drawing and the two record makers take. The next construction overwrites the
 * table, so a chosen entry has to be converted before that. The end-point check is separate: it
 * uses only the library's scale and origin and the stored mark context.
 */
#include "view/Graph.h"

#include <cmath>
#include <cstdio>

#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

CulCandidate m_CulCandidates[GraphCandidateCount + 1] = {};

namespace {
namespace graphdetail {

// Borrowed, never deleted here. While it is null, CheckPickedFigure still reports hits but draws
// no mark.
platform::DrawContext* markContext = nullptr;

constexpr COLORREF MarkerColour = 0x424242;
constexpr COLORREF HighlightColour = 0xFF00FF;
constexpr COLORREF EndMarkColour = 0x7D7D7D;

// Resets only kind and r; the coordinates keep their former values. Kind 0 makes drawing and
// counting skip an entry, and r at 0.0 makes MakeArcFromCandidate refuse it.
void clearTable()
{
    for (int i = 1; i <= GraphCandidateCount; ++i) {
        m_CulCandidates[i].kind = 0;
        m_CulCandidates[i].r = 0.0;
    }
    gs_cul_ClearLine();
}

// Entries 1..n from the library's table; entries it left empty stay empty.
void copyFromLibrary(int n)
{
    for (int i = 1; i <= n; ++i)
        gs_OneSelectLine(&m_CulCandidates[i], i);
}

// Angle in degrees from the line's start to its end; the solvers take a line as a point plus this
// angle, so they see it as endless.
double direction(const ZUKEI& line)
{
    double a = 0.0;
    double len = 0.0;
    gs_cul_p2a(line.sx, line.sy, line.ex, line.ey, &a, &len);
    return a;
}

// Leaves centre and radius alone, so after clearTable a line entry still has r at 0.0. The index
// is not checked and must be 1 to GraphCandidateCount.
void setLine(int i, double sx, double sy, double ex, double ey)
{
    CulCandidate& c = m_CulCandidates[i];
    c.kind = 1;
    c.sx = sx;
    c.sy = sy;
    c.ex = ex;
    c.ey = ey;
}

// The order of the two ends matters: arcs run counter-clockwise from start to end, so swapping
// them gives the rest of the same circle.
void setArc(int i, double cx, double cy, double r, double sx, double sy, double ex, double ey)
{
    CulCandidate& c = m_CulCandidates[i];
    c.kind = 2;
    c.cx = cx;
    c.cy = cy;
    c.r = r;
    c.sx = sx;
    c.sy = sy;
    c.ex = ex;
    c.ey = ey;
}

// The length of an angled line: the typed one, or the click distance.
double angledLength(double length, double x1, double y1, double x2, double y2)
{
    // With nothing typed (0), P1 (0, 0) and P2 (3, 4) give 5; a typed 8 is used as it is and P2 is
    // ignored.
    return length < 0.01 ? gs_Getlength(x1, y1, x2, y2) : length;
}

// The line from (x, y) at the angle with the length, as entry 1.
void angledLine(double x, double y, double angle, double length)
{
    double ex = x + length;
    double ey = y;
    gs_cul_Rotation(&ex, &ey, x, y, angle);
    setLine(1, x, y, ex, ey);
}

// Entry 0 and numbers outside the table both give an empty candidate, so the record makers need no
// range check of their own. The result refers into the table and changes with it.
const CulCandidate& entryOrEmpty(int entry)
{
    static const CulCandidate empty{};
    if (entry < 0 || entry > GraphCandidateCount)
        return empty;
    return m_CulCandidates[entry];
}

// Adds one turn at most, so -90 becomes 270; an input below -360 would stay negative.
double positiveAngle(double a)
{
    return a < 0.0 ? a + 360.0 : a;
}

} // namespace graphdetail
} // namespace

// --- scale, origin and the mark context ------------------------------------

int GRAPH::InitGraphScale(platform::DrawContext* dc)
{
    // The factor applies to the current scale, so a second call multiplies by 10 again. A view
    // that only regains the focus uses SetGraphDC instead.
    graphdetail::markContext = dc;
    gs_Setgscale(10.0);
    return 1;
}

void GRAPH::SetGraphDC(platform::DrawContext* dc)
{
    graphdetail::markContext = dc;
}

void GRAPH::ReleaseGraphDC(platform::DrawContext* dc)
{
    // The comparison matters when another view has already installed its own context: destroying
    // the older view must not take that away.
    if (graphdetail::markContext == dc)
        graphdetail::markContext = nullptr;
}

platform::DrawContext* GRAPH::GraphDC()
{
    return graphdetail::markContext;
}

void GRAPH::SetViewportSize(int x, int y)
{
    gs_Setgpram(x, y);
}

void GRAPH::ZoomBy(double factor)
{
    gs_Setgscale(factor);
}

void GRAPH::SetScale(double scale)
{
    gs_SetMDIgScale(scale);
}

// --- constructions ---------------------------------------------------------

int GRAPH::ConstructFromPicks(int kind, ZUKEI a, ZUKEI b, double x1, double y1, double x2,
                              double y2, double radius, double angle, double length)
{
    using namespace graphdetail;
    // Clearing before the solver runs is what leaves the table empty on each -1 return. An unknown
    // kind also ends with an empty table, but returns 0.
    clearTable();
    switch (kind) {
    case 101: {  // perpendicular from P1 to line B
        double fx = 0.0;
        double fy = 0.0;
        // The foot lies on the endless line through B, so it can fall outside the drawn segment.
        // With P1 on that line the candidate has no length, and MakeLineFromCandidate refuses it.
        gs_cul_plp(b.sx, b.sy, direction(b), 0.0, x1, y1, &fx, &fy);
        setLine(1, x1, y1, fx, fy);
        return 0;
    }
    case 102:  // common tangents of circles A and B; a failure leaves the table empty
        // Unlike the other solver kinds, a failure here also returns 0, so the caller has to look
        // at the table to learn whether tangents exist.
        if (gs_cul_ccl4(a.sx, a.sy, a.r, 0.0, b.sx, b.sy, b.r, 0.0) == 0)
            copyFromLibrary(4);
        return 0;
    case 103:  // tangents from P1 to circle B
        if (gs_cul_pcl2(b.sx, b.sy, b.r, 0.0, x1, y1) != 0)
            return -1;
        copyFromLibrary(2);
        return 0;
    case 111: {  // from P1 at the angle to line B
        double ix = 0.0;
        double iy = 0.0;
        if (gs_cul_llp(b.sx, b.sy, direction(b), 0.0, x1, y1, angle, 0.0, &ix, &iy) != 0)
            return -1;
        setLine(1, x1, y1, ix, iy);
        return 0;
    }
    case 112: {  // from P1 at the angle to circle B, the crossing nearer P2
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        if (gs_cul_lcp(x1, y1, angle, 0.0, b.sx, b.sy, b.r, 0.0, &ax, &ay, &bx, &by) != 0)
            return -1;
        // P2 serves only to choose between the two crossings; at equal distances the first one is
        // taken.
        const bool first = gs_Getlength(x2, y2, ax, ay) <= gs_Getlength(x2, y2, bx, by);
        setLine(1, x1, y1, first ? ax : bx, first ? ay : by);
        return 0;
    }
    case 113:  // from P1 at the angle with the length
        angledLine(x1, y1, angle, angledLength(length, x1, y1, x2, y2));
        return 0;
    case 114: {  // at the angle, touching circle A on the side nearer P1
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        // A line through the centre at right angles to the wanted direction cuts the circle where
        // tangents of that direction touch. For centre (0, 0), radius 5 and angle 0 the crossings
        // are (0, 5) and (0, -5); P1 at (1, 8) selects (0, 5).
        if (gs_cul_lcp(a.sx, a.sy, angle + 90.0, 0.0, a.sx, a.sy, a.r, 0.0, &ax, &ay, &bx, &by) !=
            0)
            return -1;
        const double len = angledLength(length, x1, y1, x2, y2);
        // Neither a typed length nor a usable click distance is left, so there is no line to
        // build.
        if (len < 0.01)
            return -1;
        const bool first = gs_Getlength(x1, y1, ax, ay) <= gs_Getlength(x1, y1, bx, by);
        angledLine(first ? ax : bx, first ? ay : by, angle, len);
        return 0;
    }
    case 116: {  // the two bisectors of lines A and B
        double da = direction(a);
        double db = direction(b);
        // A line has no sense of direction here, so -30 and 150 must count as the same angle
        // before the difference is halved.
        if (da < 0.0)
            da += 180.0;
        if (db < 0.0)
            db += 180.0;
        double ix = 0.0;
        double iy = 0.0;
        if (gs_cul_llp(a.sx, a.sy, da, 0.0, b.sx, b.sy, db, 0.0, &ix, &iy) != 0)
            return -1;
        // Turning A by -h brings it to the mean of both directions, and turning it by k = 90 - h
        // gives the bisector at right angles. For da = 80 and db = 20, h is 30 and k is 60, so the
        // results point at 140 and 50.
        const double h = (da - db) / 2.0;
        const double k = (180.0 - 2.0 * h) / 2.0;
        const double turns[2] = {k, -h};
        for (int i = 0; i < 2; ++i) {
            // Each turn starts from fresh copies of A's ends, so both candidates keep A's length
            // and its distance from the crossing.
            double sx = a.sx, sy = a.sy, ex = a.ex, ey = a.ey;
            gs_cul_Rotation(&sx, &sy, ix, iy, turns[i]);
            gs_cul_Rotation(&ex, &ey, ix, iy, turns[i]);
            setLine(i + 1, sx, sy, ex, ey);
        }
        return 0;
    }
    // Kinds 201 to 205 hand the radius to a solver and copy its table. The order of the picks
    // counts: A is a line in 201, 202 and 205 and a circle in 203 and 204; B is a line in 201 and
    // a circle in 202 and 203. Kinds 204 and 205 ignore B and use P1.
    case 201:
        if (gs_cul_llr4(a.sx, a.sy, direction(a), 0.0, b.sx, b.sy, direction(b), 0.0, radius) != 0)
            return -1;
        copyFromLibrary(4);
        return 0;
    case 202:
        if (gs_cul_lcr4(a.sx, a.sy, direction(a), 0.0, b.sx, b.sy, b.r, 0.0, radius) != 0)
            return -1;
        copyFromLibrary(8);
        return 0;
    case 203:
        if (gs_cul_ccr8(a.sx, a.sy, a.r, 0.0, b.sx, b.sy, b.r, 0.0, radius) != 0)
            return -1;
        copyFromLibrary(8);
        return 0;
    case 204:
        if (gs_cul_pcr4(a.sx, a.sy, a.r, 0.0, x1, y1, radius) != 0)
            return -1;
        copyFromLibrary(4);
        return 0;
    case 205:
        if (gs_cul_plr2(a.sx, a.sy, direction(a), 0.0, x1, y1, radius) != 0)
            return -1;
        copyFromLibrary(4);
        return 0;
    case 206: {  // arcs of the radius through P1 and P2
        double c1x = 0.0, c1y = 0.0, c2x = 0.0, c2y = 0.0;
        if (gs_cul_p2c(x1, y1, x2, y2, radius, &c1x, &c1y, &c2x, &c2y) != 0)
            return -1;
        // Two circles of the radius pass through both points, and each is split into two arcs by
        // swapping start and end. Entries 1 and 4 share one centre, 2 and 3 the other.
        setArc(1, c2x, c2y, radius, x2, y2, x1, y1);
        setArc(2, c1x, c1y, radius, x1, y1, x2, y2);
        setArc(3, c1x, c1y, radius, x2, y2, x1, y1);
        setArc(4, c2x, c2y, radius, x1, y1, x2, y2);
        return 0;
    }
    case 207: {  // the circle through P1, P2 and (angle, length)
        double cx = 0.0, cy = 0.0, r = 0.0;
        if (gs_cul_p3c(x1, y1, x2, y2, angle, length, &cx, &cy, &r) != 0)
            return -1;
        // Both entries lie on the same circle and together close it; the third point is on one of
        // them.
        setArc(1, cx, cy, r, x2, y2, x1, y1);
        setArc(2, cx, cy, r, x1, y1, x2, y2);
        return 0;
    }
    default:
        return 0;
    }
}

// Picks the base end of the figure, sets a centre on either side of it at the given distance, and
// sweeps two arcs from the base point about each centre.
int GRAPH::ComputeOffsetEdgePoints(const ZUKEI* fig, double distance, double sweep, double px,
                                   double py)
{
    using namespace graphdetail;
    // A refused figure leaves no candidates of an earlier construction.
    clearTable();
    if (fig == nullptr || (fig->type != FigureKind::Line && fig->type != FigureKind::Arc)) {
        platform::messageBox("法線円弧  基準図形　選択エラー");
        return -1;
    }

    double bx = 0.0;
    double by = 0.0;
    double t = 0.0;
    double offsetAngle = 0.0;
    if (fig->type == FigureKind::Line) {
        t = gs_GetAngle(fig->sx, fig->sy, fig->ex, fig->ey);
        const double half = gs_Getlength(fig->sx, fig->sy, fig->ex, fig->ey) / 2.0;
        // On a line from (0, 0) to (10, 0), a pick at (3, 0) is 3 from the start, below the half
        // of 5, so the start is the base. A pick exactly at the middle takes the end.
        const bool atStart = half > gs_Getlength(fig->sx, fig->sy, px, py);
        bx = atStart ? fig->sx : fig->ex;
        by = atStart ? fig->sy : fig->ey;
    } else {
        double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
        gs_ArcEdgePoint(fig->sx, fig->sy, fig->r, fig->sa, fig->ea, &sx, &sy, &ex, &ey);
        const double pickAngle = positiveAngle(gs_GetAngle(fig->sx, fig->sy, px, py));
        const double part = gs_getArcLength(fig->r, fig->sa, pickAngle);
        const double whole = gs_getArcLength(fig->r, fig->sa, fig->ea);
        // Radius 10 from 0 to 90 degrees is 15.7 long, so a pick at 30 degrees (5.2) takes the
        // start. A pick just before the start, at 359.9, measures about 62.8 and would take the
        // end; the 0.1 distance test catches it.
        const bool atStart = whole / 2.0 > part || gs_Getlength(px, py, sx, sy) < 0.1;
        bx = atStart ? sx : ex;
        by = atStart ? sy : ey;
        t = gs_GetAngle(fig->sx, fig->sy, bx, by);
        // For an arc t is the direction of the radius, so 90 degrees more gives the tangent. In
        // both branches the sum is then the direction in which the figure runs at the base point.
        offsetAngle = 90.0;
    }

    double c1x = bx, c1y = by, c2x = bx, c2y = by;
    gs_posOffSet(&c1x, &c1y, t + offsetAngle, distance);
    gs_posOffSet(&c2x, &c2y, t + offsetAngle, -distance);

    // A negative distance only swaps the two centres. A distance of 0 leaves radius 0, which
    // MakeArcFromCandidate refuses.
    const double r = std::fabs(distance);
    auto turned = [](double x, double y, double cx, double cy, double a, double* ox, double* oy) {
        *ox = x;
        *oy = y;
        gs_cul_Rotation(ox, oy, cx, cy, a);
    };
    // For a positive sweep the base point is the start of an arc; for the negated sweep it has to
    // be passed as the end, or the counter-clockwise rule would give the remainder of the circle.
    double qx = 0.0, qy = 0.0;
    turned(bx, by, c1x, c1y, sweep, &qx, &qy);
    setArc(1, c1x, c1y, r, bx, by, qx, qy);
    turned(bx, by, c2x, c2y, -sweep, &qx, &qy);
    setArc(2, c2x, c2y, r, qx, qy, bx, by);
    turned(bx, by, c1x, c1y, -sweep, &qx, &qy);
    setArc(3, c1x, c1y, r, qx, qy, bx, by);
    turned(bx, by, c2x, c2y, sweep, &qx, &qy);
    setArc(4, c2x, c2y, r, bx, by, qx, qy);
    return 0;
}

// --- candidate selection and records --------------------------------------

namespace {
namespace graphdetail {

void drawCandidate(platform::DrawContext* dc, const CulCandidate& c)
{
    if (c.kind == 1) {
        dc->moveTo(gs_Getmposx(c.sx), gs_Getmposy(c.sy));
        dc->lineTo(gs_Getmposx(c.ex), gs_Getmposy(c.ey));
    } else if (c.kind == 2) {
        // The sign is dropped so that the corners of the bounding box keep their order. Its top
        // edge is cy + r, because drawing y grows upwards and pixel y downwards.
        const double r = std::fabs(c.r);
        dc->arc(gs_Getmposx(c.cx - r), gs_Getmposy(c.cy + r), gs_Getmposx(c.cx + r),
                gs_Getmposy(c.cy - r), gs_Getmposx(c.sx), gs_Getmposy(c.sy), gs_Getmposx(c.ex),
                gs_Getmposy(c.ey));
    }
}

} // namespace graphdetail
} // namespace

int GRAPH::DrawCandidateMarkers(platform::DrawContext* dc, int x, int y)
{
    using namespace graphdetail;
    // The pixel is converted once, so distances are compared in drawing units whatever the zoom.
    const double qx = gs_Absx(x);
    const double qy = gs_Absy(y);
    int best = 0;
    int lastNonEmpty = 0;
    // Also the limit of the search: a candidate this far away or farther is not chosen, and the
    // last non-empty entry is returned without a highlight.
    double bestDistance = 200000.0;
    double bestArcDistance = 200000.0;

    dc->selectPen(platform::Pen{0, 1, MarkerColour});
    for (int i = 1; i <= GraphCandidateCount; ++i) {
        const CulCandidate& c = m_CulCandidates[i];
        drawCandidate(dc, c);
        if (c.kind > 0)
            lastNonEmpty = i;
        if (c.kind == 1) {
            double a = 0.0;
            double len = 0.0;
            gs_cul_p2a(c.sx, c.sy, c.ex, c.ey, &a, &len);
            // Too short a line has no dependable direction. It is still drawn and still counts for
            // the fallback entry.
            if (len > 0.005) {
                double fx = 0.0;
                double fy = 0.0;
                gs_cul_plp(c.sx, c.sy, a, 0.0, qx, qy, &fx, &fy);
                // Measured to the endless line: for a candidate from (0, 0) to (10, 0), a click at
                // (50, 1) is at distance 1.
                const double d = gs_Getlength(qx, qy, fx, fy);
                // The strict comparison keeps the lower entry when two are equally near.
                if (d < bestDistance) {
                    best = i;
                    bestDistance = d;
                }
            }
        } else if (c.kind == 2) {
            const double sa = gs_GetAngle(c.cx, c.cy, c.sx, c.sy);
            const double ea = gs_GetAngle(c.cx, c.cy, c.ex, c.ey);
            const double qa = gs_GetAngle(c.cx, c.cy, qx, qy);
            // For an arc the distance runs from its centre, not from the curve, and the click must
            // lie within the arc's angles. Arcs sharing a centre are thus told apart by direction
            // alone.
            const double d = gs_Getlength(c.cx, c.cy, qx, qy);
            if (d < bestArcDistance && dm_ChkAngleAngle(sa, ea, qa) && d < bestDistance) {
                best = i;
                bestDistance = d;
                bestArcDistance = d;
            }
        }
    }
    // The highlight pen stays selected, so radii drawn next appear in it.
    dc->selectPen(platform::Pen{0, 1, HighlightColour});
    if (best != 0)
        drawCandidate(dc, m_CulCandidates[best]);
    return best != 0 ? best : lastNonEmpty;
}

int GRAPH::DrawCandidateRadii(platform::DrawContext* dc, int entry)
{
    if (entry <= 0 || entry > GraphCandidateCount)
        return 0;
    const CulCandidate& c = m_CulCandidates[entry];
    gs_line(dc, c.cx, c.cy, c.sx, c.sy);
    gs_line(dc, c.cx, c.cy, c.ex, c.ey);
    return 1;
}

int GRAPH::MakeLineFromCandidate(ZUKEI* out, int entry)
{
    const CulCandidate& c = graphdetail::entryOrEmpty(entry);
    // Checked before the record is touched. Entry 0 and numbers outside the table read as a line
    // from (0, 0) to (0, 0) and end here too.
    if (gs_Getlength(c.sx, c.sy, c.ex, c.ey) < 0.01f) {
        platform::messageBox("あきまへん　 ちょっと　短すぎる線でっせ");
        return 0;
    }
    *out = ZUKEI{};
    gs_SetDxfLine_line(out, c.sx, c.sy, c.ex, c.ey);
    return 1;
}

int GRAPH::MakeArcFromCandidate(ZUKEI* out, int entry)
{
    const CulCandidate& c = graphdetail::entryOrEmpty(entry);
    // The radius test also turns away cleared entries and those written by setLine, whose r is
    // 0.0.
    if (std::fabs(c.r) < 0.005 || entry == 0) {
        char text[160];
        std::snprintf(text, sizeof text, " 円弧 ちょっと RR??　　R=%5.3f    SELECT NO=%d ", c.r,
                      entry);
        platform::messageBox(text);
        return 0;
    }
    // The end angle may be smaller than the start: an arc through the zero direction is stored as,
    // say, 350 to 10.
    const double sa = graphdetail::positiveAngle(gs_GetAngle(c.cx, c.cy, c.sx, c.sy));
    const double ea = graphdetail::positiveAngle(gs_GetAngle(c.cx, c.cy, c.ex, c.ey));
    *out = ZUKEI{};
    gs_SetDxfLine_arc(out, c.cx, c.cy, c.r, sa, ea);
    out->str.assign(1, '\n');
    return 1;
}

// --- end-point check --------------------------------------------------------

int GRAPH::FindPickedEnd(const ZUKEI& fig, int x, int y, double tolerance, double* wx, double* wy)
{
    // Dividing by the scale keeps the reach constant on the screen. Tolerance 6 at scale 10 gives
    // 6 / 3 = 2 millimetres, at scale 20 only 1.
    const double tol = tolerance / (0.3 * gs_Getgscale());
    const double qx = gs_Absx(x);
    const double qy = gs_Absy(y);
    int result = 0;
    double fx = 0.0;
    double fy = 0.0;
    // The end is tested after the start, so where both lie within reach
    // the end wins.
    const auto take = [&](int which, double ex, double ey) {
        result = which;
        fx = ex;
        fy = ey;
    };
    switch (fig.type) {
    case FigureKind::Line:
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
        if (gs_PCheckLine(qx, qy, fig.sx, fig.sy, tol))
            take(1, fig.sx, fig.sy);
        if (gs_PCheckLine(qx, qy, fig.ex, fig.ey, tol))
            take(2, fig.ex, fig.ey);
        break;
    case FigureKind::Arc: {
        // Both arc checks write their point here; take copies it at once, before the second check
        // can overwrite it. For an arc, sx and sy hold the centre.
        double px = 0.0;
        double py = 0.0;
        if (gs_PCheckArc(qx, qy, fig.sx, fig.sy, fig.r, fig.sa, tol, &px, &py))
            take(3, px, py);
        if (gs_PCheckArc(qx, qy, fig.sx, fig.sy, fig.r, fig.ea, tol, &px, &py))
            take(4, px, py);
        break;
    }
    default:
        break;
    }
    // Without a hit the caller's values stay as they were, so they must not be read when the
    // result is 0.
    if (result != 0) {
        *wx = fx;
        *wy = fy;
    }
    return result;
}

int GRAPH::CheckPickedFigure(ZUKEI fig, int x, int y, double tolerance, double* wx, double* wy)
{
    const int result = FindPickedEnd(fig, x, y, tolerance, wx, wy);
    // The result is tested first because *wx and *wy are written only on a hit.
    if (result != 0 && graphdetail::markContext != nullptr)
        gs_mSelectSetMark(graphdetail::markContext, *wx, *wy, graphdetail::EndMarkColour);
    return result;
}
