/*
 * Judges whether a point lies on the carrier of a line or arc and what length it leaves there, or
 * moves an end to it. A point beyond the ends still counts as on, so the second method takes the
 * lengths on both sides and compares them with the whole. It does so on a copy, since judging an
 * arc rewrites its angles.
 */
#include "core/FigureEndPoints.h"

#include <cmath>

#include "shapemath/shapemath.h"

namespace {

// A point this close to a figure's line or circle lies on it.
constexpr double kOnTolerance = 0.1;

} // namespace

int FigureEndPoints::SetFigureEndPoint(ZUKEI* fig, double x, double y, int mode,
                                       double /*tolerance*/, double* remaining)
{
    if (fig->type == FigureKind::Line) {
        switch (mode) {
        case -1:
            fig->sx = x;
            fig->sy = y;
            return 1;
        case -2:
            fig->ex = x;
            fig->ey = y;
            return 1;
        case 1:
        case 2: {
            const double a = gs_GetAngle(fig->sx, fig->sy, fig->ex, fig->ey);
            const bool on = gs_DimLength(fig->sx, fig->sy, a, x, y) < kOnTolerance;
            *remaining = mode == 1 ? gs_Getlength(x, y, fig->ex, fig->ey)
                                   : gs_Getlength(fig->sx, fig->sy, x, y);
            return on ? 1 : 0;
        }
        default: return 0;
        }
    }
    if (fig->type != FigureKind::Arc)
        return 0;
    gs_ChkArcAngle(&fig->sa);
    gs_ChkArcAngle(&fig->ea);
    // The arc's own angles are in 0..360 by now, so the point's angle must be too: -90 becomes
    // 270.
    double p = gs_GetAngle(fig->sx, fig->sy, x, y);
    if (p < 0.0)
        p += 360.0;
    switch (mode) {
    case -1: fig->sa = p; return 1;
    case -2: fig->ea = p; return 1;
    case 1:
    case 2: {
        *remaining = mode == 1 ? gs_getArcLength(fig->r, p, fig->ea)
                               : gs_getArcLength(fig->r, fig->sa, p);
        const double off = std::fabs(gs_Getlength(fig->sx, fig->sy, x, y) - std::fabs(fig->r));
        return off < kOnTolerance ? 1 : 0;
    }
    default: return 0;
    }
}

int FigureEndPoints::IsPointWithinFigure(const ZUKEI* fig, double x, double y, double* length,
                                         double* toEnd, double* fromStart)
{
    ZUKEI copy = *fig;
    const double len = ncw_NcLength(&copy);
    double te = 0.0;
    double fs = 0.0;
    const bool onStart = SetFigureEndPoint(&copy, x, y, 1, 0.0, &te) == 1;
    const bool onEnd = SetFigureEndPoint(&copy, x, y, 2, 0.0, &fs) == 1;
    // On a line from (0, 0) to (10, 0) the point (12, 0) gives 2 and 12, and 12 is not below 10,
    // so it is refused. The start itself leaves the full 10 and fails as well. The outputs stay
    // unwritten then.
    if (!(onStart && onEnd && len > te && len > fs))
        return 0;
    *length = len;
    *toEnd = te;
    *fromStart = fs;
    return 1;
}
