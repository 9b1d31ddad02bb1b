/*
 * Gives the editing tools index-checked access to the document's figure table, helpers for flags
 * and angles, and drawing aids in world coordinates. It keeps no state of its own; changes go to
 * the document, the view or the shared drawing surface. An append needs roomFor first, then
 * saveCount, then the append itself.
 */
#include "edit/EditToolCommon.h"

#include <cmath>

#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace edittool {

CqelcadDoc& document(const DrawingWindow& view)
{
    return *view.GetDocument();
}

ZUKEI& figure(const DrawingWindow& view, int i)
{
    CqelcadDoc& doc = document(view);
    if (i < 0 || i >= static_cast<int>(doc.m_Figures.size()))
        return doc.m_Figures[0];
    return doc.m_Figures[i];
}

bool isLocked(const ZUKEI& fig)
{
    return gs_BitChkNo(static_cast<int>(fig.flag1), FlagBit::EditLocked) == 1;
}

bool isCircular(int kind)
{
    return kind == FigureKind::Arc || kind == FigureKind::Circle;
}

void setFlagBit(std::uint32_t& word, int bit, bool on)
{
    // Bits count from 1, so bit 3 gives the mask 0x4; the shift is defined only for bits 1 to 32.
    const std::uint32_t mask = 1u << (bit - 1);
    word = on ? (word | mask) : (word & ~mask);
}

void makeCounterClockwise(DrawingWindow& view, ZUKEI& fig)
{
    if (isCircular(fig.type) && fig.r < 0.0) {
        gs_DirectionArcReverseChk(&fig);
        document(view).SetModified(true);
    }
}

void showSurface(DrawingWindow& view)
{
    gs_put_pV(m_DrawDC, view.WindowDC());
    gs_put_pV(m_DrawDC, view.BackBuffer());
    view.Refresh();
}

void markPoint(platform::DrawContext* dc, double x, double y, double pixels)
{
    // Dividing by the scale keeps the marker's size on screen: at a scale of 2, 8 pixels become a
    // radius of 4.
    const double r = pixels / gs_Getgscale();
    gs_arc(dc, x, y, r, x + r, y, x + r, y);
}

void worldPoint(int px, int py, double* x, double* y)
{
    *x = gs_Absx(px);
    *y = gs_Absy(py);
}

void pointAtAngle(double cx, double cy, double r, double a, double* x, double* y)
{
    *x = cx + r;
    *y = cy;
    gs_cul_Rotation(x, y, cx, cy, a);
}

double directionOf(double cx, double cy, double x, double y)
{
    double a = gs_GetAngle(cx, cy, x, y);
    if (a < 0.0)
        a += 360.0;
    return a;
}

bool roomFor(const CqelcadDoc& doc, int n)
{
    // With a maximum of 1000 and a reserve of 10, one more figure is accepted at a count of 990
    // and refused at 991.
    if (doc.m_FigureCount + n - 1 > doc.m_FigureMax - FigureTable::Reserve) {
        platform::messageBox(FigureTable::FullMessage);
        return false;
    }
    return true;
}

void saveCount(CqelcadDoc& doc)
{
    doc.Settings().MoveSettings.SavedFigureCount = doc.m_FigureCount;
}

} // namespace edittool
