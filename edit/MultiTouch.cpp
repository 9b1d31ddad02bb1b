/*
 * Marks the figure ends that lie inside a box drawn on screen, shifts the marked ends by the input
 * distance and can take that shift back. The marks and a "moved" bit live in each figure's flag3,
 * so the MTATCH object is a short-lived helper built for each command while the state survives in
 * the document. With one box, marking and moving happen in a single pick; with several, boxes add
 * up until OnMultiTouchExecute moves them. fx_mUndo is 1 after a move and tells the next box to
 * start afresh.
 */
#include "edit/MultiTouch.h"

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace multitouch {

constexpr COLORREF MarkPen = 0x808080;
constexpr COLORREF MarkColour = 0xbcbcbc;
constexpr int AngleDimension = 81;
constexpr int RelativeDimension = 93;

// Other kinds, texts among them, get no marks here and so stay where they are.
bool takesPart(int kind)
{
    return kind == FigureKind::Line || kind == FigureKind::SplinePoint || kind == FigureKind::Arc ||
           kind == FigureKind::Circle || kind == FigureKind::Dimension;
}

// An angle or relative-coordinate dimension holds angles or offsets in
// its second point: only its first point takes part.
bool secondPointIsPoint(const ZUKEI& z)
{
    return !(z.type == FigureKind::Dimension &&
             (z.ltype == AngleDimension || z.ltype == RelativeDimension));
}

bool bit(const ZUKEI& z, int n)
{
    return gs_BitChkNo(static_cast<int>(z.flag3), n);
}

void setBit(ZUKEI& z, int n, int on)
{
    z.flag3 = static_cast<std::uint32_t>(gs_BitSetNo(static_cast<int>(z.flag3), n, on));
}

// The shift the last move applied; the undo takes it back by this one,
// whatever the inputs hold by then.
struct AppliedShift {
    double dx = 0.0, dy = 0.0;
};
// One shift for the whole program, not one per window; it is zero until the first move.
AppliedShift& appliedShift()
{
    static AppliedShift shift;
    return shift;
}

// The helper borrows the document's arrays and copies the count, so it is built anew for each
// command and must not be kept across a change of the table.
MTATCH tableOf(DrawingWindow& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    MTATCH mt(doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
              doc.m_MaskFlags.data(), doc.m_FigureCount);
    mt.SetMode(view.Settings().CommandInputs.multiTouchBits);
    return mt;
}

void setInputShift(DrawingWindow& view, MTATCH& mt)
{
    const auto& in = view.Settings().CommandInputs;
    mt.SetShift(in.multiTouchShiftX, in.multiTouchShiftY);
}

void rememberShift(DrawingWindow& view)
{
    const auto& in = view.Settings().CommandInputs;
    appliedShift() = {in.multiTouchShiftX, in.multiTouchShiftY};
}

void markBox(DrawingWindow& view, MTATCH& mt, int x, int y)
{
    const QPoint press = view.PressPoint();
    mt.SetRegion(press.x(), press.y(), x, y);
    mt.MarkAllInRegion();
    platform::DrawContext* dc = view.WindowDC();
    const platform::Pen pen = dc->selectPen(platform::Pen{0, 1, MarkPen});
    mt.DrawMarks(dc);
    dc->selectPen(pen);
    view.Refresh();
}

} // namespace multitouch
} // namespace

MTATCH::MTATCH(ZUKEI* figures, int* displayed, int* selected, int* masked, int count)
    : m_Figures(figures), m_Displayed(displayed), m_Selected(selected), m_Masked(masked),
      m_Count(count)
{
}

bool MTATCH::TestMode(int n) const
{
    return gs_BitChkNo(static_cast<int>(m_Mode), n);
}

void MTATCH::SetShift(double dx, double dy)
{
    m_Dx = dx;
    m_Dy = dy;
}

