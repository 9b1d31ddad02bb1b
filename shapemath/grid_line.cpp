// The orthogonal grid: origin, angle and two pitches.
#include <cmath>

#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"

using sm_draw_detail::SelectedPen;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDefaultPitch = 5.0;

double usablePitch(double p)
{
    return p >= 0.01 ? p : kDefaultPitch;
}

// The multiple of q nearest to c; on equal distances the one farther from 0.
double nearestMultiple(double c, double q)
{
    const double sign = c < 0.0 ? -1.0 : 1.0;
    const double n = std::trunc(std::fabs(c) / q);
    const double inner = sign * n * q;
    const double outer = sign * (n + 1.0) * q;
    const double dInner = std::fabs(c - inner);
    const double dOuter = std::fabs(outer - c);
    // Distances that differ only by rounding count as equal.
    const double tie = 1e-9 * (1.0 + std::fabs(c));
    return dInner < dOuter - tie ? inner : outer;
}

} // namespace

int gs_GridLineModMain(platform::DrawContext* dc, double* x, double* y, double ox, double oy,
                       double ang, double pX, double pY, int mark)
{
    if (!x || !y)
        return 1;
    pX = usablePitch(pX);
    pY = usablePitch(pY);

    // Coordinates of the point along u = (cos ang, sin ang) and
    // v = (-sin ang, cos ang): its signed distances from the two axes.
    const double rad = ang * kPi / 180.0;
    const double ux = std::cos(rad);
    const double uy = std::sin(rad);
    const double dx = *x - ox;
    const double dy = *y - oy;
    const double cu = nearestMultiple(dx * ux + dy * uy, pX);
    const double cv = nearestMultiple(-dx * uy + dy * ux, pY);

    double nx = ox + cu;
    double ny = oy + cv;
    gs_cul_Rotation(&nx, &ny, ox, oy, ang);
    *x = nx;
    *y = ny;

    if (mark != 0 && dc) {
        const SelectedPen pen(dc, platform::Pen{1, 1, makeRgb(255, 255, 55)});
        gs_circle(dc, nx, ny, 8.0 / gs_Getgscale());
    }
    return 1;
}

int gs_GridLineMain(platform::DrawContext* dc, double ox, double oy, int px, int py, double pX,
                    double pY, double ang)
{
    pX = usablePitch(pX);
    pY = usablePitch(pY);
    if (ang < -90.0)
        ang += 90.0;
    else if (ang > 90.0)
        ang -= 90.0;

    double wx = gs_Absx(px);
    double wy = gs_Absy(py);
    gs_GridLineModMain(dc, &wx, &wy, ox, oy, ang, pX, pY, 0);

    // Enough dots to reach the surface's corner pixel from the snapped point.
    const double cornerX = gs_Absx(0);
    const double cornerY = gs_Absy(0);
    const int nAlong = static_cast<int>(std::fabs(gs_Absx(px) - cornerX) / pX) + 1;
    const int nCorner = static_cast<int>(gs_Getlength(wx, wy, cornerX, cornerY) / pX) + 1;
    const int n = nAlong > nCorner ? nAlong : nCorner;

    const double scale = gs_Getgscale();
    if (pX * scale < 3.0)
        return 0;
    if (!dc)
        return 1;

    const SelectedPen pen(dc, platform::Pen{3, 0, makeRgb(255, 255, 255)});
    const double dot = 1.0 / scale;
    for (int i = -n; i <= n; ++i) {
        for (int j = -n; j <= n; ++j) {
            double gx = wx + j * pX;
            double gy = wy - i * pY;
            gs_cul_Rotation(&gx, &gy, wx, wy, ang);
            gs_circle(dc, gx, gy, dot);
        }
    }

    // The origin cross, arms of n millimetres along both axes.
    const double rad = ang * kPi / 180.0;
    const double ux = n * std::cos(rad);
    const double uy = n * std::sin(rad);
    gs_line(dc, ox - ux, oy - uy, ox + ux, oy + uy);
    gs_line(dc, ox + uy, oy - ux, ox - uy, oy + ux);
    return 1;
}
