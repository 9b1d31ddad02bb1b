/*
 * Breaks a picked line, arc or circle at its crossings with other figures and replaces it by
 * pieces. CollectSplits gathers the crossings in a point list, lets LocatePick put the figure's
 * two ends around them and choose the two points that bracket the pick, then has BuildPieces trim
 * three copies of the figure. The split case set there tells the derived classes which copies to
 * append through AppendPieces. CollectSplits therefore has to run before ApplyEdit or
 * SetHiddenAttribute, which do nothing while the split case is 0.
 */
#include "edit/DivEdit.h"

#include <cmath>
#include <limits>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

namespace {
namespace divedit {

// Decides both that a point sits on a figure's end and that two split points are the same one.
constexpr double EndTolerance = 0.001;
// How far a point may lie off a line, measured to its foot, and still count as on it.
constexpr double LineTolerance = 0.01;
// Two results of one crossing closer than this count once, as when a line just touches a circle.
constexpr double PairTolerance = 0.01;
// The length of no piece yet: no limit, so a piece of any length is found.
constexpr double NoLength = std::numeric_limits<double>::infinity();

bool isCircular(int kind)
{
    return kind == FigureKind::Arc || kind == FigureKind::Circle;
}

// Kinds that can cut the target; CollectIntersections passes over the rest.
bool isEditable(int kind)
{
    return kind == FigureKind::Line || isCircular(kind);
}

// Takes the angle by value, since gs_ChkArcAngle works in place and the figure's own sa and ea
// must stay as they are.
double normalised(double a)
{
    gs_ChkArcAngle(&a);
    return a;
}

// The figure's two end points (an arc's at its angles, whatever the sign
// of its radius).
void endPoints(const ZUKEI& fig, double* sx, double* sy, double* ex, double* ey)
{
    if (isCircular(fig.type))
        gs_ArcEdgePoint(fig.sx, fig.sy, fig.r, fig.sa, fig.ea, sx, sy, ex, ey);
    else {
        *sx = fig.sx;
        *sy = fig.sy;
        *ex = fig.ex;
        *ey = fig.ey;
    }
}

double distance(const double a[2], const double b[2])
{
    return gs_Getlength(a[0], a[1], b[0], b[1]);
}

} // namespace divedit
} // namespace

// The pieces are three full copies, so they keep the layer of detail no trimming touches, such as
// colour and line style, and later changes to target do not reach them.
CDivEdit::CDivEdit(const ZUKEI& target) : m_Pieces{target, target, target} {}

// The base appends nothing. GeoHidden does not override this, so its work is reached only through
// SetHiddenAttribute.
int CDivEdit::ApplyEdit(platform::DrawContext*, ZUKEI*, int*, int*, int*, int, ZUKEI*)
{
    return 0;
}

void CDivEdit::SetSplitPoints(double lx, double ly, double hx, double hy)
{
    m_LowPoint[0] = lx;
    m_LowPoint[1] = ly;
    m_HighPoint[0] = hx;
    m_HighPoint[1] = hy;
}

// The return value is 0 on every path; the outcome is in the split case and m_NotLocated. The
// points array needs n + 2 entries, up to 100, because the figure's ends go in at 0 and n + 1.
int CDivEdit::CollectSplits(platform::DrawContext* dc, ZUKEI* figures, int* displayed,
                            int* selected, int* masked, int px, int py, int count,
                            double points[][2], ZUKEI* target)
{
    const int n = CollectIntersections(dc, figures, displayed, selected, masked, count, points, target);
    if (n == 0)
        return 0;
    int low = 0;
    int high = 0;
    // Kept apart from the case of no intersections, which also leaves the split case at 0 but does
    // not set m_NotLocated.
    if (!LocatePick(target, points, n, px, py, &low, &high)) {
        m_NotLocated = true;
        return 0;
    }
    const double scale = gs_Getgscale();
    for (int i = 1; i <= n; ++i)
        gs_circle(dc, points[i][0], points[i][1], 2.0 / scale);
    // The bracketing points get larger circles than the rest, 5 for low and 8 for high against 2,
    // so they stand out even where they coincide with an intersection.
    gs_circle(dc, m_LowPoint[0], m_LowPoint[1], 5.0 / scale);
    gs_circle(dc, m_HighPoint[0], m_HighPoint[1], 8.0 / scale);
    // Has to follow LocatePick, which sets the low and high points the pieces are trimmed to.
    BuildPieces();
    return 0;
}

