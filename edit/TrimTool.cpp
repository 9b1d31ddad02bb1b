// Trim: the first figure (trim 1) or both (trim 2) are cut back to the
// crossing of two picked figures, each keeping the part on the pointer's
// side.
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "edit/EditToolCommon.h"
#include "edit/PickEditTools.h"
#include "platform/commandrouter.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DimensionTool.h"
#include "view/DrawingWindow.h"

using namespace edittool;

namespace {
namespace trimtool {

// 1: the next pick is the first figure, 2: the second.
int step = 1;
// Index of the first figure while step is 2. 0 stands for no figure, the same meaning the
// functions below give to an index of 0.
int firstPick = 0;

// The side of the pointer on figure fig with crossing (cx, cy): 1 the part
// from the start to the crossing, 2 the part from the crossing to the end.
// The kept part is drawn with dc's pen; an arc's crossing direction goes
// to crossAngle.
int pointerSide(platform::DrawContext* dc, const ZUKEI& fig, double cx, double cy, double px,
                double py, double* crossAngle)
{
    // The line case leaves crossAngle untouched, because keepPart moves only end points for a
    // line.
    if (fig.type == FigureKind::Line) {
        const double a = gs_GetAngle(fig.sx, fig.sy, fig.ex, fig.ey);
        gs_cul_plp(fig.sx, fig.sy, a, 0.0, px, py, &dm_px2, &dm_py2);
        const double toCross = gs_Getlength(fig.sx, fig.sy, cx, cy);
        // dm_px2, dm_py2 is the pointer brought onto the line. It lies strictly between start and
        // crossing only when both its distances are shorter than toCross. With the start at 0 and
        // the crossing at 10, a point at 4 gives 4 and 6 and returns 1; a point at 12 gives 12 and
        // 2 and returns 2.
        if (toCross > gs_Getlength(dm_px2, dm_py2, fig.sx, fig.sy) &&
            toCross > gs_Getlength(dm_px2, dm_py2, cx, cy)) {
            gs_line(dc, fig.sx, fig.sy, cx, cy);
            return 1;
        }
        gs_line(dc, fig.ex, fig.ey, cx, cy);
        return 2;
    }
    const double ax = directionOf(fig.sx, fig.sy, cx, cy);
    const double ap = directionOf(fig.sx, fig.sy, px, py);
    *crossAngle = ax;
    // For an arc the directions are taken from the centre, and the pointer's is tested against the
    // sweep from sa to the crossing. PickTrimFigures has already passed the figure through
    // makeCounterClockwise. With sa 0, the crossing at 90 and the pointer at 45, the part from 0
    // to 90 is kept.
    if (dm_ChkAngleAngle(fig.sa, ax, ap) == 1) {
        gs_arc1(dc, fig.sx, fig.sy, fig.r, fig.sa, ax);
        return 1;
    }
    gs_arc1(dc, fig.sx, fig.sy, fig.r, ax, fig.ea);
    return 2;
}

// Keeps the start part (true) or the end part of fig up to the crossing.
void keepPart(ZUKEI& fig, bool startPart, double cx, double cy, double crossAngle)
{
    // Kinds other than Line and Arc pass through unchanged, so a circle has to become an arc
    // before the call.
    if (fig.type == FigureKind::Line) {
        if (startPart) {
            fig.ex = cx;
            fig.ey = cy;
        } else {
            fig.sx = cx;
            fig.sy = cy;
        }
    } else if (fig.type == FigureKind::Arc) {
        if (startPart)
            fig.ea = crossAngle;
        else
            fig.sa = crossAngle;
    }
}

} // namespace trimtool
} // namespace

void ResetTrimPicks()
{
    // Drops a half-finished pair, so that a newly started command takes its next pick as the first
    // figure.
    trimtool::step = 1;
    trimtool::firstPick = 0;
}

void RegisterTrimFrameCommands(Shell& shell)
{
    constexpr int TrimCode = mode::Trim;
    platform::CommandTable& t = shell.FrameCommands();
    for (int id : {cmd::Trim1, cmd::DrawPopupTrim1, cmd::Trim2, cmd::DrawPopupTrim2}) {
        const int mode = id == cmd::Trim1 || id == cmd::DrawPopupTrim1 ? 1 : 2;
        // mode is captured by value because the handler runs after this loop has ended.
        t.add(id, [mode] {
            qelCADCommandFlg = TrimCode;
            theSystemData().CommandInputs.trimMode = mode;
            ResetTrimPicks();
        });
    }
}

