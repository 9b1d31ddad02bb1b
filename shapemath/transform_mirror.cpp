// Mirroring of single points and records in a line through a point at an
// angle.
#include <cmath>

#include "shapemath/shapemath.h"

namespace {

constexpr int SubKindAngleDimension = 81;
constexpr int SubKindFinishMark = 53;

void mirror(double* x, double* y, double lx, double ly, double ang)
{
    gs_MoveMirrorPoint(lx, ly, ang, *x, *y, x, y);
}

double reflect(double a, double ang) { return 2.0 * ang - a; }

} // namespace

SM_API int gs_MoveMirrorPoint(double lx, double ly, double ang, double px, double py, double* qx,
                              double* qy)
{
    double fx = 0.0;
    double fy = 0.0;
    gs_cul_plp(lx, ly, ang, 0.0, px, py, &fx, &fy);
    const double d = gs_Getlength(px, py, fx, fy);

    // The foot on the axis moved by d to one side is either P itself or
    // its image; take the side that is not P.
    double x = 0.0;
    double y = 0.0;
    gs_cul_plp(lx, ly, ang, d, px, py, &x, &y);
    if (gs_Getlength(px, py, x, y) < 0.01)
        gs_cul_plp(lx, ly, ang, -d, px, py, &x, &y);
    *qx = x;
    *qy = y;
    return 1;
}

SM_API int gs_MoveMirrorDxfGeo(ZUKEI* fig, double lx, double ly, double ang)
{
    ZUKEI& z = *fig;
    switch (z.type) {
    case FigureKind::Line:
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
    case FigureKind::ChainPoint111:
    case FigureKind::ChainPoint:
    case FigureKind::Circle:
        mirror(&z.sx, &z.sy, lx, ly, ang);
        mirror(&z.ex, &z.ey, lx, ly, ang);
        break;
    case FigureKind::Arc: {
        // Mirroring reverses the sweep: the image of the end point becomes
        // the start, so the arc stays counter-clockwise with r unchanged.
        double sx = 0.0;
        double sy = 0.0;
        double ex = 0.0;
        double ey = 0.0;
        gs_ArcEdgePoint(z.sx, z.sy, z.r, z.sa, z.ea, &sx, &sy, &ex, &ey);
        mirror(&z.sx, &z.sy, lx, ly, ang);
        mirror(&sx, &sy, lx, ly, ang);
        mirror(&ex, &ey, lx, ly, ang);
        z.sa = gs_GetAngle(z.sx, z.sy, ex, ey);
        z.ea = gs_GetAngle(z.sx, z.sy, sx, sy);
        gs_ChkArcAngle(&z.sa);
        gs_ChkArcAngle(&z.ea);
        break;
    }
    case FigureKind::DxfText:
    case FigureKind::DxfMText:
    case FigureKind::Text:
        z.sa = reflect(z.sa, ang);
        mirror(&z.sx, &z.sy, lx, ly, ang);
        break;
    case FigureKind::Symbol:
        if (z.ltype == SubKindFinishMark) {
            z.ex = gs_SetAng(reflect(z.ex, ang) + 180.0);
        } else {
            mirror(&z.ex, &z.ey, lx, ly, ang);
            mirror(&z.sa, &z.ea, lx, ly, ang);
        }
        mirror(&z.sx, &z.sy, lx, ly, ang);
        break;
    case FigureKind::Dimension:
        if (z.ltype == SubKindAngleDimension) {
            const double start = z.ex;
            z.ex = reflect(z.ey, ang);
            z.ey = reflect(start, ang);
        } else {
            mirror(&z.ex, &z.ey, lx, ly, ang);
        }
        z.r = reflect(z.r, ang);
        mirror(&z.sa, &z.ea, lx, ly, ang);
        mirror(&z.sx, &z.sy, lx, ly, ang);
        break;
    default:
        // A class element mirrors its position and its feature angle.
        if (FigureKind::IsClassElement(z.type)) {
            mirror(&z.sx, &z.sy, lx, ly, ang);
            z.sa = reflect(z.sa, ang);
        }
        break;
    }
    return 1;
}
