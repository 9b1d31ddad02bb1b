// Moving and shortening single elements of an offset contour.
#include <cmath>
#include <numbers>

#include "shapemath/shapemath.h"

SM_API bool gs_OffsetGeoElementDelChk(ZUKEI* fig, double d, double minR, double* sx, double* sy,
                                      double* ex, double* ey)
{
    if (fig->type == FigureKind::Line) {
        const double a = gs_GetAngle(fig->sx, fig->sy, fig->ex, fig->ey);
        gs_posOffSet(&fig->sx, &fig->sy, a, d);
        gs_posOffSet(&fig->ex, &fig->ey, a, d);
        *sx = fig->sx;
        *sy = fig->sy;
        *ex = fig->ex;
        *ey = fig->ey;
        return true;
    }
    if (fig->type != FigureKind::Arc && fig->type != FigureKind::Circle)
        return true;

    const double before = gs_sgn(fig->r);
    fig->r += d;
    gs_ArcEdgePoint(fig->sx, fig->sy, fig->r, fig->sa, fig->ea, sx, sy, ex, ey);
    return gs_sgn(fig->r) == before && std::fabs(fig->r) >= minR;
}

SM_API int gs_OptmaizCulExpoundLine(ZUKEI* fig, int end, double len)
{
    if (end == 1) {
        gs_ExpoundLine(fig->sx, fig->sy, fig->ex, fig->ey, len, &fig->sx, &fig->sy);
    } else {
        gs_ExpoundLine(fig->ex, fig->ey, fig->sx, fig->sy, len, &fig->ex, &fig->ey);
    }
    return 1;
}

SM_API void gs_OptmaizCulExpoundArc(ZUKEI* fig, int end, double len)
{
    if (fig->r == 0.0)
        return;
    const double step = 360.0 / (std::fabs(fig->r) * 2.0 * std::numbers::pi) * std::fabs(len);
    const bool start = end == 1;
    if (fig->r > 0.0) {
        if (start)
            fig->sa += step;
        else
            fig->ea -= step;
    } else {
        if (start)
            fig->sa -= step;
        else
            fig->ea += step;
    }
}

SM_API void gs_OptmaizCulExpound(ZUKEI* fig, int end, double len)
{
    if (fig->type == FigureKind::Line)
        gs_OptmaizCulExpoundLine(fig, end, len);
    else if (fig->type == FigureKind::Arc)
        gs_OptmaizCulExpoundArc(fig, end, len);
}
