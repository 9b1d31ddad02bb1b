// What part of the drawing the window shows: fit all, redraw, the previous
// screen and the right-drag gestures (zoom window and pan).
#include <cmath>

#include "core/CommandIds.h"
#include "core/qelcadDoc.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/Graph.h"
#include "view/ViewState.h"
#include "view/ViewTools.h"
#include "view/qelcadView.h"

void CqelcadView::RegisterCommands()
{
    m_Commands.add(cmd::ViewAll, [this] { OnViewAll(); });
    m_Commands.add(cmd::Redraw, [this] { OnRedraw(); });
    m_Commands.add(cmd::PreviousScreen, [this] { OnPreviousScreen(); });
    RegisterDisplayCommands();
    RegisterFileCommands();
    RegisterFigureCountCommands();
    if (const auto& tools = InstalledViewTools().commands)
        tools(*this);
}

void CqelcadView::OnViewAll()
{
    CqelcadDoc& doc = *m_pDocument;
    double minx = 0.0, miny = 0.0, maxx = 0.0, maxy = 0.0;
    gs_DxfMaxMin(doc.m_Figures.through(std::max(doc.m_FigureCount, 0)), doc.m_MaskFlags.data(), doc.m_FigureCount, &minx, &miny,
                 &maxx, &maxy);
    // The margin of 100 on both sides keeps the width at 200 or more even for a single point or a
    // vertical line, so the division by w below has no zero divisor.
    minx -= 100.0;
    maxx += 100.0;
    const double w = std::fabs(maxx - minx);
    const double h = std::fabs(maxy - miny);
    // Height counts with a weight of 1.25. Limits 1000 wide and 1600 high give k = 2, so the x
    // range grows to 2000 and the scale halves; with k up to 1 the width alone decides.
    const double k = 1.25 * h / w;
    if (k > 1.0) {
        minx *= k;
        maxx *= k;
    }

    GRAPH::SetViewportSize(0, 0);
    const double wanted = static_cast<double>(width()) / (maxx - minx);
    // ZoomBy takes a factor on the current scale, not a scale. 800 pixels over 2000 units want
    // 0.4, which from a current scale of 2 is a factor of 0.2.
    GRAPH::ZoomBy(wanted / gs_Getgscale());

    const double cx = maxx - (maxx - minx) / 2.0;
    const double cy = maxy - (maxy - miny) / 2.0;
    m_ptOriginOffset = QPoint(gs_Getmposx(-cx), gs_Getmposy(-cy));
    m_ptViewCentre = QPoint(width() / 2, height() / 2);

    // The back buffer is not cleared: the redraw hands it the picture.
    gs_cls(m_DrawDC, Settings().DisplayColours.bkcol);
    RedrawAtOrigin();

    // A circle of 100 about the world origin, on the window only.
    platform::DrawContext* window = WindowDC();
    const platform::Pen pen = window->selectPen(m_penGrey);
    gs_circle(window, 0.0, 0.0, 100.0);
    window->selectPen(pen);
    update();
}

void CqelcadView::OnRedraw()
{
    gs_cls(BackBuffer(), Settings().DisplayColours.bkcol);
    Redraw();
}

// Goes back to the offset and centre kept by ViewGesture. Nothing is swapped, so a second call in
// a row lands on the same screen instead of toggling.
void CqelcadView::OnPreviousScreen()
{
    gs_cls(m_DrawDC, Settings().DisplayColours.bkcol);
    m_ptOriginOffset = m_ptPreviousOffset;
    m_ptViewCentre = m_ptPreviousCentre;
    if (crtCommandFlg == 102)
        GRAPH::ZoomBy(gscale_back / gs_Getgscale());
    RedrawAtOrigin();
}

void CqelcadView::ViewGesture(int code)
{
    SavedOffset = m_ptOriginOffset;
    SavedCentre = m_ptViewCentre;
    gscale_back = gs_Getgscale();
    gs_cls(m_DrawDC, Settings().DisplayColours.bkcol);
    if (code == 102) {
        Status(2, "View");
        m_flgraver = 2;
        // These copies must come before ZoomWindow, which overwrites the offset.
        m_ptPreviousOffset = m_ptOriginOffset;
        m_ptPreviousCentre = m_ptViewCentre;
        ZoomWindow(m_ptPress.x(), m_ptPress.y(), m_ptLast.x(), m_ptLast.y());
        RedrawAtOrigin();
    } else if (code == 103) {
        Status(2, "Pan");
        m_flgraver = 1;
        m_ptPreviousOffset = m_ptOriginOffset;
        m_ptPreviousCentre = m_ptViewCentre;
        m_ptOriginOffset = qelview::pixelSum(m_ptOriginOffset, m_ptLast - m_ptPress);
        RedrawAtOrigin();
    }
}

// Brings the middle of the dragged rectangle to the view centre and scales by the ratio of
// diagonals. A drag to the right zooms in and returns 1; any other zooms out and returns 0.
int CqelcadView::ZoomWindow(int x1, int y1, int x2, int y2)
{
    const double a = gs_Absx(x1);
    const double b = gs_Absy(y1);
    const double c = gs_Absx(x2);
    const double d = gs_Absy(y2);
    const double wx = a + (c - a) / 2.0;
    const double wy = b + (d - b) / 2.0;
    // lc is half the window's diagonal, hence the 2 below. In an 800 by 600 window it is 500, so a
    // drag of length 250 gives a factor of 4 to the right and 0.25 to the left.
    const double lc = gs_GetlengthCP(0, 0, width() / 2, height() / 2);
    const double lr = gs_GetlengthCP(x1, y1, x2, y2);
    if (lr <= 0.0 || lc <= 0.0)
        return 0;  // a point, not a window: nothing to zoom to
    int result;
    if (x1 < x2) {
        GRAPH::ZoomBy(2.0 * lc / lr);
        result = 1;
    } else {
        GRAPH::ZoomBy(lr / lc / 2.0);
        result = 0;
    }
    const double s = gs_Getgscale();
    m_ptOriginOffset = QPoint(qelview::saturatedPixel(-wx * s), qelview::saturatedPixel(wy * s));
    return result;
}
