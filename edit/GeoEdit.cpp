/*
 * Measures one line, arc or circle and works out where points at a given distance along it fall.
 * The constructor copies the record into members; a pick and the lengths are then set, which
 * PickSide does in one call, and the point methods build on them. Results stay in m_Point1 and
 * m_Point2 and, for arcs, in the two angles. Because methods read what earlier ones left in the
 * members, the order of calls matters.
 */
#include "edit/GeoEdit.h"

#include <cmath>

#include "shapemath/shapemath.h"

namespace {
namespace geoedit {

constexpr double Pi = 3.14159265358979323846;
constexpr double SmallGap = 0.001;

bool isCircular(int kind)
{
    return kind == FigureKind::Arc || kind == FigureKind::Circle;
}

double distance(const GeoPoint& a, const GeoPoint& b)
{
    return gs_Getlength(a.x, a.y, b.x, b.y);
}

// The point at the signed distance d from a towards b.
GeoPoint along(const GeoPoint& a, const GeoPoint& b, double d)
{
    GeoPoint p;
    gs_ExpoundLine(a.x, a.y, b.x, b.y, d, &p.x, &p.y);
    return p;
}

// Direction of b from a in [0, 360).
double directionPositive(const GeoPoint& a, const GeoPoint& b)
{
    double angle = gs_GetAngle(a.x, a.y, b.x, b.y);
    if (angle < 0.0)
        angle += 360.0;
    return angle;
}

} // namespace geoedit
} // namespace

// The direction is normalised first so that the radius and angles copied below are those of the
// turned record. For an arc sx, sy is the centre, so m_Start holds the centre until CalcArcLengths
// replaces it with the real end.
GeoEdit::GeoEdit(ZUKEI* fig) : m_pFigure(fig)
{
    NormalizeArcDirection(fig);
    m_Type = fig->type;
    m_Start = {fig->sx, fig->sy};
    m_Centre = {fig->sx, fig->sy};
    m_End = {fig->ex, fig->ey};
    m_Radius = fig->r;
    m_StartAngle = fig->sa;
    m_EndAngle = fig->ea;
}

GeoPoint GeoEdit::PointAtAngle(double a) const
{
    GeoPoint p{m_Centre.x + m_Radius, m_Centre.y};
    gs_cul_Rotation(&p.x, &p.y, m_Centre.x, m_Centre.y, a);
    return p;
}

// The tens digit names the end of a, the units digit the end of b, 1 for start and 2 for end. The
// first pair under the tolerance wins, even if a later pair is closer; code 0 leaves x and y
// untouched.
int GeoEdit::MatchEnds(GeoEdit a, GeoEdit b, double* x, double* y, double tolerance)
{
    using geoedit::distance;
    int code = 0;
    if (tolerance > distance(a.m_End, b.m_Start))
        code = 21;
    else if (tolerance > distance(a.m_End, b.m_End))
        code = 22;
    else if (tolerance > distance(a.m_Start, b.m_Start))
        code = 11;
    else if (tolerance > distance(a.m_Start, b.m_End))
        code = 12;
    if (code == 21 || code == 22) {
        *x = a.m_End.x;
        *y = a.m_End.y;
    } else if (code == 11 || code == 12) {
        *x = a.m_Start.x;
        *y = a.m_Start.y;
    }
    return code;
}

// a supplies only its kind: the points are laid out on this object's own line, so call it on the
// object that holds a's figure. Other kinds move nothing yet return 1.
int GeoEdit::ApplyEndMatch(GeoEdit a, GeoEdit, double pos, int code, double, double)
{
    if (code == 0)
        return 0;
    if (a.m_Type == FigureKind::Line)
        LinePointsAt(pos, 0.0, code == 21 || code == 22 ? 2 : 1);
    return 1;
}

