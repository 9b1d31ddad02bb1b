// The click dispatcher: every press, release and hover of the mouse
// handlers picks the figures under the pointer, snaps the point and hands
// both to the step of the current command.
#include "frame/MainFrame.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/ViewState.h"
#include "view/qelcadView.h"

namespace {
namespace viewdispatch {

constexpr COLORREF SnapPenColour = 0x379B37;

} // namespace viewdispatch
} // namespace

int CqelcadView::OnCommandClick(int x, int y, int step)
{
    SystemData& sd = Settings();
    CqelcadDoc& doc = *m_pDocument;
    int nearest = 0;
    int second = 0;
    FindNearestFigures(x, y, &nearest, &second);

    // Each call starts from the window's own picture, which removes the
    // bands, tags and highlights of the call before.
    PutToWindow(BackBuffer());
    platform::DrawContext* dc = WindowDC();
    const platform::Pen pen = dc->selectPen(platform::Pen{1, 1, viewdispatch::SnapPenColour});

    double wx = 0.0;
    double wy = 0.0;
    const int snapped = SnapPickPoint(x, y, step, &nearest, &second, &wx, &wy);
    const auto& origin = sd.OriginSettings;
    if (origin.relativeDisplay != 0) {
        if (CMainFrame* frame = theMainFrame())
            frame->ShowRelativeCoords(wx - origin.relativeOriginX, wy - origin.relativeOriginY);
    }
    if (m_bMoved) {
        dc->selectPen(pen);
        update();
        return 0;
    }

    int result = 0;
    const int code = qelCADCommandFlg;
    switch (code) {
    case 246:
    case 247:
        // An end of the picked figure starts the corner tools' own pick,
        // which comes with the editing tools; any other click constructs.
        if (!(snapped == 1 && m_SnapTookEnd))
            result = ConstructFigureByClicks(step, nearest, wx, wy);
        break;
    case 249: {
        const ZUKEI& z = qelview::figureAt(doc, nearest);
        if (nearest != 0 && qelview::isCircular(z.type))
            AddCrossLines(nearest, z.sx, z.sy);
        break;
    }
    case 381:
    case 382:
    case 383:
    case 411:
        result = ConstructFigureByClicks(step, nearest, wx, wy);
        break;
    case 384:
        ConstructNormalArc(nearest, wx, wy);
        break;
    case 531:
        // Selecting by the attributes of nothing would select every figure
        // that happens to share the empty record's attributes.
        if (nearest != 0) {
            const auto& f = sd.SelectFilter;
            gs_getSelectAttr(doc.m_Figures.data(), &doc.m_Figures[nearest], doc.m_FigureCount,
                             doc.m_SelectFlags.data(), doc.m_DisplayFlags.data(),
                             doc.m_MaskFlags.data(), f.Layer, f.LineStyle, f.Width, f.Color);
            RedrawNoClear();
        }
        break;
    case 532:
        // The chain of nothing is no chain.
        if (nearest != 0) {
            int first = 0;
            int lastIndex = 0;
            gs_SrchSelectLinef2(doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                doc.m_FigureCount, nearest, &first, &lastIndex,
                                sd.Tolerances.leg2);
            RedrawNoClear();
        }
        break;
    case 722:
        ShowProperties(nearest);
        break;
    case 901:
    case 902:
    case 903:
        OriginClick(nearest, second, snapped, wx, wy);
        break;
    case 1199:
        DeleteClassElementsInWindow();
        break;
    case 1233:
        SearchSameCircles(m_DrawDC, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                          doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), doc.m_FigureCount);
        Status(1, " Move Attribute Class No");
        Redraw();
        break;
    case 239: case 240: case 241: case 242: case 243: case 244: case 248:
    case 252: case 270: case 285: case 286: case 287: case 291: case 386:
    case 533: case 534: case 535: case 536: case 538: case 721:
    case 1001: case 1201: case 1211: case 1212: case 1213:
    case 1231: case 1232:
        // Steps of the editing, dimension, symbol, text, selection, NC path
        // and class tools; each comes with its tool.
        break;
    default:
        result = ConstructFigureByClicks(step, nearest, wx, wy);
        break;
    }
    dc->selectPen(pen);
    update();
    return result;
}

int CqelcadView::OriginClick(int nearest, int second, int snapped, double wx, double wy)
{
    SystemData& sd = Settings();
    const bool accepted =
        (nearest != 0 && second != 0) || (snapped != 0 && gs_BitChkNo(sd.OptionWords[12], 3));
    if (!accepted) {
        platform::messageBox(" 原点の設定は完了していません　　２図形を参照してください");
        m_flgraver = 0;
        return 0;
    }
    switch (qelCADCommandFlg) {
    case 901:
        sd.OriginSettings.classOriginX = wx;
        sd.OriginSettings.classOriginY = wy;
        m_ClassOriginX = wx;
        m_ClassOriginY = wy;
        qelCADCommandFlg = 1001;
        Redraw();
        break;
    case 902:
        sd.NcSystemData.originX = wx;
        sd.NcSystemData.originY = wy;
        m_NcOriginX = wx;
        m_NcOriginY = wy;
        Redraw();
        qelCADCommandFlg = 0;
        Status(1, " Set NC Profile Origin");
        break;
    default:
        sd.OriginSettings.relativeDisplay = 1;
        sd.OriginSettings.relativeOriginX = wx;
        sd.OriginSettings.relativeOriginY = wy;
        Redraw();
        qelCADCommandFlg = beforeCommandFlg;
        Status(1, " Set Relative Origin");
        break;
    }
    gs_circle(WindowDC(), wx, wy, 10.0 / gs_Getgscale());
    m_flgraver = 0;
    return 1;
}