int CDivEdit::CollectIntersections(platform::DrawContext*, ZUKEI* figures, int* displayed, int*,
                                   int* masked, int count, double points[][2], ZUKEI* target)
{
    int n = 0;
    for (int i = 1; i <= count && n < MaxIntersections; ++i) {
        if (displayed[i] != 1 || masked[i] == 1 || !divedit::isEditable(figures[i].type))
            continue;
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        if (IntersectFigures(&figures[i], target, &x1, &y1, &x2, &y2) == 0)
            continue;
        // IntersectFigures works on unbounded lines and full circles, so the point must lie on
        // both figures. A line from (0, 0) to (10, 0) and an upright one at x = 12 meet at (12,
        // 0), which is off the first and is dropped.
        if (IsPointOnFigure(&figures[i], x1, y1) && IsPointOnFigure(target, x1, y1)) {
            ++n;
            points[n][0] = x1;
            points[n][1] = y1;
        }
        // The limit is tested again because the first point may just have taken the last place.
        // Two lines return the same point twice, so the distance is 0 and it is stored once.
        if (n < MaxIntersections && gs_Getlength(x1, y1, x2, y2) > divedit::PairTolerance &&
            IsPointOnFigure(&figures[i], x2, y2) && IsPointOnFigure(target, x2, y2)) {
            ++n;
            points[n][0] = x2;
            points[n][1] = y2;
        }
    }
    return n;
}

int CDivEdit::IntersectFigures(const ZUKEI* a, const ZUKEI* b, double* x1, double* y1, double* x2,
                               double* y2)
{
    // Works on copies so that the pair can be swapped into line-then-circle order without touching
    // the table.
    ZUKEI p = *a;
    ZUKEI q = *b;
    const bool pLine = p.type == FigureKind::Line;
    const bool qLine = q.type == FigureKind::Line;
    const bool pCircle = divedit::isCircular(p.type);
    const bool qCircle = divedit::isCircular(q.type);
    if (pLine && qLine) {
        const double a1 = gs_GetAngle(p.sx, p.sy, p.ex, p.ey);
        const double a2 = gs_GetAngle(q.sx, q.sy, q.ex, q.ey);
        if (gs_cul_llp(p.sx, p.sy, a1, 0.0, q.sx, q.sy, a2, 0.0, x1, y1) != 0)
            return 0;
        *x2 = *x1;
        *y2 = *y1;
        return 1;
    }
    if ((pLine && qCircle) || (pCircle && qLine)) {
        if (!pLine)
            std::swap(p, q);
        const double a = gs_GetAngle(p.sx, p.sy, p.ex, p.ey);
        // The gs_cul functions report success as 0, the reverse of this method's result. The
        // radius goes in as a positive number because its sign only carries the arc's direction.
        return gs_cul_lcp(p.sx, p.sy, a, 0.0, q.sx, q.sy, std::fabs(q.r), 0.0, x1, y1, x2, y2) == 0
                   ? 1
                   : 0;
    }
    if (pCircle && qCircle)
        return gs_cul_ccp(p.sx, p.sy, std::fabs(p.r), 0.0, q.sx, q.sy, std::fabs(q.r), 0.0, x1, y1,
                          x2, y2) == 0
                   ? 1
                   : 0;
    return 0;
}

