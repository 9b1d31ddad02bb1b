// Points of figures by selector and intersection points of two figures
// for snapping.
#include <cmath>
#include <cstdio>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

namespace {

bool isLine(int type) { return type == FigureKind::Line; }
bool isRound(int type) { return type == FigureKind::Arc || type == FigureKind::Circle; }

struct Geometry {
    int type;
    double sx, sy, ex, ey, r;
};

Geometry geometryOf(const CULGEO& g) { return {g.type, g.sx, g.sy, g.ex, g.ey, g.r}; }
Geometry geometryOf(const ZUKEI& z) { return {z.type, z.sx, z.sy, z.ex, z.ey, z.r}; }

// The intersections of two figures: lines meet in one point (written to
// both outputs), a line and a circle or two circles in two. False when the
// pair has no intersection rule or the solver reports no intersection.
bool intersect(Geometry a, Geometry b, double* x1, double* y1, double* x2, double* y2)
{
    if (isLine(a.type) && isLine(b.type)) {
        double a1 = 0.0;
        double a2 = 0.0;
        double len = 0.0;
        gs_cul_p2a(a.sx, a.sy, a.ex, a.ey, &a1, &len);
        gs_cul_p2a(b.sx, b.sy, b.ex, b.ey, &a2, &len);
        double x = 0.0;
        double y = 0.0;
        if (gs_cul_llp(a.sx, a.sy, a1, 0.0, b.sx, b.sy, a2, 0.0, &x, &y) != 0)
            return false;
        *x1 = *x2 = x;
        *y1 = *y2 = y;
        return true;
    }
    if (isRound(a.type) && isLine(b.type)) {
        const Geometry t = a;
        a = b;
        b = t;
    }
    double px1 = 0.0;
    double py1 = 0.0;
    double px2 = 0.0;
    double py2 = 0.0;
    if (isLine(a.type) && isRound(b.type)) {
        double angle = 0.0;
        double len = 0.0;
        gs_cul_p2a(a.sx, a.sy, a.ex, a.ey, &angle, &len);
        if (gs_cul_lcp(a.sx, a.sy, angle, 0.0, b.sx, b.sy, b.r, 0.0, &px1, &py1, &px2, &py2) != 0)
            return false;
    } else if (isRound(a.type) && isRound(b.type)) {
        if (gs_cul_ccp(a.sx, a.sy, a.r, 0.0, b.sx, b.sy, b.r, 0.0, &px1, &py1, &px2, &py2) != 0)
            return false;
    } else {
        return false;
    }
    *x1 = px1;
    *y1 = py1;
    *x2 = px2;
    *y2 = py2;
    return true;
}

} // namespace

SM_API int gs_getGeoEdgePoint(ZUKEI fig, double* x, double* y, int which)
{
    switch (fig.type) {
    case FigureKind::Line:
    case FigureKind::SplinePoint:
        if (which == 1) {
            *x = fig.sx;
            *y = fig.sy;
        } else if (which == 2) {
            *x = fig.ex;
            *y = fig.ey;
        }
        break;
    case FigureKind::Arc:
    case FigureKind::Circle: {
        double sx = 0.0;
        double sy = 0.0;
        double ex = 0.0;
        double ey = 0.0;
        gs_ArcEdgePoint(fig.sx, fig.sy, std::fabs(fig.r), fig.sa, fig.ea, &sx, &sy, &ex, &ey);
        if (which == 1) {
            *x = sx;
            *y = sy;
        } else if (which == 2) {
            *x = ex;
            *y = ey;
        } else if (which == 3) {
            *x = fig.sa;
            *y = fig.ea;
        } else if (which == 4) {
            *x = fig.sx;
            *y = fig.sy;
        }
        break;
    }
    case FigureKind::Dimension:
        if (which == 1) {
            *x = fig.sx;
            *y = fig.sy;
        } else if (which == 2) {
            *x = fig.ex;
            *y = fig.ey;
        } else if (which == 3) {
            *x = fig.sa;
            *y = fig.ea;
        }
        break;
    default:
        break;
    }
    return 1;
}