void MTATCH::SetRegion(int px1, int py1, int px2, int py2)
{
    m_X1 = gs_Absx(px1);
    m_Y1 = gs_Absy(py1);
    m_X2 = gs_Absx(px2);
    m_Y2 = gs_Absy(py2);
    // Sorted after the conversion, since the box may be dragged in any direction: corners at 50
    // and 20 become 20 and 50, as the inside test takes a low and a high corner.
    if (m_X2 < m_X1)
        gs_pSwapxy(&m_X1, &m_X2);
    if (m_Y2 < m_Y1)
        gs_pSwapxy(&m_Y1, &m_Y2);
}

// Overwrites the one start point held by the helper, so it must be called for each figure before
// that point is tested or drawn.
void MTATCH::GetStartPoint(const ZUKEI& figure)
{
    gs_getGeoEdgePoint(figure, &m_StartX, &m_StartY, 1);
}

void MTATCH::GetEndPoint(const ZUKEI& figure)
{
    gs_getGeoEdgePoint(figure, &m_EndX, &m_EndY, 2);
}

void MTATCH::MarkEndsInRegion(ZUKEI& figure)
{
    using multitouch::bit;
    using multitouch::setBit;
    if (!multitouch::takesPart(figure.type))
        return;
    GetStartPoint(figure);
    GetEndPoint(figure);
    // With toggling on, a second box over a marked end clears its mark; with it off, the end stays
    // marked however often boxes overlap it.
    const bool toggle = TestMode(ToggleBit);
    if (gs_aria_Pchk(m_StartX, m_StartY, m_X1, m_Y1, m_X2, m_Y2))
        setBit(figure, FlagBit::TouchStartMarked,
               toggle && bit(figure, FlagBit::TouchStartMarked) ? 0 : 1);
    if (multitouch::secondPointIsPoint(figure) &&
        gs_aria_Pchk(m_EndX, m_EndY, m_X1, m_Y1, m_X2, m_Y2))
        setBit(figure, FlagBit::TouchEndMarked,
               toggle && bit(figure, FlagBit::TouchEndMarked) ? 0 : 1);
}

void MTATCH::MarkAllInRegion()
{
    for (int i = 1; i <= m_Count; ++i)
        if (m_Displayed[i] != 0 && m_Masked[i] == 0)
            MarkEndsInRegion(m_Figures[i]);
}

void MTATCH::DrawMarks(platform::DrawContext* dc)
{
    for (int i = 1; i <= m_Count; ++i) {
        const ZUKEI& z = m_Figures[i];
        GetStartPoint(z);
        GetEndPoint(z);
        if (multitouch::bit(z, FlagBit::TouchStartMarked))
            gs_mSelectSetMarkX(dc, m_StartX, m_StartY, multitouch::MarkColour);
        if (multitouch::bit(z, FlagBit::TouchEndMarked))
            gs_mSelectSetMarkX(dc, m_EndX, m_EndY, multitouch::MarkColour);
    }
}

void MTATCH::MoveMarkedEnds(ZUKEI& figure)
{
    using multitouch::bit;
    // The moved bit lets a figure be shifted once forward, and back only if it was shifted. With a
    // shift of 5, a start at 10 goes to 15; a second forward pass leaves it there, and direction
    // -1 returns it to 10. The backward pass leaves the bit set, so ClearMarks must follow it.
    const bool moved = bit(figure, FlagBit::TouchEndMoved);
    if ((m_Direction == 1 && moved) || (m_Direction == -1 && !moved))
        return;
    const bool start = bit(figure, FlagBit::TouchStartMarked);
    const bool end = bit(figure, FlagBit::TouchEndMarked);
    const double dx = m_Direction * m_Dx;
    const double dy = m_Direction * m_Dy;
    if (figure.type == FigureKind::Arc || figure.type == FigureKind::Circle) {
        // A curve cannot stretch by one end: it moves whole or stays.
        if (start && end) {
            figure.sx += dx;
            figure.sy += dy;
            figure.ex += dx;
            figure.ey += dy;
            multitouch::setBit(figure, FlagBit::TouchEndMoved, 1);
        }
        return;
    }
    if (start) {
        figure.sx += dx;
        figure.sy += dy;
        multitouch::setBit(figure, FlagBit::TouchEndMoved, 1);
    }
    if (end) {
        figure.ex += dx;
        figure.ey += dy;
        multitouch::setBit(figure, FlagBit::TouchEndMoved, 1);
    }
}