// For an arc or circle only the angle is tested, not the distance from the centre, so the caller
// must pass a point already on the full circle.
bool CDivEdit::IsPointOnFigure(const ZUKEI* fig, double x, double y)
{
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    divedit::endPoints(*fig, &sx, &sy, &ex, &ey);
    const double d1 = gs_Getlength(x, y, sx, sy);
    const double d2 = gs_Getlength(x, y, ex, ey);
    const bool atEnd = d1 < divedit::EndTolerance || d2 < divedit::EndTolerance;
    if (fig->type == FigureKind::Line) {
        const double length = gs_Getlength(sx, sy, ex, ey);
        // A point on the line lies between the ends when neither end is farther away than the line
        // is long. With length 10, a point 2 past the end is 12 from the start and fails; atEnd
        // admits one a hair beyond.
        if (!((d1 <= length && d2 <= length) || atEnd))
            return false;
        double fx = 0.0, fy = 0.0;
        ProjectPick(fig, x, y, &fx, &fy);
        return gs_Getlength(x, y, fx, fy) <= divedit::LineTolerance;
    }
    if (divedit::isCircular(fig->type)) {
        const double a = divedit::normalised(gs_GetAngle(fig->sx, fig->sy, x, y));
        double sa = divedit::normalised(fig->sa);
        double ea = divedit::normalised(fig->ea);
        // With a negative radius the arc runs the other way, so its ends change places before the
        // range test.
        if (fig->r < 0.0)
            std::swap(sa, ea);
        return gs_ArcAngleRengeChk(sa, ea, a) || atEnd;
    }
    return false;
}

void CDivEdit::ProjectPick(const ZUKEI* target, double px, double py, double* fx, double* fy)
{
    const double a = gs_GetAngle(target->sx, target->sy, target->ex, target->ey);
    gs_cul_plp(target->sx, target->sy, a, 0.0, px, py, fx, fy);
}

bool CDivEdit::LocatePick(ZUKEI* target, double points[][2], int n, int px, int py, int* low,
                          int* high)
{
    // A circle is rewritten in the caller's record as an arc from 0 to 360, so that the arc search
    // can serve it. The pieces were copied earlier and keep the circle kind until SetPieceEnd
    // changes it; m_FromCircle remembers it for BuildPieces.
    m_FromCircle = target->type == FigureKind::Circle;
    if (m_FromCircle) {
        target->type = FigureKind::Arc;
        target->sa = 0.0;
        target->ea = 360.0;
    }
    const double x = gs_Absx(px);
    const double y = gs_Absy(py);
    if (target->type == FigureKind::Line)
        return LocatePickOnLine(target, points, n, x, y, low, high);
    if (target->type == FigureKind::Arc)
        return LocatePickOnArc(target, points, n, x, y, low, high);
    return false;
}

bool CDivEdit::LocatePickOnLine(ZUKEI* target, double points[][2], int n, double px, double py,
                                int* low, int* high)
{
    using divedit::distance;
    points[0][0] = target->sx;
    points[0][1] = target->sy;
    points[n + 1][0] = target->ex;
    points[n + 1][1] = target->ey;
    SetPointCount(static_cast<std::uint16_t>(n + 1));
    const double p[2] = {px, py};
    double foot[2] = {0.0, 0.0};
    ProjectPick(target, px, py, &foot[0], &foot[1]);
    // The split point nearest the pick is one side of the bracket; it may turn out to be the upper
    // one.
    int lo = 0;
    for (int i = 1; i <= n + 1; ++i) {
        if (distance(points[i], p) < distance(points[lo], p))
            lo = i;
    }
    int hi = -1;
    double best = 0.0;
    const double lowToFoot = distance(points[lo], foot);
    for (int i = 0; i <= n + 1; ++i) {
        const double d = distance(points[i], points[lo]);
        // The other side must lie beyond the foot as seen from lo, and the nearest such point
        // wins. With points at 0, 4, 7 and 10 and the pick at 5, lo is 4; 0 fails as it is 4 from
        // lo but 5 from the foot, and 7 beats 10.
        if (d >= divedit::EndTolerance && d > lowToFoot && d > distance(points[i], foot) &&
            (hi < 0 || d < best)) {
            hi = i;
            best = d;
        }
    }
    // Happens when the foot falls exactly on lo or beyond the line's end, where no point lies on
    // the far side.
    if (hi < 0)
        return false;
    // Puts the two in order from the line's start, which BuildPieces relies on.
    if (distance(points[hi], points[0]) < distance(points[lo], points[0]))
        std::swap(lo, hi);
    SetLowIndex(static_cast<std::uint16_t>(lo));
    SetHighIndex(static_cast<std::uint16_t>(hi));
    SetSplitPoints(points[lo][0], points[lo][1], points[hi][0], points[hi][1]);
    *low = lo;
    *high = hi;
    return lo != hi;
}

