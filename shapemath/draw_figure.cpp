// Whole figures: construction candidates, spline point chains and single
// lines, arcs and circles with their direction and selection marks.
#include <algorithm>
#include <cmath>

#include "platform/drawcontext.h"
#include "shapemath/sm_draw.h"
#include "shapemath/sm_solver.h"
#include "shapemath/sm_state.h"
#include "shapemath/state_internal.h"

using sm_draw_detail::SelectedPen;

namespace {

bool isSplinePoint(const ZUKEI& fig)
{
    return fig.type == FigureKind::SplineFirst || fig.type == FigureKind::SplinePoint;
}

// The direction mark of an arc or circle at its end: the arrow's legs point
// back along the way the arc runs there.
double arcMarkAngle(const ZUKEI& fig)
{
    return fig.r >= 0 ? fig.ea - 90.0 : fig.ea + 90.0;
}

enum MarkCode { kMarkCircle = 1, kMarkArrow = 2, kMarkTriangle = 3, kMarkCross = 4 };

void drawMark(platform::DrawContext* dc, int mark, const ZUKEI& fig, double sx, double sy,
              double ex, double ey, double markAngle)
{
    switch (mark) {
    case kMarkCircle:
        gs_mSelectSetMark(dc, sx, sy, fig.color);
        break;
    case kMarkArrow: {
        // The arrow draws with the current pen; give it the marks' pen.
        const SelectedPen pen(dc, sm_draw_detail::markPen(fig.color));
        const double scale = gs_Getgscale();
        gs_SymbleMk_V(dc, ex, ey, markAngle, 10.0 / scale, 15.0);
        break;
    }
    case kMarkTriangle:
        gs_mSelectSetMark3(dc, sx, sy, fig.color);
        break;
    case kMarkCross:
        gs_mSelectSetMarkX(dc, sx, sy, fig.color);
        break;
    default:
        break;
    }
}

} // namespace

SM_API int gs_mMakeLineSelectOne(platform::DrawContext* dc, int i)
{
    // An index outside the table reads as an empty entry.
    CulCandidate c{};
    gs_OneSelectLine(&c, i);
    if (c.kind == 1)
        gs_line(dc, c.sx, c.sy, c.ex, c.ey);
    else if (c.kind == 2)
        gs_arc(dc, c.cx, c.cy, c.r, c.sx, c.sy, c.ex, c.ey);
    return 0;
}

SM_API int gs_mSplineGeo(platform::DrawContext* dc, const ZUKEI& pt, const ZUKEI& prev,
                         COLORREF colour, int /*unused*/)
{
    const SelectedPen pen(dc, gs_FigurePen(pt, colour));
    if (isSplinePoint(pt) && isSplinePoint(prev)) {
        // A dot of 1.5 pixels radius marks the point.
        gs_arc(dc, pt.sx, pt.sy, 1.5 / gs_Getgscale(), 1.0, 1.0, 1.0, 1.0);
        gs_line(dc, prev.sx, prev.sy, pt.sx, pt.sy);
    }
    return 0;
}

SM_API int gs_OneSelectGeo(platform::DrawContext* dc, const ZUKEI& fig, COLORREF colour, int mark)
{
    const SelectedPen pen(dc, gs_FigurePen(fig, colour));
    const double scale = shapemath_internal::drawingScale();
    switch (fig.type) {
    case FigureKind::Line:
        gs_line(dc, fig.sx, fig.sy, fig.ex, fig.ey);
        break;
    case FigureKind::Arc: {
        // Arcs of one pixel radius or less are not drawn at all.
        if (!(std::abs(fig.r) * scale > 1.0))
            return 0;
        // Chords that stray at most one pixel, in millimetres.
        const double w = std::clamp(1.0 / scale, 0.001, 20.0);
        gs_arc2(dc, fig.sx, fig.sy, fig.r, fig.sa, fig.ea, w);
        break;
    }
    case FigureKind::Circle:
        gs_arc(dc, fig.sx, fig.sy, fig.r, 1.0, 1.0, 1.0, 1.0);
        break;
    default:
        // Texts, spline points and every other kind are drawn elsewhere; a
        // mark without its figure would only stand at the world origin.
        return 0;
    }
    if (mark < kMarkCircle || mark > kMarkCross)
        return 0;  // no mark: its points are not needed

    double sx = fig.sx;
    double sy = fig.sy;
    double ex = fig.ex;
    double ey = fig.ey;
    double markAngle = 0.0;
    if (fig.type == FigureKind::Line) {
        // The arrow's legs lie back along the line, as they lie back along
        // an arc, so that the arrow points the way the figure runs.
        markAngle = gs_GetAngle(ex, ey, sx, sy);
    } else {
        gs_ArcEdgePoint(fig.sx, fig.sy, fig.r, fig.sa, fig.ea, &sx, &sy, &ex, &ey);
        markAngle = arcMarkAngle(fig);
    }
    drawMark(dc, mark, fig, sx, sy, ex, ey, markAngle);
    return 0;
}
