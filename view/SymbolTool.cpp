// The symbol tool (mode 252): arrows with a text, numbered balloons on an
// alignment line, surface-finish triangles and revision triangles; one
// click, a preview on every move and the right button to place it. The
// leader with text also serves the relative-coordinate dimension.
#include <cmath>

#include "core/CommandState.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DXFMTextREV14.h"
#include "view/AnnotationSteps.h"
#include "view/DimensionTool.h"
#include "view/ToolSteps.h"
#include "view/Graph.h"
#include "view/qelcadView.h"

namespace {
namespace symboltool {

constexpr COLORREF PreviewColour = 0xDCDCDC;
constexpr COLORREF LeaderTextColour = 0x787878;

// Cuts towards zero instead of rounding: 45.67 degrees become 456, -45.67 become -456.
int tenths(double degrees)
{
    return static_cast<int>(std::trunc(degrees * 10.0));
}

// The point of figure z next to (mx, my) and the figure's direction there:
// the foot on a line and its direction, the nearest point of an arc or
// circle and its tangent. False for other figures.
bool pointOnFigure(const ZUKEI& z, double mx, double my, double* px, double* py, double* a)
{
    if (z.type == FigureKind::Line) {
        *a = gs_GetAngle(z.sx, z.sy, z.ex, z.ey);
        gs_cul_plp(z.sx, z.sy, *a, 0.0, mx, my, px, py);
        return true;
    }
    // The sign of r is dropped because an arc may carry a negative radius. The tangent is the
    // direction from the centre to the pointer less 90 degrees, so a direction of 90 gives 0.
    if (z.type == FigureKind::Arc || z.type == FigureKind::Circle) {
        gs_GetReadPointArc(z.sx, z.sy, std::fabs(z.r), z.sa, z.ea, mx, my, px, py);
        *a = gs_GetAngle(z.sx, z.sy, mx, my) - 90.0;
        return true;
    }
    // The outputs stay untouched here, so callers keep the point and angle they already had.
    return false;
}

} // namespace symboltool
} // namespace

// Returns -1 to refuse the click and 0 to accept it. An accepted click fixes the reference point
// dm_px1, dm_py1 and sets the flags for the moving preview, except the first balloon click, which
// only picks the alignment line.
int CqelcadView::SymbolClick(std::int16_t, int index, double, double, int px, int py)
{
    CqelcadDoc& doc = *m_pDocument;
    SystemData& sd = Settings();
    const double mx = gs_Absx(px);
    const double my = gs_Absy(py);
    const bool inTable = index >= 1 && index <= doc.m_FigureCount;
    if (inTable && doc.m_Figures[index].type == FigureKind::Arc && doc.m_Figures[index].r < 0.0)
        gs_DirectReverse(&doc.m_Figures[index]);
    double a = 0.0;
    // Types 52 and 54 may stand in free space; the others need a figure under the click.
    if (dm_type != 52 && dm_type != 54 && index == 0)
        return -1;
    if (inTable)
        symboltool::pointOnFigure(doc.m_Figures[index], mx, my, &dm_px1, &dm_py1, &a);
    if (dm_type == 54)
        a = 0.0;

    if (dm_type == 52 && dm_Sel == 1) {
        // The first balloon click takes the line the numbers align on.
        if (index == 0)
            return -1;
        // A point and a direction define the whole alignment axis, so the figure's index need not
        // be kept. The return skips the preview flags below; with dm_Sel at 0 the next click sets
        // the balloon's own reference point.
        dm_cx = doc.m_Figures[index].sx;
        dm_cy = doc.m_Figures[index].sy;
        dm_sa = a;
        dm_Sel = 0;
        return 0;
    }
    switch (dm_type) {
    case 52:
    case 54:
        dm_px1 = mx;
        dm_py1 = my;
        break;
    case 53:
        // The tangent is kept in the shared text style and the figure in aline; PreviewSymbol uses
        // both to slide the mark along the figure.
        sd.TextStyle.TextAngle = a;
        aline = index;
        break;
    default:
        break;  // the arrow tip stays on the figure
    }
    fx_mPopMenu = 1;
    fx_mMoveMous = 1;
    fx_mSelect = 1;
    fx_mStPos = 1;
    fx_mUndo = 0;
    return 0;
}