bool CDivEdit::LocatePickOnArc(ZUKEI* target, double points[][2], int n, double px, double py,
                               int* low, int* high)
{
    using divedit::distance;
    const double ap = divedit::normalised(gs_GetAngle(target->sx, target->sy, px, py));
    gs_ArcEdgePoint(target->sx, target->sy, target->r, target->sa, target->ea, &points[0][0],
                    &points[0][1], &points[n + 1][0], &points[n + 1][1]);
    SetPointCount(static_cast<std::uint16_t>(n + 1));
    auto angleOf = [&](int i) {
        return divedit::normalised(gs_GetAngle(target->sx, target->sy, points[i][0], points[i][1]));
    };
    int lo = 0;
    for (int i = 1; i <= n + 1; ++i) {
        if (std::fabs(angleOf(i) - ap) < std::fabs(angleOf(lo) - ap))
            lo = i;
    }
    const double aLow = angleOf(lo);
    SetSplitPoints(points[lo][0], points[lo][1], points[lo][0], points[lo][1]);
    int hi = -1;
    double best = divedit::NoLength;
    // Tries each other split point as the far side and keeps the shortest arc that holds the pick,
    // so no further split point is left inside the piece.
    for (int i = 0; i <= n + 1; ++i) {
        if (distance(points[i], points[lo]) < divedit::EndTolerance)
            continue;
        ZUKEI copy = *target;
        double length = divedit::NoLength;
        if (ClipArcToPick(&copy, angleOf(i), aLow, ap, &length) && length < best) {
            hi = i;
            best = length;
            SetSplitPoints(points[lo][0], points[lo][1], points[hi][0], points[hi][1]);
        }
    }
    if (hi < 0)
        return false;
    // The nearest point lies past the pick, so it is the upper side; low must be where the piece
    // starts.
    if (aLow > ap) {
        std::swap(lo, hi);
        SetSplitPoints(points[lo][0], points[lo][1], points[hi][0], points[hi][1]);
    }
    SetLowIndex(static_cast<std::uint16_t>(lo));
    SetHighIndex(static_cast<std::uint16_t>(hi));
    *low = lo;
    *high = hi;
    return true;
}

// Changes arc only on success, and length stays infinite otherwise. a2 is the split point near the
// pick, a1 the candidate for the other side.
bool CDivEdit::ClipArcToPick(ZUKEI* arc, double a1, double a2, double p, double* length)
{
    *length = divedit::NoLength;
    double s = arc->sa;
    if (s < 0.0)
        s += 360.0;
    double e = arc->ea + 360.0;
    if (s > e)
        e += 360.0;
    // Lifts angles past 0 degrees onto the arc's own range. For an arc from 300 to 30, s is 300
    // and e is 390, so a pick at 10 becomes 370 and compares properly with a split at 350.
    for (double* a : {&a1, &p, &a2}) {
        if (*a < s && *a + 360.0 <= e)
            *a += 360.0;
    }
    // On a full circle the point at 0 degrees is also its end at 360. With a2 at 300 and the pick
    // at 330, a candidate at 0 must count as 360 to close the piece from 300 to 360.
    if (arc->ea - arc->sa == 360.0 && a2 > 269.9 && p > 270.0 && a1 == 0.0)
        a1 = 360.0;
    if (!(p > s && p < e))
        return false;
    // The candidate must lie across the pick from a2, whichever side that is; the smaller angle
    // becomes the start.
    if (p > a2) {
        if (!(a1 > a2 && a1 > p))
            return false;
        arc->sa = a2;
        arc->ea = a1;
    } else {
        if (!(a1 < a2 && a1 < p))
            return false;
        arc->sa = a1;
        arc->ea = a2;
    }
    *length = ncw_NcLength(arc);
    return true;
}

