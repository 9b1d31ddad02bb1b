/*
 * Moves one end of a line or arc by the shift between a press point and a release point. One
 * static object carries the move across the mouse events: the press stores the touched figure and
 * the table, moves keep updating the target, and the release writes the changed figure and resets
 * the object. The first-pick flag links these steps, as targets are ignored and the release does
 * nothing while it is off.
 */
#include "edit/TouchMove.h"

#include <cmath>

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace touchmove {

// A touch point counts as an end within this distance, and as on a line
// within the carrier distance.
constexpr double EndTolerance = 0.001;
constexpr double CarrierTolerance = 0.1;

// Whether (x, y) lies near the carrier of the line and within the end
// tolerance of `end` (1 start, 2 end), measured along the line.
bool touchesLineEnd(const ZUKEI& line, double x, double y, int end)
{
    // With a unit vector along the line, the cross product gives the distance from the carrier and
    // the dot product the position along it. On a line from (0, 0) to (100, 0) the point (100,
    // 0.05) is 0.05 off and 0 from the end, so it counts as touching end 2.
    const double dx = line.ex - line.sx;
    const double dy = line.ey - line.sy;
    const double len = std::hypot(dx, dy);
    if (len <= 0.0)
        return false;
    const double ux = dx / len;
    const double uy = dy / len;
    const double off = std::fabs((x - line.sx) * uy - (y - line.sy) * ux);
    if (off >= CarrierTolerance)
        return false;
    const double along = (x - line.sx) * ux + (y - line.sy) * uy;
    const double fromEnd = end == 1 ? along : len - along;
    return std::fabs(fromEnd) < EndTolerance;
}

// The view's one touch-move object; it holds nothing between moves.
MEDITTATCH& touchObject()
{
    static MEDITTATCH object;
    return object;
}

} // namespace touchmove
} // namespace

void MEDITTATCH::SetBit(int n, int on)
{
    m_Flags = static_cast<unsigned>(gs_BitSetNo(static_cast<int>(m_Flags), n, on));
}

bool MEDITTATCH::IsFirstPickDone() const
{
    return gs_BitChkNo(static_cast<int>(m_Flags), 2);
}

void MEDITTATCH::SetFigureTable(platform::DrawContext* dc, ZUKEI* figures, int* displayed,
                                int* selected, int* masked, int count)
{
    m_DC = dc;
    m_Figures = figures;
    m_Displayed = displayed;
    m_Selected = selected;
    m_Masked = masked;
    m_Count = count;
}

int MEDITTATCH::SetTouch(int index, double x, double y)
{
    if (!IsFirstPickDone()) {
        m_TouchIndex = index;
        m_TouchX = x;
        m_TouchY = y;
        SetFirstPick(1);
    } else {
        SetFirstPick(0);
    }
    return 0;
}

int MEDITTATCH::SetTarget(int index, double x, double y)
{
    // Pointer moves without a preceding pick must not set a shift.
    if (IsFirstPickDone()) {
        m_TargetIndex = index;
        m_TargetX = x;
        m_TargetY = y;
        m_Dx = m_TargetX - m_TouchX;
        m_Dy = m_TargetY - m_TouchY;
    }
    return 0;
}

int MEDITTATCH::MoveTouchedEnd()
{
    // Reset sets the count to 0, so a pick needs SetFigureTable before its index can pass this
    // check.
    if (!m_Figures || m_TouchIndex < 0 || m_TouchIndex > m_Count)
        return 0;
    m_Work = m_Figures[m_TouchIndex];
    if (m_Work.type == FigureKind::Line)
        MoveLineEnd();
    else if (m_Work.type == FigureKind::Arc)
        MoveArcEnd();
    return 0;
}

int MEDITTATCH::MoveLineEnd()
{
    m_Work = m_Figures[m_TouchIndex];
    // The start is tested first and only one end is shifted, so a very short line never moves as a
    // whole.
    if (touchmove::touchesLineEnd(m_Work, m_TouchX, m_TouchY, 1)) {
        m_Work.sx += m_Dx;
        m_Work.sy += m_Dy;
    } else if (touchmove::touchesLineEnd(m_Work, m_TouchX, m_TouchY, 2)) {
        m_Work.ex += m_Dx;
        m_Work.ey += m_Dy;
    }
    m_Figures[m_TouchIndex] = m_Work;
    return 1;
}