SM_API int gs_getGeoEdgePoint2(ZUKEI fig, double* sx, double* sy, double* ex, double* ey)
{
    if (fig.type == FigureKind::Line || fig.type == FigureKind::SplinePoint) {
        *sx = fig.sx;
        *sy = fig.sy;
        *ex = fig.ex;
        *ey = fig.ey;
    } else if (isRound(fig.type)) {
        gs_ArcEdgePoint(fig.sx, fig.sy, std::fabs(fig.r), fig.sa, fig.ea, sx, sy, ex, ey);
    }
    return 1;
}

SM_API int gs_getGeoCheinPoint(ZUKEI fig, double* x, double* y, int which)
{
    if (fig.type == FigureKind::Line || fig.type == FigureKind::SplinePoint) {
        *x = which == 0 ? fig.ex : fig.sx;
        *y = which == 0 ? fig.ey : fig.sy;
    } else if (fig.type == FigureKind::Arc) {
        // A clockwise arc runs from ea to sa.
        const double first = fig.r < 0.0 ? fig.ea : fig.sa;
        const double second = fig.r < 0.0 ? fig.sa : fig.ea;
        double sx = 0.0;
        double sy = 0.0;
        double ex = 0.0;
        double ey = 0.0;
        gs_ArcEdgePoint(fig.sx, fig.sy, fig.r, first, second, &sx, &sy, &ex, &ey);
        *x = which == 0 ? ex : sx;
        *y = which == 0 ? ey : sy;
    }
    return 1;
}

SM_API int gs_GetReadPointLine(double x1, double y1, double a1, double x2, double y2, double a2,
                               double* ix, double* iy, double* d)
{
    // Parallel lines leave the intersection at the origin.
    double x = 0.0;
    double y = 0.0;
    gs_cul_llp(x1, y1, a1, 0.0, x2, y2, a2, 0.0, &x, &y);
    double angle = 0.0;
    double length = 0.0;
    gs_cul_p2a(x2, y2, x, y, &angle, &length);
    *ix = x;
    *iy = y;
    *d = length;
    return 1;
}

SM_API int gs_GetReadPointArc(double cx, double cy, double r, double /*sa*/, double /*ea*/,
                              double px, double py, double* qx, double* qy)
{
    const double angle = gs_GetAngle(cx, cy, px, py);
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (gs_cul_lcp(cx, cy, angle, 0.0, cx, cy, r, 0.0, &x1, &y1, &x2, &y2) != 0)
        return 0;
    if (gs_Getlength(px, py, x1, y1) < gs_Getlength(px, py, x2, y2)) {
        *qx = x1;
        *qy = y1;
    } else {
        *qx = x2;
        *qy = y2;
    }
    return 0;
}

SM_API int gs_mGetPoint(int /*unused*/, CULGEO a, CULGEO b, double* x1, double* y1, double* x2,
                        double* y2)
{
    return intersect(geometryOf(a), geometryOf(b), x1, y1, x2, y2) ? 1 : 0;
}

SM_API int gs_mSelectPointget(platform::DrawContext* dc, ZUKEI a, ZUKEI b, int px, int py,
                              double* x, double* y)
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (!intersect(geometryOf(a), geometryOf(b), &x1, &y1, &x2, &y2))
        return 0;

    // Of two points the one nearer the click; on a tie the second.
    const double wx = gs_Absx(px);
    const double wy = gs_Absy(py);
    const bool first = gs_Getlength(wx, wy, x1, y1) < gs_Getlength(wx, wy, x2, y2);
    const double qx = first ? x1 : x2;
    const double qy = first ? y1 : y2;

    if (dc != nullptr)
        gs_circle(dc, qx, qy, 5.0 / gs_Getgscale());
    *x = qx;
    *y = qy;
    return 1;
}

SM_API int gs_mMakeLine(int kind, ZUKEI /*a*/, ZUKEI /*b*/, double d1, double d2, double /*d3*/,
                        double /*d4*/, double /*d5*/, double /*d6*/, double /*d7*/,
                        double /*d8*/, double /*d9*/)
{
    char text[128];
    std::snprintf(text, sizeof text, "type=%d     \n%3.3f   %3.3f", kind, d1, d2);
    platform::messageBox(text);
    return 0;
}