void CDivEdit::SetPieceEnd(ZUKEI* piece, double x, double y, int which)
{
    if (piece->type == FigureKind::Line) {
        if (which == 1) {
            piece->sx = x;
            piece->sy = y;
        } else {
            piece->ex = x;
            piece->ey = y;
        }
        return;
    }
    if (!divedit::isCircular(piece->type))
        return;
    // A trimmed circle has to become an arc, or its angles would not bound it.
    piece->type = FigureKind::Arc;
    gs_ChkArcAngle(&piece->sa);
    gs_ChkArcAngle(&piece->ea);
    const double a = divedit::normalised(gs_GetAngle(piece->sx, piece->sy, x, y));
    if (which == 1)
        piece->sa = a;
    else
        piece->ea = a;
}

// Piece 0 runs from the start, piece 2 to the end, and piece 1 lies between. For a line from 0 to
// 10 with low 4 and high 7 they are 0 to 4, 4 to 7 and 7 to 10. In cases 1 and 2 there is one cut,
// and piece 1 stays an untrimmed copy that must not be appended.
void CDivEdit::BuildPieces()
{
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    divedit::endPoints(m_Pieces[0], &sx, &sy, &ex, &ey);
    const double start[2] = {sx, sy};
    const double end[2] = {ex, ey};
    if (divedit::distance(m_LowPoint, start) < divedit::EndTolerance) {
        m_SplitCase = 1;
        SetPieceEnd(&m_Pieces[0], m_HighPoint[0], m_HighPoint[1], 2);
        SetPieceEnd(&m_Pieces[2], m_HighPoint[0], m_HighPoint[1], 1);
    } else if (divedit::distance(m_HighPoint, end) < divedit::EndTolerance) {
        m_SplitCase = 2;
        SetPieceEnd(&m_Pieces[0], m_LowPoint[0], m_LowPoint[1], 2);
        SetPieceEnd(&m_Pieces[2], m_LowPoint[0], m_LowPoint[1], 1);
    } else {
        m_SplitCase = 3;
        SetPieceEnd(&m_Pieces[0], m_LowPoint[0], m_LowPoint[1], 2);
        SetPieceEnd(&m_Pieces[1], m_LowPoint[0], m_LowPoint[1], 1);
        SetPieceEnd(&m_Pieces[1], m_HighPoint[0], m_HighPoint[1], 2);
        SetPieceEnd(&m_Pieces[2], m_HighPoint[0], m_HighPoint[1], 1);
        // A circle has no ends: its 0 degrees are no cut, and the pieces
        // on either side of them are one.
        if (m_FromCircle) {
            m_SplitCase = 4;
            // For splits at 90 and 180, piece 2 becomes 180 through 0 to 90, taking in what piece
            // 0 would have covered.
            m_Pieces[2].ea = m_Pieces[0].ea;
        }
    }
}