// Recomputes the shared dm_ points from the pointer on each call. FinishSymbol stores these values
// as they stand, so the last preview decides what is placed.
int CqelcadView::PreviewSymbol(int x, int y)
{
    SystemData& sd = Settings();
    auto& ts = sd.TextStyle;
    dm_px2 = dm_px3 = gs_Absx(x);
    dm_py2 = dm_py3 = gs_Absy(y);
    ShowWindow();
    platform::DrawContext* dc = WindowDC();
    const platform::Pen previous = dc->selectPen(m_penGrey);
    const double scale = gs_Getgscale();
    std::string status;
    switch (dm_type) {
    case 51:
        DrawLeaderWithText(dc, x, y, ts.CurrentText, ts.wdsie);
        break;
    case 52:
        status = "symb balloon ";
        // While the left button is held, the axis moves to pass through the pointer and keeps its
        // direction. With an axis through (0, 0) at angle 0 and the pointer at (30, 12), the
        // balloon sits at (30, 0); during a drag the origin becomes (30, 12) and the balloon sits
        // there.
        if (m_LDragFlg) {
            dm_cx = dm_px3;
            dm_cy = dm_py3;
        }
        gs_cul_plp(dm_cx, dm_cy, dm_sa, 0.0, dm_px3, dm_py3, &dm_px2, &dm_py2);
        dm_px3 = dm_px2;
        dm_py3 = dm_py2;
        GRAPH::DrawAngleRadiusDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3, 52);
        // The balloon lies on the axis, not under the pointer, so its drawing coordinates are
        // turned back into pixels for the text.
        dm_Text(dc, ts.CurrentText, gs_Getmposx(dm_px2), gs_Getmposy(dm_py2), ts.wdsie,
                symboltool::tenths(ts.TextAngle), symboltool::PreviewColour,
                sd.DisplayColours.bkcol, ts.TextFontFace, scale, 52);
        break;
    case 53: {
        const CqelcadDoc& doc = *m_pDocument;
        const double mx = dm_px3;
        const double my = dm_py3;
        if (aline >= 1 && aline <= doc.m_FigureCount) {
            const ZUKEI& z = doc.m_Figures[aline];
            double a = ts.TextAngle;
            // pointOnFigure has to stand first in the condition: it also moves dm_px1, dm_py1
            // along a line, whose angle from the click is then kept. On an arc or circle the
            // tangent turns with the pointer.
            if (symboltool::pointOnFigure(z, mx, my, &dm_px1, &dm_py1, &a) &&
                z.type != FigureKind::Line)
                ts.TextAngle = a;
        }
        // Wraps the triangle count: a double click at 5 makes 6, and the next preview starts again
        // at 1.
        if (dm_count < 1 || dm_count > 5)
            dm_count = 1;
        // The direction from the pointer's foot on the tangent to the pointer is square to the
        // tangent. Pointers on opposite sides give angles 180 degrees apart, which flips the mark.
        gs_cul_plp(dm_px1, dm_py1, ts.TextAngle, 0.0, mx, my, &dm_px3, &dm_py3);
        // The mark stands on the pointer's side of the tangent.
        dm_sa = gs_GetAngle(dm_px3, dm_py3, mx, my) - 90.0;
        gs_SymbleMk_W(dc, dm_px1, dm_py1, dm_sa, ts.wdsie, dm_count);
        status = platform::formatC("symb triangle  %d", dm_count);
        break;
    }
    case 54:
        dm_Text(dc, ts.CurrentText, x, y, ts.wdsie, 0, symboltool::PreviewColour,
                sd.DisplayColours.bkcol, ts.TextFontFace, scale, 54);
        gs_SymbleMk_A(dc, dm_px3, dm_py3, 0.0, ts.wdsie, 54);
        break;
    default:
        break;
    }
    Status(1, status);
    dc->selectPen(previous);
    update();
    return 0;
}

