// Single-figure offset: copies of a line, arc or circle at 1, 2, 3 ...
// times the distance on the pointer's side (243), or the figure itself
// moved sideways (244).
#include <cmath>
#include <cstdlib>

#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "edit/EditToolCommon.h"
#include "edit/PickEditTools.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

using namespace edittool;

namespace {
namespace offsettool {

constexpr int MoveCorrection = mode::MoveCorrection;
constexpr double SmallestRadius = 0.001;

// The count text as a number of copies, at least 1.
int copyCount(const SystemData& sd)
{
    const int n = std::atoi(sd.CommandInputs.inputText.c_str());
    return n < 1 ? 1 : n;
}

} // namespace offsettool
} // namespace

int PickOffsetFigure(DrawingWindow& view, int index, int, int)
{
    if (index == 0)
        return 0;
    ZUKEI& fig = figure(view, index);
    if (isLocked(fig)) {
        view.Status(1, LockedText);
        return 0;
    }
    view.Status(1, "図形の補正");
    if (!gs_GeoEditOnlyLineChk(&fig, 3))
        return 0;
    aline = index;
    makeCounterClockwise(view, fig);
    dm_removeflg = 0;
    fx_mMoveMous = 1;
    fx_mPopMenu = 1;
    fx_mSelect = 1;
    fx_mStPos = 1;
    fx_mUndo = 0;
    return 1;
}

bool MakeOffsetCopy(ZUKEI* record, double* distance, int px, int py, int dragging)
{
    double x = 0.0, y = 0.0;
    worldPoint(px, py, &x, &y);
    double d = *distance;
    if (record->type == FigureKind::Line) {
        const double a = gs_GetAngle(record->sx, record->sy, record->ex, record->ey);
        double fx = 0.0, fy = 0.0;
        gs_cul_plp(record->sx, record->sy, a, 0.0, x, y, &fx, &fy);
        d = dragging ? gs_Getlength(x, y, fx, fy) : std::fabs(d);
        // The side of the pointer: the nearer of the foot shifted by -d and
        // by +d (a positive shift goes to the right of the direction).
        double lx = fx, ly = fy, rx = fx, ry = fy;
        gs_posOffSet(&lx, &ly, a, -d);
        gs_posOffSet(&rx, &ry, a, d);
        if (gs_Getlength(x, y, lx, ly) < gs_Getlength(x, y, rx, ry))
            d = -d;
        double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
        gs_OffsetGeoElementDelChk(record, d, offsettool::SmallestRadius, &sx, &sy, &ex, &ey);
        *distance = d;
        return true;
    }
    if (isCircular(record->type)) {
        const double lp = gs_Getlength(x, y, record->sx, record->sy);
        if (dragging)
            d = std::fabs(lp - record->r);
        if (record->r > lp)
            d = -std::fabs(d);
        *distance = d;
        // An inward copy past the centre would draw the other side of the
        // circle: it is not made.
        const double r = record->r + d;
        if (r < offsettool::SmallestRadius)
            return false;
        record->r = r;
        return true;
    }
    return true;
}

int PreviewOffset(DrawingWindow& view, int px, int py)
{
    showSurface(view);
    platform::DrawContext* dc = view.WindowDC();
    const platform::Pen old = dc->selectPen(PreviewPen);
    SystemData& sd = view.Settings();
    const double d = std::fabs(sd.CommandInputs.inputValue);
    const int n = offsettool::copyCount(sd);
    sd.CommandInputs.inputCount = n;
    const ZUKEI& fig = figure(view, aline);
    for (int i = 1; i <= n; ++i) {
        ZUKEI copy = fig;
        double used = i * d;
        if (MakeOffsetCopy(&copy, &used, px, py, m_LDragFlg))
            gs_OneSelectGeo(dc, copy, PreviewColour, 0);
        if (m_LDragFlg) {
            // The dragged distance becomes the input: one copy there.
            if (Shell* shell = TheShell()) {
                shell->ShowInputCount(1);
                shell->ShowInputValue(-std::fabs(used));
            }
            break;
        }
    }
    gs_OneSelectGeo(m_DrawDC, fig, sd.DisplayColours.selcol, 0);
    dc->selectPen(old);
    view.Refresh();
    return 1;
}

int FinishOffset(DrawingWindow& view, int px, int py)
{
    CqelcadDoc& doc = document(view);
    SystemData& sd = view.Settings();
    ZUKEI& fig = figure(view, aline);
    doc.m_WorkFigures[1] = fig;
    doc.m_WorkFigures[2] = fig;
    saveCount(doc);
    fx_mUndo = 1;
    const double d = std::fabs(sd.CommandInputs.inputValue);
    const int n = offsettool::copyCount(sd);
    const bool moves = qelCADCommandFlg == offsettool::MoveCorrection;
    bool allStored = true;
    for (int i = 1; i <= n; ++i) {
        ZUKEI copy = fig;
        double used = i * d;
        if (!MakeOffsetCopy(&copy, &used, px, py, m_LDragFlg))
            continue;
        gs_OneSelectGeo(view.WindowDC(), copy, PreviewColour, 0);
        if (moves) {
            fig = copy;
        } else if (doc.AddFigure(&copy, 0) != 1) {
            allStored = false;
            break;
        }
    }
    fx_mMoveMous = 0;
    fx_mSelect = 0;
    fx_mStPos = 0;
    dm_removeflg = 0;
    doc.SetModified(true);
    view.Redraw();
    if (allStored)
        view.Status(1, "Ok   Offset");
    return 1;
}