// count is passed by value, so the caller has to add the returned number to its own. The values in
// order are piece numbers, and restyled is one too, not a position in order.
int CDivEdit::AppendPieces(ZUKEI* figures, int* displayed, int* selected, int* masked, int count,
                           ZUKEI* target, const int* order, int n, int restyled,
                           std::uint16_t lineStyle, COLORREF colour)
{
    if (m_SplitCase == 0 || !gs_GeoEditOnlyLineChk(target, 3))
        return 0;
    // All pieces or none: the target stays whole when they do not fit.
    if (count + n - 1 > FigureTable::AppendLimit) {
        platform::messageBox(FigureTable::FullMessage);
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        const int at = count + 1 + i;
        figures[at] = m_Pieces[order[i]];
        if (order[i] == restyled) {
            figures[at].ltype = lineStyle;
            figures[at].color = colour;
        }
        displayed[at] = 1;
        selected[at] = 0;
        masked[at] = 0;
    }
    // A negated kind marks the target as deleted; its slot stays, so no other figure's index
    // shifts.
    target->type = -target->type;
    return n;
}

namespace {
namespace divedit {

// The piece that holds the pick, by split case.
int pickedPiece(int splitCase)
{
    return splitCase == 1 ? 0 : splitCase == 2 ? 2 : 1;  // 3 and 4: the middle
}

} // namespace divedit
} // namespace

int GeoCut::ApplyEdit(platform::DrawContext*, ZUKEI* figures, int* displayed, int* selected,
                      int* masked, int count, ZUKEI* target)
{
    // Each list names the pieces without the picked one. Case 4 shares the first list, since piece
    // 2 is then all that remains of the circle.
    static const int keepCase1[] = {2};
    static const int keepCase2[] = {0};
    static const int keepCase3[] = {2, 0};
    switch (m_SplitCase) {
    case 1: return AppendPieces(figures, displayed, selected, masked, count, target, keepCase1, 1, -1, 0, 0);
    case 2: return AppendPieces(figures, displayed, selected, masked, count, target, keepCase2, 1, -1, 0, 0);
    case 3: return AppendPieces(figures, displayed, selected, masked, count, target, keepCase3, 2, -1, 0, 0);
    case 4: return AppendPieces(figures, displayed, selected, masked, count, target, keepCase1, 1, -1, 0, 0);
    default: return 0;
    }
}

namespace {
namespace divedit {

// The order in which divide and hidden line append the pieces.
const int* allPieces(int splitCase, int* n)
{
    // Any case other than 1 to 3 gets the list for case 4, so callers must rule out 0 first. That
    // list omits piece 0, which piece 2 already covers.
    static const int case1[] = {2, 0};
    static const int case2[] = {0, 2};
    static const int case3[] = {2, 0, 1};
    static const int case4[] = {2, 1};
    *n = splitCase == 3 ? 3 : 2;
    return splitCase == 1 ? case1 : splitCase == 2 ? case2 : splitCase == 3 ? case3 : case4;
}

} // namespace divedit
} // namespace

int GeoDivide::ApplyEdit(platform::DrawContext*, ZUKEI* figures, int* displayed, int* selected,
                         int* masked, int count, ZUKEI* target)
{
    if (m_SplitCase == 0)
        return 0;
    int n = 0;
    const int* order = divedit::allPieces(m_SplitCase, &n);
    return AppendPieces(figures, displayed, selected, masked, count, target, order, n, -1, 0, 0);
}

int GeoHidden::SetHiddenAttribute(platform::DrawContext*, ZUKEI* figures, int* displayed,
                                  int* selected, int* masked, int count, ZUKEI* target,
                                  unsigned short lineStyle, unsigned long colour)
{
    if (m_SplitCase == 0)
        return 0;
    int n = 0;
    const int* order = divedit::allPieces(m_SplitCase, &n);
    // Same pieces as a divide, but the one under the pick takes the new style and colour: piece 0
    // in case 1, piece 2 in case 2, otherwise piece 1.
    return AppendPieces(figures, displayed, selected, masked, count, target, order, n,
                        divedit::pickedPiece(m_SplitCase), lineStyle, static_cast<COLORREF>(colour));
}
