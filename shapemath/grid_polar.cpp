// The polar grid: rings of a radial pitch and rays of an angular step
// about a centre, from a start angle.
#include <cmath>

#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"

using sm_draw_detail::SelectedPen;

namespace {

double usablePitch(double p)
{
    return p >= 0.01 ? p : 10.0;
}

double usableStep(double s)
{
    return s >= 0.01 ? s : 45.0;
}

} // namespace

int gs_GridCircleMain(platform::DrawContext* dc, double cx, double cy, int px, int py, double p,
                      double s, double a0)
{
    s = usableStep(s);
    p = usablePitch(p);
    const double scale = gs_Getgscale();
    // Rings closer than three pixels would flood the surface with dots.
    if (p * scale < 3.0)
        return 0;
    if (!dc)
        return 1;

    const int rays = static_cast<int>(360.0 / s);
    const double reach = gs_Getlength(gs_Absx(0), gs_Absy(0), gs_Absx(px), gs_Absy(py));
    const int rings = static_cast<int>((reach + 200.0) / p);

    const SelectedPen pen(dc, platform::Pen{0, 0, makeRgb(255, 255, 255)});
    const double dot = 1.5 / scale;
    for (int i = 1; i <= rings; ++i) {
        double x = cx + i * p;
        double y = cy;
        if (a0 != 0.0)
            gs_cul_Rotation(&x, &y, cx, cy, a0);
        for (int k = 0; k < rays; ++k) {
            gs_cul_Rotation(&x, &y, cx, cy, s);
            gs_circle(dc, x, y, dot);
        }
    }
    return 1;
}

int gs_GridCircleModMain(platform::DrawContext* dc, double* x, double* y, double cx, double cy,
                         double s, double p, double a0)
{
    if (!x || !y)
        return 1;
    s = usableStep(s);
    p = usablePitch(p);
    const double px = *x;
    const double py = *y;
    double a = 0.0;
    double d = 0.0;
    gs_cul_p2a(cx, cy, px, py, &a, &d);

    const double r1 = std::trunc(d / p) * p;
    const double r2 = r1 + p;
    const double a1 = a0 + std::trunc((a - a0) / s) * s;
    const double a2 = a1 + gs_sgn(a - a0) * s;

    // In order of preference on equal distances: the inner ring first,
    // and on one ring the angle a2.
    const double candidates[4][2] = {{r1, a2}, {r1, a1}, {r2, a2}, {r2, a1}};
    double bestX = cx;
    double bestY = cy;
    double best = 0.0;
    for (int i = 0; i < 4; ++i) {
        double nx = cx + candidates[i][0];
        double ny = cy;
        gs_cul_Rotation(&nx, &ny, cx, cy, candidates[i][1]);
        const double dist = gs_Getlength(nx, ny, px, py);
        if (i == 0 || dist < best) {
            best = dist;
            bestX = nx;
            bestY = ny;
        }
    }

    if (dc) {
        const SelectedPen pen(dc, platform::Pen{0, 0, makeRgb(255, 0, 255)});
        gs_circle(dc, bestX, bestY, 5.0 / gs_Getgscale());
    }
    *x = bestX;
    *y = bestY;
    return 1;
}
