/*
 * Edits the NC path in place, working on the figure table and the display, select and mask flags
 * that run parallel to it. Some commands act at once on the selected figures, while start point
 * change and line reverse only set qelCADCommandFlg and leave the work to the pick steps. Moving a
 * circle's start takes three steps in order: the pick stores the circle's index in aline, the
 * preview keeps the current angle in dm_sa, and the finish writes that angle into the circle.
 * Edits mark the document modified and redraw the view.
 */
#include "contour/PathTools.h"

#include <cstdint>
#include <string>

#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/ToolWorkValues.h"
#include "view/DimensionTool.h"
#include "view/DrawingWindow.h"

namespace {
namespace pathtools {

constexpr std::int16_t StartPointBand = 1;
constexpr COLORREF PreviewColour = 0x379B37;  // RGB(55, 155, 55)
constexpr double PreviewRadiusPixels = 5.0;
// Handed to gs_BitChkNo as a bit number, unlike the two masks below, which are combined with flag1
// directly.
constexpr int LockBit = 3;
constexpr std::uint32_t CompensationOn = 0x1;
constexpr std::uint32_t RightSide = 0x2;
constexpr int MaxConnectPasses = 11;

// Joining, orienting and the chain search of PickReverseLine share this one tolerance, so they
// agree on which ends meet.
double tolerance(const DrawingWindow& view)
{
    return view.Settings().Tolerances.leg2;
}

void sendToView(int id)
{
    if (Shell* shell = TheShell())
        shell->SendCommand(id);
}

// The direction display goes on through its command, as the user turns
// it on.
void directionDisplayOn(DrawingWindow& view)
{
    // The command is a toggle, so it may be sent only while the display is off; sent while on, it
    // would switch the display off.
    if (view.Settings().SelectFilter.DirectionDisplay == 0)
        sendToView(cmd::DirectionDisplay);
}

void changed(DrawingWindow& view)
{
    view.GetDocument()->SetModified(true);
    view.Redraw();
}

// The values index Questions in compensate, so both must keep the same order.
enum class Side { Left, Right, Release };

void compensate(DrawingWindow& view, Side side)
{
    static const char* const Questions[] = {
        "選択図形の工具径補正 左 を設定ます",
        "選択図形の工具径補正 右 を設定ます",
        "選択図形の工具径補正の解除を行います",
    };
    if (platform::messageBox(Questions[static_cast<int>(side)], platform::MbButtons::OkCancel) !=
        platform::MbResult::Ok)
        return;
    CqelcadDoc& doc = *view.GetDocument();
    // Figures are numbered from 1 to m_FigureCount; index 0 stands for no figure.
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        if (doc.m_DisplayFlags[i] != 1 || doc.m_SelectFlags[i] != 1)
            continue;
        std::uint32_t& f = doc.m_Figures[i].flag1;
        switch (side) {
        // From a flag1 of 0x2, Left gives 0x1 and Right gives 0x3. Release turns 0x3 into 0x2: the
        // side bit stays behind, but it has no effect on a later Left or Right, since both write
        // it anew. The other bits of flag1 are kept.
        case Side::Left: f = (f | CompensationOn) & ~RightSide; break;
        case Side::Right: f |= CompensationOn | RightSide; break;
        case Side::Release: f &= ~CompensationOn; break;
        }
        // Only figures that were changed lose their selection; those skipped above keep their
        // flags.
        doc.m_SelectFlags[i] = 0;
    }
    pathtools::changed(view);
}

} // namespace pathtools
} // namespace

void OnStartPointChange(DrawingWindow& view)
{
    qelCADCommandFlg = pathtool::StartPointCode;
    m_flgraver = pathtools::StartPointBand;
    fx_mStPos = 0;
    view.Status(1, "Line Start Point");
}

void OnLineReverse(DrawingWindow&)
{
    qelCADCommandFlg = pathtool::ReverseCode;
}

void OnHeightSort(DrawingWindow& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    gs_PathHightSort(doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
                     doc.m_MaskFlags.data(), doc.m_FigureCount);
    pathtools::changed(view);
}

void OnDirectionDisplay(DrawingWindow& view)
{
    SdSelectFilter& f = view.Settings().SelectFilter;
    if (f.DirectionDisplay == 0) {
        f.DirectionDisplay = 1;
        f.MarkerDisplay = 0;
    } else {
        // MarkerDisplay is left as it is, so the markers switched off above do not come back with
        // this.
        f.DirectionDisplay = 0;
    }
    view.Redraw();
}

