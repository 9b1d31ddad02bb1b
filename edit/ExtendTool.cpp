// Extend and shorten: the end of a line or arc nearer the pick moves by the
// typed length (outwards when the pointer lies beyond that end, inwards
// when it lies inside), or with a length of 0 follows the pointer.
#include <cmath>

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "edit/EditToolCommon.h"
#include "edit/PickEditTools.h"
#include "shapemath/shapemath.h"
#include "view/DimensionTool.h"
#include "view/DrawingWindow.h"

using namespace edittool;

namespace {
namespace extendtool {

constexpr double Pi = 3.14159265358979323846;

double turnOf(double a)
{
    // fmod keeps the sign, so -30 stays -30 and needs the added turn to become 330.
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// Whether direction a lies beyond the moved end of the counter-clockwise
// arc sa..ea: outside the arc and nearer that end than the other, going
// round the arc's own way whatever the wrap at 0 degrees.
bool beyondEnd(double a, double sa, double ea, bool start)
{
    const double sweep = turnOf(ea - sa);
    const double along = turnOf(a - sa);
    if (along <= sweep)
        return false;
    // For an arc from 350 to 20 the sweep is 30. A direction of 40 lies 50 along, which is 20 past
    // the end and 310 before the start, so it counts as beyond the end but not beyond the start.
    const double pastEnd = along - sweep;
    const double beforeStart = 360.0 - along;
    return start ? beforeStart <= pastEnd : pastEnd <= beforeStart;
}

} // namespace extendtool
} // namespace

int PickExtendFigure(DrawingWindow& view, int index, int px, int py)
{
    if (index < 1)
        return 0;
    ZUKEI& fig = figure(view, index);
    if (isLocked(fig)) {
        view.Status(1, LockedText);
        return 0;
    }
    view.Status(1, "図形の延長、縮小");
    if (!gs_GeoEditOnlyLineChk(&fig, 2))
        return 0;
    aline = index;
    double x = 0.0, y = 0.0;
    worldPoint(px, py, &x, &y);
    // Must come before the end points and angles are read: turning the arc can exchange its start
    // and end, and dm_type would then name the wrong one.
    makeCounterClockwise(view, fig);
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    gs_getGeoEdgePoint2(fig, &sx, &sy, &ex, &ey);
    // FinishExtend stores one of these angles even when no preview ran, so they start at the arc's
    // present values.
    if (fig.type == FigureKind::Arc) {
        dm_sa = fig.sa;
        dm_ea = fig.ea;
    }
    const double d1 = gs_Getlength(x, y, sx, sy);
    const double d2 = gs_Getlength(x, y, ex, ey);
    // 1 moves the start and 2 the end; equal distances give 2. The preview and the finish keep to
    // this choice wherever the pointer goes.
    dm_type = d2 > d1 ? 1 : 2;
    // A finish without a preview leaves the end where it is.
    dm_px1 = dm_type == 1 ? sx : ex;
    dm_py1 = dm_type == 1 ? sy : ey;
    fx_mMoveMous = 1;
    fx_mPopMenu = 1;
    fx_mSelect = 1;
    fx_mStPos = 1;
    fx_mUndo = 0;
    return 1;
}

// Works out the new end from the unchanged record at each call and leaves it in the dm_ values for
// FinishExtend, so repeated moves do not add up.
int PreviewExtend(DrawingWindow& view, int px, int py)
{
    double x = 0.0, y = 0.0;
    worldPoint(px, py, &x, &y);
    showSurface(view);
    platform::DrawContext* dc = view.WindowDC();
    const platform::Pen old = dc->selectPen(PreviewPen);
    const double length = std::fabs(view.Settings().CommandInputs.inputValue);
    ZUKEI& fig = figure(view, aline);
    if (fig.type == FigureKind::Line) {
        double ax = fig.sx, ay = fig.sy, bx = fig.ex, by = fig.ey;
        // From here on a is the end that moves and b the one that stays.
        if (dm_type == 2) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        double rx = 0.0, ry = 0.0;
        if (length != 0.0) {
            double l = length;
            // A positive length goes from a towards b and shortens the line, so lengthening needs
            // the minus. With b at 0, a at 100 and a length of 10, a pointer at 120 gives 110 and
            // one at 80 gives 90.
            if (gs_Getlength(x, y, bx, by) > gs_Getlength(ax, ay, bx, by))
                l = -l;
            gs_ExpoundLine(ax, ay, bx, by, l, &rx, &ry);
        } else {
            gs_cul_plp(ax, ay, gs_GetAngle(ax, ay, bx, by), 0.0, x, y, &rx, &ry);
        }
        markPoint(dc, rx, ry, 5.0);
        gs_line(dc, ax, ay, rx, ry);
        dm_px1 = rx;
        dm_py1 = ry;
    } else if (fig.type == FigureKind::Arc) {
        double r = fig.r, sa = fig.sa, ea = fig.ea;
        if (r < 0.0) {
            r = -r;
            std::swap(sa, ea);
        }
        double angle = 0.0;
        if (length != 0.0) {
            const double a = directionOf(fig.sx, fig.sy, x, y);
            // Turns a length along the arc into degrees: 20 on a radius of 50 is about 22.9.
            const double dA = length * 360.0 / (2.0 * extendtool::Pi * r);
            const bool start = dm_type != 2;
            const bool lengthen = extendtool::beyondEnd(a, sa, ea, start);
            if (start) {
                // The arc runs counter-clockwise, so lengthening lowers the start angle but raises
                // the end angle. With 10 degrees, an arc from 30 to 90 starts at 20 when
                // lengthened and at 40 when shortened.
                dm_sa = lengthen ? sa - dA : sa + dA;
                angle = dm_sa;
            } else {
                dm_ea = lengthen ? ea + dA : ea - dA;
                angle = dm_ea;
            }
        } else {
            angle = gs_GetAngle(fig.sx, fig.sy, x, y);
            if (dm_type == 2)
                dm_ea = angle;
            else
                dm_sa = angle;
        }
        double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0, rx = 0.0, ry = 0.0;
        gs_ArcEdgePoint(fig.sx, fig.sy, r, sa, ea, &sx, &sy, &ex, &ey);
        pointAtAngle(fig.sx, fig.sy, r, angle, &rx, &ry);
        markPoint(dc, sx, sy, 3.0);
        markPoint(dc, ex, ey, 5.0);
        markPoint(dc, rx, ry, 5.0);
    }
    // The highlight goes onto the drawing surface, which showSurface copies at the next preview;
    // the dashed marks go to the window only, so that copy wipes them.
    gs_OneSelectGeo(m_DrawDC, fig, view.Settings().DisplayColours.selcol, 0);
    dc->selectPen(old);
    view.Refresh();
    return 1;
}

int FinishExtend(DrawingWindow& view, int, int)
{
    CqelcadDoc& doc = document(view);
    ZUKEI& fig = figure(view, aline);
    // The copy must precede the change, as the Esc undo writes record 1 back over aline. Nothing
    // is appended, so no count is saved.
    doc.m_WorkFigures[1] = fig;
    fx_mUndo = 1;
    if (fig.type == FigureKind::Line) {
        if (dm_type == 1) {
            fig.sx = dm_px1;
            fig.sy = dm_py1;
        } else if (dm_type == 2) {
            fig.ex = dm_px1;
            fig.ey = dm_py1;
        }
    } else if (fig.type == FigureKind::Arc) {
        // An arc with a moved end no longer fits the corner it may have rounded, so it loses the
        // corner mark.
        setFlagBit(fig.flag3, FlagBit::CornerR, false);
        if (dm_type == 2)
            fig.ea = dm_ea;
        else
            fig.sa = dm_sa;
    }
    fx_mMoveMous = 0;
    fx_mSelect = 0;
    fx_mStPos = 0;
    gs_ChkArcSeAngle(&fig);
    doc.SetModified(true);
    view.Redraw();
    return 1;
}