// With a positive gap m_Point1 is the one nearer the start for either side. On a line of 100 with
// pos 10 and gap 4, side 1 gives 8 and 12, side 2 gives 88 and 92, counted from the start.
void GeoEdit::LinePointsAt(double pos, double gap, int side)
{
    using geoedit::along;
    if (gap > geoedit::SmallGap)
        gap /= 2.0;
    if (side == 1) {
        m_Point1 = along(m_Start, m_End, pos - gap);
        m_Point2 = along(m_Start, m_End, pos + gap);
    } else if (side == 2) {
        m_Point1 = along(m_End, m_Start, pos + gap);
        m_Point2 = along(m_End, m_Start, pos - gap);
    }
}

void GeoEdit::ArcPointsAt(double pos, double gap, int side)
{
    // Degrees per unit of arc length, so the radius must not be 0. At a radius of about 57.3 this
    // is 1: with pos 10, gap 4 and angles 0 to 90, side 1 gives 8 and 12 degrees, side 2 gives 78
    // and 82.
    const double k = 360.0 / (2.0 * geoedit::Pi * m_Radius);
    if (gap > geoedit::SmallGap)
        gap /= 2.0;
    double a1 = k * (pos + gap);
    double a2 = k * (pos - gap);
    m_Point1 = PointAtAngle(0.0);
    m_Point2 = m_Point1;
    if (side == 1) {
        a1 += m_StartAngle;
        a2 += m_StartAngle;
        m_Point1 = PointAtAngle(a1);
        m_Point2 = PointAtAngle(a2);
        // The angles now hold the two edges of the gap, so a second call would measure from those;
        // CalcArcLengths loads the figure's own angles again.
        m_StartAngle = a2;
        m_EndAngle = a1;
    } else if (side == 2) {
        a1 = m_EndAngle - a1;
        a2 = m_EndAngle - a2;
        m_Point1 = PointAtAngle(a1);
        m_Point2 = PointAtAngle(a2);
        m_StartAngle = a1;
        m_EndAngle = a2;
    }
}

void GeoEdit::LinePointsAroundPick()
{
    const double a = gs_GetAngle(m_Start.x, m_Start.y, m_End.x, m_End.y);
    const double half = m_Gap / 2.0;
    gs_cul_plp(m_Start.x, m_Start.y, a, 0.0, m_Pick.x, m_Pick.y, &m_Foot.x, &m_Foot.y);
    m_Point1 = geoedit::along(m_Foot, m_Start, half);
    m_Point2 = geoedit::along(m_Foot, m_End, half);
}

void GeoEdit::ArcPointsAroundPick()
{
    // Each side takes half the gap, so the two points lie one gap apart
    // along the arc, as on a line.
    const double dA = m_Gap * 180.0 / (2.0 * geoedit::Pi * m_Radius);
    const double a = geoedit::directionPositive(m_Centre, m_Pick);
    m_StartAngle = a - dA;
    m_EndAngle = a + dA;
    m_Point1 = PointAtAngle(m_StartAngle);
    m_Point2 = PointAtAngle(m_EndAngle);
}

void GeoEdit::ShiftArcStart(double length)
{
    if (m_Radius < 0.0)
        return;
    const double a = geoedit::directionPositive(m_Centre, m_Pick);
    const double dA = length * 360.0 / (2.0 * geoedit::Pi * m_Radius);
    m_StartAngle += a > m_StartAngle ? dA : -dA;
    m_Point1 = PointAtAngle(m_StartAngle);
}

void GeoEdit::ExtendLineEnd(double length)
{
    // Here m_ToStart holds the pick's distance to the end and m_ToEnd the line's length. On a line
    // from 0 to 100 with length 10, a pick at 30 compares 70 with 100 and puts the point at -10; a
    // pick at -20 puts it at 10.
    m_ToStart = geoedit::distance(m_Pick, m_End);
    m_ToEnd = geoedit::distance(m_Start, m_End);
    if (m_ToEnd > m_ToStart)
        length = -length;
    m_Point1 = geoedit::along(m_Start, m_End, length);
}

void GeoEdit::CalcLineLengths(const ZUKEI* fig)
{
    if (fig->type != FigureKind::Line)
        return;
    m_ToStart = geoedit::distance(m_Pick, m_Start);
    m_ToEnd = geoedit::distance(m_Pick, m_End);
    m_Length = geoedit::distance(m_Start, m_End);
}

