#include "shapemath/sm_nclength.h"

#include <algorithm>
#include <cmath>

#include "shapemath/shapemath.h"

namespace {

// Counter-clockwise sweep in degrees from p1 to p2 about the centre.
double ccwSweep(double cx, double cy, double x1, double y1, double x2, double y2)
{
    const double a1 = gs_GetAngle(cx, cy, x1, y1);
    double a2 = gs_GetAngle(cx, cy, x2, y2);
    if (a2 < a1)
        a2 += 360.0;
    return a2 - a1;
}

} // namespace

SM_API double ncw_NcLength(const ZUKEI* fig)
{
    return sm::NcLength(*fig);
}

SM_API double ncw_NcAllLength(ZUKEI* figs, int* /*disp*/, int* sel, int* mask, int from, int to,
                              int mode)
{
    double total = 0.0;
    int counted = 0;
    // Record 0 holds no figure; the range starts at 1 at the lowest.
    for (int i = std::max(from, 1); i <= to; ++i) {
        const bool admitted = mode == 0 || (mode == 1 && sel[i] == 1 && mask[i] == 0);
        if (!admitted)
            continue;
        total += ncw_NcLength(&figs[i]);
        ++counted;
    }
    figs[0].ez = counted;
    return total;
}

SM_API int ncw_ChkArcLength(double x1, double y1, double x2, double y2, double r, double* cx,
                            double* cy)
{
    double c1x = 0.0;
    double c1y = 0.0;
    double c2x = 0.0;
    double c2y = 0.0;
    if (gs_cul_p2c(x1, y1, x2, y2, std::fabs(r), &c1x, &c1y, &c2x, &c2y) != 0) {
        // No circle of that radius passes both points (a radius short by
        // rounding, or coincident points): the midpoint is the nearest
        // usable centre, and the caller always gets one.
        *cx = (x1 + x2) / 2.0;
        *cy = (y1 + y2) / 2.0;
        return 1;
    }
    const double sweep1 = ccwSweep(c1x, c1y, x1, y1, x2, y2);
    const double sweep2 = ccwSweep(c2x, c2y, x1, y1, x2, y2);
    const bool first = r >= 0.0 ? sweep1 < sweep2 : sweep1 >= sweep2;
    *cx = first ? c1x : c2x;
    *cy = first ? c1y : c2y;
    return 1;
}

SM_API int gs_NcConvArcChkLength(double x1, double y1, double x2, double y2, double r, double* cx,
                                 double* cy)
{
    return ncw_ChkArcLength(x1, y1, x2, y2, r, cx, cy);
}
