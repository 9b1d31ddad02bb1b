// Elementary constructions: direction and length, intersections of lines
// and circles, perpendicular feet, circles through points, rotation, arc
// end points and the round-off bias.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "shapemath/sm_solver.h"
#include "shapemath/sm_figure_math.h"
#include "shapemath/sm_state.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

bool isVertical(double a)
{
    return std::fabs(std::fabs(a) - 90.0) < 0.001;
}

} // namespace

int gs_cul_p2a(double x1, double y1, double x2, double y2, double* ang, double* len)
{
    *ang = sm::Direction(x1, y1, x2, y2);
    *len = std::hypot(x2 - x1, y2 - y1);
    return 0;
}

int gs_cul_llp(double x1, double y1, double a1, double o1, double x2, double y2, double a2,
               double o2, double* x, double* y)
{
    a1 = gs_SetAng(a1);
    a2 = gs_SetAng(a2);
    gs_posOffSet(&x1, &y1, a1, o1);
    gs_posOffSet(&x2, &y2, a2, o2);

    // Parallel when the directions agree modulo 180 within 0.0005 degree,
    // on whichever side of 0 or 180 the two angles fall.
    const double diff = std::fmod(std::fabs(a1 - a2), 180.0);
    if (diff < 0.0005 || 180.0 - diff < 0.0005)
        return CulError::Parallel;

    if (isVertical(a2)) {
        *x = x2;
        *y = y1 + (x2 - x1) * std::tan(a1 * kDeg);
        return 0;
    }
    if (isVertical(a1)) {
        *x = x1;
        *y = y2 + (x1 - x2) * std::tan(a2 * kDeg);
        return 0;
    }
    const double t1 = std::tan(a1 * kDeg);
    const double t2 = std::tan(a2 * kDeg);
    const double px = ((y2 - y1) + t1 * x1 - t2 * x2) / (t1 - t2);
    *x = px;
    *y = y1 + (px - x1) * t1;
    return 0;
}

int gs_cul_plp(double x, double y, double a, double o, double px, double py, double* fx,
               double* fy)
{
    return gs_cul_llp(x, y, a, o, px, py, a + 90.0, 0.0, fx, fy);
}

int gs_cul_lcp(double x, double y, double a, double o, double cx, double cy, double r,
               double /*o2*/, double* x1, double* y1, double* x2, double* y2)
{
    r = std::fabs(r);
    double fx, fy, ang, d;
    gs_cul_plp(x, y, a, o, cx, cy, &fx, &fy);
    gs_cul_p2a(cx, cy, fx, fy, &ang, &d);

    if (std::fabs(d - r) < 0.0001) {
        *x1 = *x2 = fx;
        *y1 = *y2 = fy;
        return 0;
    }
    if (r < d)
        return CulError::LineMissesCircle;

    // The two points lie half a chord either side of the foot. Point 1 is
    // the one with the larger x, or the larger y when the line is within
    // 0.0002 degree of vertical.
    a = gs_SetAng(a);
    if (a < 0.0)
        a += 180.0;
    const bool byY = std::fabs(std::fabs(a) - 90.0) < 0.0002;
    const double ux = std::cos(a * kDeg);
    const double uy = std::sin(a * kDeg);
    const double h = std::sqrt(std::max(0.0, r * r - d * d));
    const double s = gs_sgn(byY ? uy : ux);
    *x1 = fx + s * h * ux;
    *y1 = fy + s * h * uy;
    *x2 = fx - s * h * ux;
    *y2 = fy - s * h * uy;
    return 0;
}