void OnConnectFigures(DrawingWindow& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    const double tol = pathtools::tolerance(view);
    // Joining and every orientation pass gather the selection anew.
    const SelectLimitWarningOnce oneWarning;
    // The calls below work on the selection, so other figure types must leave it first; they stay
    // deselected afterwards.
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        const int t = doc.m_Figures[i].type;
        if (t != FigureKind::Line && t != FigureKind::Arc && t != FigureKind::Circle)
            doc.m_SelectFlags[i] = 0;
    }
    ZUKEI* figs = doc.m_Figures.data();
    int* disp = doc.m_DisplayFlags.data();
    int* sel = doc.m_SelectFlags.data();
    int* mask = doc.m_MaskFlags.data();
    gs_JoinLine(figs, disp, sel, mask, doc.m_FigureCount, tol);
    // Orientation passes until the corrections settle (after at least four
    // passes), at most eleven.
    int passes = 0;
    int previous = -1;
    while (passes < pathtools::MaxConnectPasses) {
        const int corrected = gs_DirectLine(figs, disp, sel, mask, doc.m_FigureCount, tol);
        ++passes;
        // Settled means the same result twice running, not zero. Results of 5, 2, 2, 0, 0 stop at
        // pass 5: the equal pair at pass 3 comes too early to count.
        if (corrected == previous && passes > 3)
            break;
        previous = corrected;
    }
    view.Status(1, platform::formatC("図形連結　:%d ", passes));
    pathtools::directionDisplayOn(view);
    pathtools::changed(view);
}

void OnCompensateLeft(DrawingWindow& view)
{
    pathtools::compensate(view, pathtools::Side::Left);
}

void OnCompensateRight(DrawingWindow& view)
{
    pathtools::compensate(view, pathtools::Side::Right);
}

void OnCompensateRelease(DrawingWindow& view)
{
    pathtools::compensate(view, pathtools::Side::Release);
}

int PickStartPointChange(DrawingWindow& view, int index, int px, int py)
{
    CqelcadDoc& doc = *view.GetDocument();
    if (index < 1 || index > doc.m_FigureCount)
        return 0;
    // A circle is its own closed chain and needs a further step to choose the angle, so this pick
    // only begins that change.
    if (doc.m_Figures[index].type == FigureKind::Circle)
        return PickCircleStartPoint(view, index, px, py);
    // Only a result of 1 marks the document modified; the view is redrawn and the step counts as
    // done either way.
    if (gs_LineStartPointChenge(doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                doc.m_FigureCount, index, gs_Absx(px), gs_Absy(py)) == 1)
        doc.SetModified(true);
    view.Redraw();
    return 1;
}

// The index is not checked here, so the caller must pass one between 1 and m_FigureCount, as
// PickStartPointChange does. The click position is unused because the angle comes from the
// preview.
int PickCircleStartPoint(DrawingWindow& view, int index, int, int)
{
    CqelcadDoc& doc = *view.GetDocument();
    if (gs_BitChkNo(static_cast<int>(doc.m_Figures[index].flag1), pathtools::LockBit)) {
        view.Status(1, "編集禁止");
        return 0;
    }
    view.Status(1, "円の開始点を変更");
    qelCADCommandFlg = pathtool::CircleStartCode;
    aline = index;
    if (Shell* shell = TheShell())
        shell->UpdateInputBar(pathtool::CircleStartCode);
    dm_removeflg = 0;
    fx_mMoveMous = 1;
    fx_mPopMenu = 1;
    fx_mSelect = 1;
    fx_mStPos = 1;
    fx_mUndo = 0;
    return 1;
}

