// Rubber-band previews: the shape the current command would build, drawn
// into the window image with an exclusive-or pen so that drawing it twice
// removes it and the picture underneath comes back unharmed.
#include <algorithm>
#include <cmath>

#include "core/qelcadDoc.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/ViewState.h"
#include "view/qelcadView.h"

namespace {
namespace viewrubber {

// The three-point circle preview depends on the pointer only. The one on
// the window is remembered with the window picture it was drawn into, so a
// move erases exactly that one, and none after the window was repainted.
struct ThreePointShown {
    const CqelcadView* view = nullptr;
    // Value of m_WindowPicture when the circle was drawn. A mismatch later means the circle is no
    // longer on the window.
    unsigned long long picture = 0;
    QPoint at;
};
// One record shared by all views, so the view pointer in it is compared as well as the picture.
ThreePointShown threePoint;

} // namespace viewrubber
} // namespace

// Takes p and q as opposite corners in pixels and works in drawing coordinates. Each missing
// corner is where a line through one point at the angle meets the perpendicular through the other:
// at angle 0, (0,0) and (10,5) give (10,0) and (0,5).
void DrawRotatedRectangle(platform::DrawContext* dc, QPoint p, QPoint q, double angle)
{
    const double px = gs_Absx(p.x());
    const double py = gs_Absy(p.y());
    const double qx = gs_Absx(q.x());
    const double qy = gs_Absy(q.y());
    double c1x = 0.0, c1y = 0.0, c2x = 0.0, c2y = 0.0;
    gs_cul_llp(px, py, angle, 0.0, qx, qy, angle + 90.0, 0.0, &c1x, &c1y);
    gs_cul_llp(px, py, angle + 90.0, 0.0, qx, qy, angle, 0.0, &c2x, &c2y);
    gs_line(dc, px, py, c1x, c1y);
    gs_line(dc, qx, qy, c1x, c1y);
    gs_line(dc, qx, qy, c2x, c2y);
    gs_line(dc, px, py, c2x, c2y);
}

// The solver yields two centres for a circle of radius r through both points, and the second is
// the one previewed. A nonzero return draws nothing.
void DrawRadiusCirclePreview(platform::DrawContext* dc, QPoint p, QPoint q, double r)
{
    if (r < 0.01)
        return;
    double c1x = 0.0, c1y = 0.0, c2x = 0.0, c2y = 0.0;
    if (gs_cul_p2c(gs_Absx(p.x()), gs_Absy(p.y()), gs_Absx(q.x()), gs_Absy(q.y()), std::fabs(r),
                   &c1x, &c1y, &c2x, &c2y) == 0)
        gs_circle(dc, c2x, c2y, r);
}

void DrawThreePointCirclePreview(platform::DrawContext* dc, QPoint q)
{
    const qelview::ClickConstruction& st = qelview::clickConstruction();
    const double scale = gs_Getgscale();
    const double qx = gs_Absx(q.x());
    const double qy = gs_Absy(q.y());
    gs_circle(dc, st.savedX1, st.savedY1, 3.0 / scale);
    gs_circle(dc, st.savedX2, st.savedY2, 5.0 / scale);
    gs_circle(dc, qx, qy, 4.0 / scale);
    double cx = 0.0, cy = 0.0, r = 0.0;
    // Saved points closer than 0.01 give no circle, only the markers. The pointer goes in as the
    // middle of the three points.
    if (gs_Getlength(st.savedX1, st.savedY1, st.savedX2, st.savedY2) >= 0.01f &&
        gs_cul_p3c(st.savedX1, st.savedY1, qx, qy, st.savedX2, st.savedY2, &cx, &cy, &r) == 0) {
        gs_circle(dc, cx, cy, r);
        m_2PointMouseCount = 1;
    }
}

// Modes 1 and 2 draw straight from pixels, while the helpers for 12 and 3 convert to drawing
// coordinates themselves. Other modes draw nothing.
void CqelcadView::DrawBand(platform::DrawContext* dc, QPoint from, QPoint to)
{
    switch (m_flgraver) {
    case 1:
        gs_line1(dc, from.x(), from.y(), to.x(), to.y());
        break;
    case 2:
        gs_rectangle(dc, from.x(), from.y(), to.x(), to.y());
        break;
    case 12:
        DrawRotatedRectangle(dc, from, to, qelview::typedValue(Settings()));
        break;
    case 3:
        DrawRadiusCirclePreview(dc, from, to, qelview::typedValue(Settings()));
        break;
    default:
        break;
    }
}