int MEDITTATCH::MoveArcEnd()
{
    using touchmove::EndTolerance;
    m_Work = m_Figures[m_TouchIndex];
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    gs_getGeoEdgePoint(m_Work, &x1, &y1, 1);
    gs_getGeoEdgePoint(m_Work, &x2, &y2, 2);
    const double d1 = gs_Getlength(m_TouchX, m_TouchY, x1, y1);
    const double d2 = gs_Getlength(m_TouchX, m_TouchY, x2, y2);
    // The other end must not coincide with the touch point; otherwise it would be unclear which
    // end is meant, and the arc stays.
    if (d1 < EndTolerance && d2 > 0.0) {
        x1 += m_Dx;
        y1 += m_Dy;
    } else if (d2 < EndTolerance && d1 > 0.0) {
        x2 += m_Dx;
        y2 += m_Dy;
    } else {
        return 0;
    }
    double cx1 = 0.0, cy1 = 0.0, cx2 = 0.0, cy2 = 0.0;
    // Two circles of the old radius pass through two points, unless these lie more than a diameter
    // apart: radius 10 cannot span 25. A failure returns before the table is written, so the arc
    // keeps its old shape.
    if (gs_cul_p2c(x1, y1, x2, y2, std::fabs(m_Work.r), &cx1, &cy1, &cx2, &cy2) != 0)
        return 0;
    // The centre nearer the old one bends the arc instead of flipping it
    // across the chord.
    const bool first =
        gs_Getlength(cx1, cy1, m_Work.sx, m_Work.sy) < gs_Getlength(cx2, cy2, m_Work.sx, m_Work.sy);
    m_Work.sx = first ? cx1 : cx2;
    m_Work.sy = first ? cy1 : cy2;
    // Both angles are taken anew, because the moved centre also changes the direction to the end
    // that stayed. Start and end keep their roles, which preserves the arc's sense.
    double sa = gs_GetAngle(m_Work.sx, m_Work.sy, x1, y1);
    double ea = gs_GetAngle(m_Work.sx, m_Work.sy, x2, y2);
    gs_ChkArcAngle(&sa);
    gs_ChkArcAngle(&ea);
    m_Work.sa = sa;
    m_Work.ea = ea;
    m_Figures[m_TouchIndex] = m_Work;
    return 1;
}

int MEDITTATCH::OnStepMove(platform::DrawContext*, int px, int py)
{
    SetTarget(0, gs_Absx(px), gs_Absy(py));
    return 0;
}

int MEDITTATCH::OnStepUp()
{
    if (m_Code == TouchCode)
        FinishMove();
    // The reset comes after the move, which still needs the touch index, shift and count.
    Reset();
    return 0;
}

void MEDITTATCH::Reset()
{
    m_Flags = 0;
    m_Code = TouchCode;
    m_Count = 0;
    m_TouchIndex = m_TargetIndex = 0;
    m_TouchX = m_TouchY = m_TargetX = m_TargetY = m_Dx = m_Dy = 0.0;
}

int TouchEditPick(DrawingWindow& view, int index, int step, double x, double y)
{
    MEDITTATCH& touch = touchmove::touchObject();
    if (step != 1)
        return touch.SetTarget(index, x, y);
    CqelcadDoc& doc = *view.GetDocument();
    // A press on no figure touches nothing: the release then moves nothing
    // and leaves the drawing unchanged.
    if (index < 1 || index > doc.m_FigureCount)
        return 0;
    // The copy for the undo has to be taken here, before the release overwrites the figure.
    doc.m_WorkFigures[1] = doc.m_Figures[index];
    aline = index;
    fx_mUndo = 1;
    return touch.SetTouch(index, x, y);
}

void TouchEditMouseDown(DrawingWindow& view, int x, int y)
{
    view.OnCommandClick(x, y, 1);
    CqelcadDoc& doc = *view.GetDocument();
    MEDITTATCH& touch = touchmove::touchObject();
    // The table is handed over at each press, since Reset has cleared the count and the arrays'
    // addresses may have changed since the last move.
    touch.SetFigureTable(m_DrawDC, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                         doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), doc.m_FigureCount);
    touch.OnStepDown();
    m_flgraver = 1;
}

void TouchEditMouseMove(DrawingWindow& view, int x, int y)
{
    view.OnCommandClick(x, y, 2);
    // Coming after the click call, this replaces any target set there with the plain pointer
    // position.
    touchmove::touchObject().OnStepMove(view.WindowDC(), x, y);
}

void TouchEditMouseUp(DrawingWindow& view, int x, int y)
{
    // No OnStepMove follows here, so a target set during this call is the one the move uses.
    view.OnCommandClick(x, y, 2);
    MEDITTATCH& touch = touchmove::touchObject();
    // Tested before OnStepUp, whose reset clears the flag; a press that picked no figure therefore
    // does not mark the document as modified.
    if (touch.IsFirstPickDone()) {
        touch.OnStepUp();
        view.GetDocument()->SetModified(true);
        view.Redraw();
    }
}