int PreviewCircleStartPoint(DrawingWindow& view, int px, int py)
{
    CqelcadDoc& doc = *view.GetDocument();
    if (aline < 1 || aline > doc.m_FigureCount)
        return 0;
    const double wx = gs_Absx(px);
    const double wy = gs_Absy(py);
    gs_put_pV(m_DrawDC, view.WindowDC());
    gs_put_pV(m_DrawDC, view.BackBuffer());
    if (m_LDragFlg)
        dm_removeflg = 2;
    const ZUKEI& circle = doc.m_Figures[aline];
    // The sign of the radius carries the circle's direction. Without the absolute value, the mark
    // of a negative radius would appear on the opposite side of the centre.
    const double r = circle.r < 0.0 ? -circle.r : circle.r;
    const std::string& text = view.Settings().CommandInputs.inputText;
    // A typed angle takes precedence over the pointer. dm_sa outlives this call, and
    // FinishCircleStartPoint uses its last value.
    dm_sa = text.empty() ? gs_GetAngle(circle.sx, circle.sy, wx, wy) : platform::parseDouble(text);
    double x = circle.sx + r;
    double y = circle.sy;
    gs_cul_Rotation(&x, &y, circle.sx, circle.sy, dm_sa);

    platform::DrawContext* dc = view.WindowDC();
    const platform::Pen pen = dc->selectPen(platform::Pen{1, 1, pathtools::PreviewColour});
    // Dividing by the view scale keeps the mark the same size on screen: at a scale of 2 its
    // radius is 2.5 drawing units.
    const double mark = pathtools::PreviewRadiusPixels / gs_Getgscale();
    gs_circle(dc, x, y, mark);
    dc->selectPen(pen);
    gs_OneSelectGeo(m_DrawDC, circle, view.Settings().DisplayColours.selcol, 0);
    view.Refresh();
    return 1;
}

int FinishCircleStartPoint(DrawingWindow& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    if (aline >= 1 && aline <= doc.m_FigureCount) {
        ZUKEI& circle = doc.m_Figures[aline];
        // Both cases span a full turn and keep the direction. With dm_sa at 30, a positive radius
        // gets 30 to 390 and a negative one 390 to 30.
        if (circle.r >= 0.0) {
            circle.sa = dm_sa;
            circle.ea = dm_sa + 360.0;
        } else {
            circle.sa = dm_sa + 360.0;
            circle.ea = dm_sa;
        }
        doc.SetModified(true);
    }
    // Returning to the start point mode lets the user pick the next chain or circle without
    // choosing the command again.
    qelCADCommandFlg = pathtool::StartPointCode;
    fx_mMoveMous = 0;
    fx_mSelect = 0;
    fx_mStPos = 0;
    dm_removeflg = 0;
    view.Redraw();
    view.Status(1, "Ok    Division");
    return 1;
}

int PickReverseLine(DrawingWindow& view, int index)
{
    CqelcadDoc& doc = *view.GetDocument();
    if (index < 1 || index > doc.m_FigureCount)
        return 0;
    ZUKEI* figs = doc.m_Figures.data();
    int* disp = doc.m_DisplayFlags.data();
    int* sel = doc.m_SelectFlags.data();
    int* mask = doc.m_MaskFlags.data();
    int st = 0;
    int ed = 0;
    gs_SrchSelectLinef2(figs, disp, sel, mask, doc.m_FigureCount, index, &st, &ed,
                        pathtools::tolerance(view));
    if (figs[index].type == FigureKind::Circle) {
        gs_DirectReverse(&figs[index]);
    } else {
        // Reversing a chain takes both a reversed order and a reversed direction for each figure,
        // or the ends would no longer meet. With st 4 and ed 8, half is 2: 4 swaps with 8 and 5
        // with 7, flags included, and all four are turned.
        const int half = (ed - st + 1) / 2;
        for (int k = 0; k < half; ++k) {
            const int a = st + k;
            const int b = ed - k;
            gs_DxfSwap(&figs[a], &figs[b], &disp[a], &disp[b], &sel[a], &sel[b], &mask[a],
                       &mask[b]);
            gs_DirectReverse(&figs[a]);
            gs_DirectReverse(&figs[b]);
        }
        // An odd count leaves a middle figure that keeps its place but must still be turned,
        // number 6 in the example of 4 to 8.
        if ((ed - st + 1) % 2 == 1)
            gs_DirectReverse(&figs[st + half]);
    }
    doc.SetModified(true);
    pathtools::directionDisplayOn(view);
    view.Redraw();
    view.Status(1, "Ok  Line Reverse");
    return 1;
}

int PickPathOrder(DrawingWindow& view, int index)
{
    CqelcadDoc& doc = *view.GetDocument();
    if (index < 1 || index > doc.m_FigureCount)
        return 0;
    SystemData& sd = view.Settings();
    // Set directly instead of through the toggling command, so the display is on whatever its
    // earlier state, and the redraw below shows the new order with it.
    sd.SelectFilter.DirectionDisplay = 1;
    sd.CommandInputs.toolDisplay = 1;
    gs_PathMoSelSort(doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
                     doc.m_MaskFlags.data(), doc.m_FigureCount, index);
    pathtools::changed(view);
    return 1;
}