int gs_cul_ccp(double cx1, double cy1, double r1, double /*o1*/, double cx2, double cy2,
               double r2, double /*o2*/, double* x1, double* y1, double* x2, double* y2)
{
    r1 = std::fabs(r1);
    r2 = std::fabs(r2);
    const bool firstLarger = r2 < r1;
    const double bigR = firstLarger ? r1 : r2;
    const double smallR = firstLarger ? r2 : r1;
    const double d = std::hypot(cx2 - cx1, cy2 - cy1);

    // Coinciding centres have no direction to meet in: the same circle
    // meets itself everywhere, other pairs nowhere.
    if (d < 1e-9)
        return CulError::Concentric;

    if (std::fabs(d - (r1 + r2)) < 0.0001 || std::fabs(bigR - (d + smallR)) < 0.0001) {
        const double bx = firstLarger ? cx1 : cx2;
        const double by = firstLarger ? cy1 : cy2;
        const double tx = firstLarger ? cx2 : cx1;
        const double ty = firstLarger ? cy2 : cy1;
        *x1 = *x2 = bx + bigR * (tx - bx) / d;
        *y1 = *y2 = by + bigR * (ty - by) / d;
        return 0;
    }

    int code = 0;
    if (r1 + r2 + 1e-6 < d)
        code = CulError::CirclesApart;
    else if (bigR - d > smallR)
        code = CulError::CircleInside;
    if (code != 0) {
        if (std::fabs(cx2 - cx1) < 0.01 && std::fabs(cy2 - cy1) < 0.01)
            code = CulError::Concentric;
        return code;
    }

    // The common chord lies a along the line of centres from centre 1 and
    // reaches h either side. Point 1 is the one with the larger x, or the
    // larger y when the centres are level.
    const bool level = std::fabs(cy2 - cy1) < 0.001;
    const double ux = (cx2 - cx1) / d;
    const double uy = (cy2 - cy1) / d;
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const double s = gs_sgn(level ? ux : -uy);
    const double bx = cx1 + a * ux;
    const double by = cy1 + a * uy;
    *x1 = bx - s * h * uy;
    *y1 = by + s * h * ux;
    *x2 = bx + s * h * uy;
    *y2 = by - s * h * ux;
    return 0;
}

int gs_cul_p3c(double x1, double y1, double x2, double y2, double x3, double y3, double* cx,
               double* cy, double* r)
{
    double ang, len;
    gs_cul_p2a(x1, y1, x2, y2, &ang, &len);
    // Two coinciding points give no line to test against.
    if (len < 0.0002)
        return CulError::Collinear;
    double fx, fy, dist;
    gs_cul_plp(x1, y1, ang, 0.0, x3, y3, &fx, &fy);
    gs_cul_p2a(x3, y3, fx, fy, &ang, &dist);
    if (dist < 0.0002)
        return CulError::Collinear;

    // Circumcentre, worked out about p1 so that coordinates far from the
    // origin keep their digits.
    const double u2 = x2 - x1, v2 = y2 - y1;
    const double u3 = x3 - x1, v3 = y3 - y1;
    const double a = u2 * u2 + v2 * v2;
    const double b = u3 * u3 + v3 * v3;
    const double ccx = x1 + (a * v3 - b * v2) / (2.0 * (u2 * v3 - u3 * v2));
    const double ccy = y1 + (a * u3 - b * u2) / (2.0 * (u3 * v2 - u2 * v3));
    *cx = ccx;
    *cy = ccy;
    *r = std::hypot(x1 - ccx, y1 - ccy);
    return 0;
}

int gs_cul_p2c(double x1, double y1, double x2, double y2, double R, double* cx1, double* cy1,
               double* cx2, double* cy2)
{
    double ax, ay, bx, by;
    if (gs_cul_ccp(x1, y1, R, 0.0, x2, y2, R, 0.0, &ax, &ay, &bx, &by) != 0)
        return CulError::NoCircleThrough;
    *cx1 = ax;
    *cy1 = ay;
    *cx2 = bx;
    *cy2 = by;
    return 0;
}

int gs_cul_Rotation(double* x, double* y, double cx, double cy, double ang)
{
    sm::Rotate(x, y, cx, cy, ang);
    return 0;
}

int gs_ArcEdgePoint(double cx, double cy, double r, double sa, double ea, double* sx, double* sy,
                    double* ex, double* ey)
{
    const sm::EndPoints e = sm::ArcEdgePoints(cx, cy, r, sa, ea);
    *sx = e.sx;
    *sy = e.sy;
    *ex = e.ex;
    *ey = e.ey;
    return 0;
}

void gs_RoundOffVal(double* value, int precision)
{
    static constexpr double kBias[] = {0.04, 0.004, 0.0004, 4e-5, 4e-6};
    int n;
    switch (precision) {
    case 1: case 10: n = 1; break;
    case 2: case 100: n = 2; break;
    case 3: case 1000: n = 3; break;
    case 4: case 10000: n = 4; break;
    case 5: case 100000: n = 5; break;
    default: return;
    }
    *value += gs_sgn(*value) * kBias[n - 1];
}

void gs_cul_error(int /*code*/)
{
    // Every failure travels back as the result code; nothing is shown,
    // logged or stored here.
}