// Draws on m_DrawDC, where the preview used WindowDC(). The pixel position x, y serves only the
// text of type 54; the rest comes from the dm_ values.
int CqelcadView::FinishSymbol(int x, int y)
{
    SystemData& sd = Settings();
    auto& ts = sd.TextStyle;
    CqelcadDoc& doc = *m_pDocument;
    platform::DrawContext* dc = m_DrawDC;
    const platform::Pen previous = dc->selectPen({0, 0, ts.SymbolColour});
    const double scale = gs_Getgscale();
    ZUKEI z{};
    switch (dm_type) {
    case 51:
        gs_SetDxfLine_symb(&z, dm_px1, dm_py1, dm_px2, dm_py2, dm_px3, dm_py3, 0.0, 0.0, 0);
        // Drawn from the stored record, the last one in the table, and so only when AddFigure
        // returns 1.
        if (doc.AddFigure(&z, 51) == 1)
            DrawDimensionFigure(doc.m_FigureCount);
        break;
    case 52:
        gs_SetDxfLine_symb(&z, dm_px1, dm_py1, dm_px2, dm_py2, dm_px3, dm_py3, 0.0, 0.0, 0);
        doc.AddFigure(&z, 52);
        GRAPH::DrawAngleRadiusDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3, 52);
        dm_Text(dc, ts.CurrentText, gs_Getmposx(dm_px2), gs_Getmposy(dm_py2), ts.wdsie,
                symboltool::tenths(ts.TextAngle), ts.TextColour, sd.DisplayColours.bkcol,
                ts.TextFontFace, scale, 52);
        break;
    case 53:
        // A finish mark carries no text of its own.
        ts.CurrentText.clear();
        // For this type the place of the second point holds the angle and the size, and the value
        // after the third point is the triangle count, so code reading the record must not take
        // them for coordinates.
        gs_SetDxfLine_symb(&z, dm_px1, dm_py1, dm_sa, ts.wdsie, dm_px3, dm_py3, dm_count, 0.0, 0);
        doc.AddFigure(&z, 53);
        gs_SymbleMk_W(dc, dm_px1, dm_py1, dm_sa, ts.wdsie, dm_count);
        break;
    case 54:
        gs_SetDxfLine_symb(&z, dm_px1, dm_py1, dm_px3, dm_py3, dm_px3, dm_py3, dm_count, 0.0, 0);
        doc.AddFigure(&z, 54);
        dm_Text(dc, ts.CurrentText, x, y, ts.wdsie, 0, ts.TextColour, sd.DisplayColours.bkcol,
                ts.TextFontFace, scale, 54);
        gs_SymbleMk_A(dc, dm_px3, dm_py3, 0.0, ts.wdsie, 54);
        break;
    default:
        break;
    }
    dc->selectPen(previous);
    ShowWindow();
    // Ends the placement. dm_cx, dm_cy, dm_sa and dm_Sel are left alone, so the next balloon can
    // align on the same axis.
    dm_ST = 0;
    fx_mStPos = 0;
    fx_mSelect = 0;
    fx_mMoveMous = 0;
    return 1;
}

void CqelcadView::DrawLeaderWithText(platform::DrawContext* dc, int, int, const std::string& text,
                                     int height)
{
    const SystemData& sd = Settings();
    ZUKEI z{};
    gs_SetDxfLine_symb(&z, dm_px1, dm_py1, dm_px2, dm_py2, dm_px3, dm_py3, 0.0, 0.0, 0);
    z.ltype = 51;
    z.r = sd.TextStyle.TextAngle;
    z.lwidth = height;
    z.str = text;
    z.color = symboltool::PreviewColour;
    ZUKEI figure{};
    DXFMTextREV14::ConvertToTextFigure(&figure, z);
    DXFMTextREV14::SetTextAlignUpright(&figure, 51);
    DXFMTextREV14 renderer;
    renderer.Draw(dc, figure, symboltool::LeaderTextColour, sd.DisplayColours.bkcol,
                  sd.TextStyle.TextFontFace, gs_Getgscale(), 1);
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    renderer.GetTextSpan(&sx, &sy, &ex, &ey);
    // Copies, because the call takes the points by address and the arrow tip must stay as it is
    // for the next preview.
    double x1 = dm_px1, y1 = dm_py1;
    GRAPH::DrawAngleRadiusDimension(dc, &x1, &y1, &sx, &sy, &ex, &ey, 51);
}

void RegisterSymbolSteps()
{
    ToolSteps steps;
    steps.press = [](DrawingWindow& window, unsigned flags, int x, int y) {
        CqelcadView& view = ViewOf(window);
        m_flgraver = 1;
        toolstep::ClickStep1(view, flags, x, y);
    };
    steps.click = [](DrawingWindow& window, const ToolClick& c) {
        CqelcadView& view = ViewOf(window);
        return view.SymbolClick(dmFlg, c.nearest, c.wx, c.wy, c.x, c.y);
    };
    steps.dragPreview = [](DrawingWindow& window, unsigned, int x, int y) { ViewOf(window).PreviewSymbol(x, y); };
    // Each double click on a finish mark adds a triangle.
    steps.doubleClick = [](DrawingWindow& window, unsigned, int x, int y) {
        // The preview comes first and brings dm_count back into 1 to 5; the added triangle shows
        // from the next preview on.
        CqelcadView& view = ViewOf(window);
        view.PreviewSymbol(x, y);
        if (dm_type == 53)
            ++dm_count;
    };
    steps.finishRight = [](DrawingWindow& window, unsigned, int x, int y) { ViewOf(window).FinishSymbol(x, y); };
    RegisterToolSteps(252, steps);
}