void MTATCH::MoveAllMarked()
{
    // Leaving early keeps the moved bits clear, so a later run with a real shift still moves these
    // figures.
    if (m_Dx == 0.0 && m_Dy == 0.0)
        return;
    for (int i = 1; i <= m_Count; ++i)
        MoveMarkedEnds(m_Figures[i]);
}

// Needs the shift that was applied, set beforehand through SetShift; the direction returns to 1 so
// the helper can move forward again.
void MTATCH::ResetMarks()
{
    m_Direction = -1;
    for (int i = 1; i <= m_Count; ++i)
        MoveMarkedEnds(m_Figures[i]);
    m_Direction = 1;
}

// Covers hidden and masked figures too, so old marks cannot linger on them. Nothing moves back,
// and without the bits ResetMarks can no longer undo the shift.
void MTATCH::ClearMarks()
{
    for (int i = 1; i <= m_Count; ++i) {
        ZUKEI& z = m_Figures[i];
        multitouch::setBit(z, FlagBit::TouchEndMoved, 0);
        multitouch::setBit(z, FlagBit::TouchStartMarked, 0);
        multitouch::setBit(z, FlagBit::TouchEndMarked, 0);
    }
    m_Direction = 1;
}

int MultiTouchPick(DrawingWindow& view, int x, int y)
{
    if (gs_BitChkNo(static_cast<int>(view.Settings().CommandInputs.multiTouchBits),
                    MTATCH::SeveralBoxesBit))
        MultiTouchMarkRegion(view, x, y);
    else
        MultiTouchMoveRegion(view, x, y);
    return 0;
}

void MultiTouchMoveRegion(DrawingWindow& view, int x, int y)
{
    MTATCH mt = multitouch::tableOf(view);
    // Moved bits left by the previous box would block the new shift. The marks made now stay after
    // the move, because taking it back depends on them.
    mt.ClearMarks();
    multitouch::setInputShift(view, mt);
    multitouch::markBox(view, mt, x, y);
    mt.MoveAllMarked();
    multitouch::rememberShift(view);
    view.GetDocument()->SetModified(true);
    view.Redraw();
    fx_mUndo = 1;
}

void MultiTouchMarkRegion(DrawingWindow& view, int x, int y)
{
    MTATCH mt = multitouch::tableOf(view);
    // The first box after a move starts a new set of marks.
    if (fx_mUndo) {
        mt.ClearMarks();
        fx_mUndo = 0;
    }
    multitouch::setInputShift(view, mt);
    multitouch::markBox(view, mt, x, y);
}

// Moves what the boxes so far have marked; fx_mUndo then makes the next box drop those marks.
void OnMultiTouchExecute(DrawingWindow& view)
{
    MTATCH mt = multitouch::tableOf(view);
    multitouch::setInputShift(view, mt);
    mt.MoveAllMarked();
    multitouch::rememberShift(view);
    view.GetDocument()->SetModified(true);
    view.Redraw();
    fx_mUndo = 1;
}

void OnMultiTouchClear(DrawingWindow& view)
{
    multitouch::tableOf(view).ClearMarks();
}

// Takes the last move back. ResetMarks must come before ClearMarks, which erases the bits it works
// from; a second call then finds nothing to move.
void MultiTouchRedraw(DrawingWindow& view)
{
    MTATCH mt = multitouch::tableOf(view);
    const multitouch::AppliedShift& shift = multitouch::appliedShift();
    mt.SetShift(shift.dx, shift.dy);
    mt.ResetMarks();
    mt.ClearMarks();
    view.GetDocument()->SetModified(true);
    view.Redraw();
}
