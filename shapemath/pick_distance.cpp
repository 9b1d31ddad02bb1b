// Distances from a clicked point to lines, arcs and circles, and the
// end-point proximity tests used by picking and snapping.
#include <cmath>

#include "shapemath/shapemath.h"

namespace {

// Value returned when the point lies outside the figure's extent; larger
// than any pick tolerance the view uses.
constexpr double NotNear = 50.0;

double distanceBetween(double x1, double y1, double x2, double y2)
{
    double angle = 0.0;
    double length = 0.0;
    gs_cul_p2a(x1, y1, x2, y2, &angle, &length);
    return length;
}

} // namespace

SM_API double gs_mselectLine(double x1, double y1, double x2, double y2, double px, double py)
{
    double angle = 0.0;
    double length = 0.0;
    gs_cul_p2a(x1, y1, x2, y2, &angle, &length);

    // Ten pixels beyond either end the point no longer counts as near.
    const double allowance = 10.0 / gs_Getgscale();
    if (distanceBetween(px, py, x1, y1) - allowance >= length
        || distanceBetween(px, py, x2, y2) - allowance >= length)
        return NotNear;

    double fx = 0.0;
    double fy = 0.0;
    gs_cul_plp(x1, y1, angle, 0.0, px, py, &fx, &fy);
    return distanceBetween(px, py, fx, fy);
}

SM_API double gs_mselectArc(double cx, double cy, double r, double sa, double ea, double px,
                            double py)
{
    double a = 0.0;
    double d = 0.0;
    gs_cul_p2a(cx, cy, px, py, &a, &d);

    // A clockwise arc covers the counter-clockwise range from ea to sa.
    if (r < 0.0) {
        const double t = sa;
        sa = ea;
        ea = t;
    }
    const double radius = std::fabs(r);

    bool onArc = (sa <= a && a <= ea) || (sa <= a + 360.0 && a + 360.0 <= ea);
    if (!onArc) {
        double s = sa;
        double e = ea;
        if (sa > ea && sa < 0.0) {
            e = ea + 360.0;
        } else {
            s = (sa <= ea && sa < 0.0) ? sa + 360.0 : sa;
            e = (ea < 0.0) ? ea + 360.0 : ea;
        }
        onArc = (s <= a && a <= e) || (s <= a + 360.0 && a + 360.0 <= e)
                || dm_ChkAngleAngle(s, e, a) != 0;
    }
    return onArc ? std::fabs(d - radius) : NotNear;
}

SM_API double gs_mselectCircle(double ax, double ay, double r, double bx, double by)
{
    const double dx = ax - bx;
    const double dy = ay - by;
    return std::fabs(std::sqrt(dx * dx + dy * dy) - std::fabs(r));
}

SM_API bool gs_PCheckLine(double ax, double ay, double bx, double by, double tol)
{
    return gs_Getlength(ax, ay, bx, by) < tol;
}

SM_API bool gs_mousePointCheckLine(double ax, double ay, double bx, double by, double tol)
{
    return gs_PCheckLine(ax, ay, bx, by, tol);
}

SM_API bool gs_PCheckArc(double px, double py, double cx, double cy, double r, double ang,
                         double tol, double* qx, double* qy)
{
    double x = cx + r;
    double y = cy;
    gs_cul_Rotation(&x, &y, cx, cy, ang);
    if (gs_Getlength(px, py, x, y) < tol) {
        *qx = x;
        *qy = y;
        return true;
    }
    return false;
}

SM_API bool gs_mousePointCheckArc(double px, double py, double cx, double cy, double r,
                                  double ang, double tol, double* qx, double* qy)
{
    return gs_PCheckArc(px, py, cx, cy, r, ang, tol, qx, qy);
}