void GeoEdit::CalcArcLengths(const ZUKEI* fig)
{
    if (!geoedit::isCircular(fig->type))
        return;
    gs_ArcEdgePoint(fig->sx, fig->sy, fig->r, fig->sa, fig->ea, &m_Start.x, &m_Start.y, &m_End.x,
                    &m_End.y);
    m_ToStart = geoedit::distance(m_Pick, m_Start);
    m_ToEnd = geoedit::distance(m_Pick, m_End);
    m_StartAngle = fig->sa;
    m_EndAngle = fig->ea;
    m_Length = fig->type == FigureKind::Circle ? 2.0 * geoedit::Pi * fig->r
                                               : gs_getArcLength(fig->r, fig->sa, fig->ea);
}

bool GeoEdit::IsEditableType(const ZUKEI* fig)
{
    return fig->type == FigureKind::Line || geoedit::isCircular(fig->type);
}

void GeoEdit::SetPickPoint(int px, int py)
{
    m_Pick = {gs_Absx(px), gs_Absy(py)};
}

void GeoEdit::NormalizeArcDirection(ZUKEI* fig)
{
    if (geoedit::isCircular(fig->type) && gs_sgn(fig->r) == -1)
        gs_DirectReverse(fig);
}

int GeoEdit::PickSide(const ZUKEI* fig, int px, int py)
{
    if (!IsEditableType(fig))
        return 0;
    SetPickPoint(px, py);
    CalcLineLengths(fig);
    CalcArcLengths(fig);
    if (m_ToEnd > m_ToStart)
        return 1;
    if (m_ToEnd < m_ToStart)
        return 2;
    return 0;
}

bool GeoEdit::IsPointOnFigure(double x, double y)
{
    using geoedit::distance;
    if (m_Type == FigureKind::Line) {
        const double a = gs_GetAngle(m_Start.x, m_Start.y, m_End.x, m_End.y);
        GeoPoint foot;
        gs_cul_plp(m_Start.x, m_Start.y, a, 0.0, x, y, &foot.x, &foot.y);
        const double length = distance(m_Start, m_End);
        // True only for a foot strictly between the ends; on an end one distance equals the
        // length. How far the point lies off the line is not tested.
        return length > distance(foot, m_Start) && length > distance(foot, m_End);
    }
    if (geoedit::isCircular(m_Type)) {
        const double a = geoedit::directionPositive(m_Centre, {x, y});
        // The record's angles are used because the arc point methods overwrite m_StartAngle and
        // m_EndAngle. Only the direction counts, not the distance from the arc.
        return dm_ChkAngleAngle(m_pFigure->sa, m_pFigure->ea, a) == 1;
    }
    return false;
}

bool GeoEdit::ResultPointsOnFigure()
{
    return IsPointOnFigure(m_Pick.x, m_Pick.y) && IsPointOnFigure(m_Point1.x, m_Point1.y) &&
           IsPointOnFigure(m_Point2.x, m_Point2.y);
}

void GeoDivision::CalcDivisionPoints()
{
    if (m_Type == FigureKind::Line)
        LinePointsAt(m_Position, m_Gap, m_Side);
    else if (geoedit::isCircular(m_Type))
        ArcPointsAt(m_Position, m_Gap, m_Side);
}

void GeoDivision::CalcDivisionByMode()
{
    if (m_Mode == 0) {
        if (m_Type == FigureKind::Line)
            LinePointsAroundPick();
        else if (geoedit::isCircular(m_Type))
            ArcPointsAroundPick();
    } else if (m_Mode == 3) {
        // Half of m_Length is the middle, so the lengths must be calculated first: length 100 and
        // gap 4 give 48 and 52.
        if (m_Type == FigureKind::Line)
            LinePointsAt(m_Length / 2.0, m_Gap, m_Side);
        else if (geoedit::isCircular(m_Type))
            ArcPointsAt(m_Length / 2.0, m_Gap, m_Side);
    }
}
