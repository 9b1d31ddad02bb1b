// Geometric decisions of the dimension painters: the range test, the arc
// of an angle dimension, the read-line finder and the base-line side.
#include <cmath>
#include <utility>

#include "shapemath/shapemath.h"

namespace {

bool coincide(double x1, double y1, double x2, double y2)
{
    return gs_Getlength(x1, y1, x2, y2) < 0.01;
}

} // namespace

int dm_DimChk(int a, int b, int c, int d, int, int v)
{
    if ((b < v && v < d) || (d < v && v < b))
        return 1;
    return a == c ? 1 : 0;
}

int dm_AngleSetAng(double cx, double cy, double x1, double y1, double x2, double y2, int px,
                   int py, double* sa, double* ea, double ax, double ay, double bx, double by,
                   double cx2, double cy2, double dx, double dy)
{
    const double a1 = gs_GetAngle(cx, cy, x1, y1);
    const double a2 = gs_GetAngle(cx, cy, x2, y2);
    const double mx = gs_Absx(px);
    const double my = gs_Absy(py);

    // The feet of the click on the two lines give the side of the vertex
    // the click lies on.
    double fx1 = 0.0, fy1 = 0.0, fx2 = 0.0, fy2 = 0.0;
    gs_cul_plp(cx, cy, a1, 0.0, mx, my, &fx1, &fy1);
    gs_cul_plp(cx, cy, a2, 0.0, mx, my, &fx2, &fy2);
    double b1 = gs_GetAngle(cx, cy, fx1, fy1);
    double b2 = gs_GetAngle(cx, cy, fx2, fy2);

    const bool atA = coincide(cx, cy, ax, ay);
    const bool atB = coincide(cx, cy, bx, by);
    const bool atC2 = coincide(cx, cy, cx2, cy2);
    const bool atD = coincide(cx, cy, dx, dy);
    if (atA || atB)
        b1 = a1;
    if (atC2 || atD)
        b2 = a2;
    if (!atA && !atB && !atC2 && !atD) {
        // A vertex outside a segment: that line only extends one way.
        const double toA = gs_GetAngle(cx, cy, ax, ay);
        if (toA == gs_GetAngle(cx, cy, bx, by))
            b1 = toA;
        const double toC2 = gs_GetAngle(cx, cy, cx2, cy2);
        if (toC2 == gs_GetAngle(cx, cy, dx, dy))
            b2 = toC2;
    }

    double s = b1;
    double e = b2;
    if (s < 0.0)
        s += 360.0;
    if (e < 0.0)
        e += 360.0;
    if (s > e)
        std::swap(s, e);
    if (e - s > 180.0)
        std::swap(s, e);
    if (sa)
        *sa = s;
    if (ea)
        *ea = e;
    return 1;
}

double dm_chkReadline81(int, double x, double y, double len, double a, double x1, double y1,
                        double x2, double y2)
{
    if (a > 180.0)
        a -= 360.0;
    const double candidates[2][2] = {{x1, y1}, {x2, y2}};
    for (const auto& c : candidates) {
        if (std::fabs(gs_GetAngle(x, y, c[0], c[1]) - a) < 0.01) {
            const double l = gs_Getlength(x, y, c[0], c[1]);
            if (l < len)
                return l;
        }
    }
    return 0.0;
}

int gs_DimBaseLineChk(double x1, double y1, double x2, double y2, int px, int py)
{
    const double x = gs_Absx(px);
    const double y = gs_Absy(py);
    double ang = 0.0, d1 = 0.0, d2 = 0.0;
    gs_cul_p2a(x, y, x1, y1, &ang, &d1);
    gs_cul_p2a(x, y, x2, y2, &ang, &d2);
    return d2 <= d1 ? 1 : 0;
}