void CqelcadView::UpdateRubberBand(int x, int y)
{
    if (m_flgraver == 31) {
        DrawPrintFrame(x, y);
        return;
    }
    const QPoint q(x, y);
    // Leaving here keeps m_ptLast as it was, so it still names the band on the window for the next
    // erase.
    if (gs_GetlengthCP(m_ptPress.x(), m_ptPress.y(), x, y) < 2.0f)
        return;
    if (fx_mStPos == 0)
        return;
    platform::DrawContext* dc = WindowDC();
    const platform::RasterMode mode = dc->setRasterMode(platform::RasterMode::Xor);
    const platform::Pen pen = dc->selectPen(m_penRubber);
    // The same 0.01 limit makes DrawRadiusCirclePreview draw nothing, so without a usable typed
    // radius the three-point preview takes over.
    if (m_flgraver == 3 && qelview::typedValue(Settings()) < 0.01) {
        viewrubber::ThreePointShown& shown = viewrubber::threePoint;
        // If the picture was 7 when the circle was drawn and is now 8, drawing it again would add
        // a stray circle instead of removing one.
        if (shown.view == this && shown.picture == m_WindowPicture)
            DrawThreePointCirclePreview(dc, shown.at);
        DrawThreePointCirclePreview(dc, q);
        shown = {this, m_WindowPicture, q};
    } else {
        DrawBand(dc, m_ptPress, m_ptLast);
        DrawBand(dc, m_ptPress, q);
    }
    // Set only after both draws, because the erasing one needs the previous end point.
    m_ptLast = q;
    dc->selectPen(pen);
    dc->setRasterMode(mode);
    update();
}

// ShowWindow runs before the mode test, so it happens even when 0 is returned. The frame is 240 by
// 160 pixels, centred on the pointer.
int CqelcadView::DrawPrintFrame(int x, int y)
{
    ShowWindow();
    if (m_flgraver != 31)
        return 0;
    platform::DrawContext* dc = WindowDC();
    const platform::Pen pen = dc->selectPen(m_penRubber);
    gs_rectangle(dc, x - 120, y - 80, x + 120, y + 80);
    dc->selectPen(pen);
    update();
    return 1;
}

// Draws the final shape on the m_DrawDC surface with the current line attributes, then copies the
// touched region to the window.
void CqelcadView::EndRubberBand(int x, int y)
{
    const SystemData& sd = Settings();
    PutToWindow(m_DrawDC);
    const auto& ca = sd.CurrentAttributes;
    const platform::Pen pen = m_DrawDC->selectPen(platform::Pen{ca.grLstyle, ca.grLwidth, ca.grLcolr});
    if (m_flgraver == 31) {
        // A press at (100,80) becomes (90,70) and m_ptLast becomes (100,80). The copy region below
        // starts from the moved press point.
        m_ptPress -= QPoint(10, 10);
        m_ptLast = m_ptPress + QPoint(10, 10);
        gs_circle3(m_DrawDC, m_ptPress.x(), m_ptPress.y(), m_ptLast.x(), m_ptLast.y());
    } else if (sd.GridSettings.used == 0) {
        switch (m_flgraver) {
        case 1:
            gs_line1(m_DrawDC, m_ptPress.x(), m_ptPress.y(), m_ptLast.x(), m_ptLast.y());
            break;
        case 2:
            gs_rectangle(m_DrawDC, m_ptPress.x(), m_ptPress.y(), m_ptLast.x(), m_ptLast.y());
            break;
        case 3:
            gs_circle1(m_DrawDC, m_ptPress.x(), m_ptPress.y(), m_ptLast.x(), m_ptLast.y());
            break;
        default:
            break;
        }
    }
    m_DrawDC->selectPen(pen);

    // Copy the changed region from the surface to the window.
    const int d = m_flgraver == 3 ? x - m_ptPress.x() : 0;
    // Widens the region by the pen width and a margin, so thick edges are not cut off.
    const int grow = ca.grLwidth + 3;
    // Min and max allow a drag in either direction: with d 0 and width 1, press (100,80) and
    // release (40,120) give 36 to 104 across and 76 to 124 down.
    const int left = std::min(m_ptPress.x() - d, x + d) - grow;
    const int right = std::max(m_ptPress.x() - d, x + d) + grow;
    const int top = std::min(m_ptPress.y() - d, y + d) - grow;
    const int bottom = std::max(m_ptPress.y() - d, y + d) + grow;
    WindowDC()->bitBlt(left, top, right - left, bottom - top, m_DrawDC, left, top,
                       platform::BlockOp::SourceCopy);
    // Makes UpdateRubberBand ignore further moves, except in mode 31, which it handles before this
    // test.
    fx_mStPos = 0;
    update();
}

// Puts the rectangle band back for command 530 and leaves the mode alone for others. The result is
// always 0.
int CqelcadView::RestoreWindowSelectBand()
{
    if (qelCADCommandFlg == 530)
        m_flgraver = 2;
    return 0;
}
