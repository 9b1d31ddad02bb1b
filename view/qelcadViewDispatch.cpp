// The click dispatcher: every press, release and hover of the mouse
// handlers picks the figures under the pointer, snaps the point and hands
// both to the step of the current command.
#include "core/qelcadDoc.h"
#include "core/Shell.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/ToolSteps.h"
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
        if (Shell* shell = TheShell())
            shell->ShowRelativeCoords(wx - origin.relativeOriginX, wy - origin.relativeOriginY);
    }
    if (m_bMoved) {
        dc->selectPen(pen);
        update();
        return 0;
    }

    int result = 0;
    const int code = qelCADCommandFlg;
    const ToolClick click{x, y, step, nearest, second, snapped, wx, wy};
    const ToolSteps* tool = FindToolSteps(code);
    switch (code) {
    case 246:
    case 247:
        // An end of the picked figure starts the corner tools' own pick,
        // the click step of their entry; any other click constructs.
        if (!(snapped == 1 && m_SnapTookEnd))
            result = ConstructFigureByClicks(step, nearest, wx, wy);
        else if (tool && tool->click)
            result = tool->click(*this, click);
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
    case 721:
        // The print position acts through its rubber band only.
        break;
    case 722:
        ShowProperties(nearest);
        break;
    case 901:
    case 902:
    case 903:
        OriginClick(nearest, second, snapped, wx, wy);
        break;
    default:
        // A tool's code gets its click step (none: nothing happens); any
        // other code constructs.
        if (!tool)
            result = ConstructFigureByClicks(step, nearest, wx, wy);
        else if (tool->click)
            result = tool->click(*this, click);
        break;
    }
    dc->selectPen(pen);
    update();
    return result;
}