int PickTrimFigures(DrawingWindow& view, int index, int px, int py)
{
    ZUKEI& fig = figure(view, index);
    if (isLocked(fig)) {
        view.Status(1, LockedText);
        return 0;
    }
    view.Status(1, "トリム");
    if (index == 0)
        return 0;
    if (!gs_GeoEditOnlyLineChk(&fig, 3)) {
        view.Status(2, "One MORE");
        return 0;
    }
    platform::DrawContext* dc = view.WindowDC();
    const platform::Pen old = dc->selectPen(PreviewPen);
    makeCounterClockwise(view, fig);
    if (trimtool::step == 1) {
        trimtool::firstPick = index;
        trimtool::step = 2;
        view.Status(2, "Please 2nd　Line");
    } else {
        bline = index;
        aline = trimtool::firstPick;
        // The step goes back before the crossing is searched, so a pair without one also starts
        // over with a first pick.
        trimtool::step = 1;
        // The crossing lands in dm_px1, dm_py1, where PreviewTrim and FinishTrim read it later.
        const int found = gs_mSelectPointget(dc, figure(view, aline), figure(view, bline), px, py,
                                             &dm_px1, &dm_py1);
        if (found == 0) {
            platform::messageBox("Err トリム ");
            showSurface(view);
        } else {
            showSurface(view);
            view.Status(2, "Please 1st　Line");
            // Raised only when a crossing was found; FinishTrim lowers three of these four again
            // and leaves fx_mPopMenu alone.
            fx_mMoveMous = 1;
            fx_mPopMenu = 1;
            fx_mSelect = 1;
            fx_mStPos = 1;
        }
    }
    dc->selectPen(old);
    fx_mUndo = 0;
    return 1;
}

int PreviewTrim(DrawingWindow& view, int first, int second, int px, int py)
{
    if (first == 0 || second == 0)
        return 0;
    const ZUKEI& a = figure(view, first);
    const ZUKEI& b = figure(view, second);
    // Both figures are redrawn whole in their own colours and shown first, so the highlighted
    // parts of the previous pointer position do not stay on the window.
    gs_OneSelectGeo(m_DrawDC, a, a.color, 0);
    gs_OneSelectGeo(m_DrawDC, b, b.color, 0);
    showSurface(view);
    platform::DrawContext* dc = view.WindowDC();
    const SystemData& sd = view.Settings();
    const platform::Pen old = dc->selectPen(platform::Pen{1, 1, sd.DisplayColours.selcol});
    double x = 0.0, y = 0.0;
    worldPoint(px, py, &x, &y);
    const int firstSide = trimtool::pointerSide(dc, a, dm_px1, dm_py1, x, y, &dm_sa);
    if (sd.CommandInputs.trimMode == 2) {
        const int secondSide = trimtool::pointerSide(dc, b, dm_px1, dm_py1, x, y, &dm_ea);
        // Packs both sides into one number from 1 to 4. The end part of the first (2) with the
        // start part of the second (1) gives (2 - 1) * 2 + 1 = 3.
        dm_type = (firstSide - 1) * 2 + secondSide;
    } else {
        // With one figure to cut, 1 and 3 are used rather than 1 and 2, so FinishTrim can read the
        // first figure's side the same way in both modes.
        dm_type = firstSide == 1 ? 1 : 3;
    }
    view.Status(1, platform::formatC("トリム  flg  %d", dm_type));
    dc->selectPen(old);
    view.Refresh();
    return 1;
}

int FinishTrim(DrawingWindow& view, int, int)
{
    if (aline == 0 || bline == 0)
        return 0;
    CqelcadDoc& doc = document(view);
    ZUKEI& a = figure(view, aline);
    ZUKEI& b = figure(view, bline);
    // The copies come before any change, including the change of kind below, so they hold the
    // figures as they were.
    doc.m_WorkFigures[1] = a;
    doc.m_WorkFigures[2] = b;
    fx_mUndo = 1;
    for (ZUKEI* f : {&a, &b}) {
        if (f->type == FigureKind::Circle)
            f->type = FigureKind::Arc;
    }
    // The side, crossing and angles are those left by the last PreviewTrim; the pointer position
    // passed to this function is not used. Types 1 and 2 keep the first figure's start part, 1 and
    // 3 the second's.
    trimtool::keepPart(a, dm_type == 1 || dm_type == 2, dm_px1, dm_py1, dm_sa);
    if (view.Settings().CommandInputs.trimMode == 2)
        trimtool::keepPart(b, dm_type == 1 || dm_type == 3, dm_px1, dm_py1, dm_ea);
    gs_ChkArcSeAngle(&a);
    gs_ChkArcSeAngle(&b);
    fx_mMoveMous = 0;
    fx_mSelect = 0;
    fx_mStPos = 0;
    doc.SetModified(true);
    view.Redraw();
    view.Status(1, "Ok    Trim");
    return 1;
}
