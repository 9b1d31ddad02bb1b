// Fillet producers: arcs of a given radius tangent to two lines, two
// circles, a line and a circle, or through a point and tangent to a circle
// or a line. Each writes its fixed range of the candidate table.
#include <cmath>

#include "shapemath/sm_solver.h"

using sm_solver_detail::CulTable;

namespace {

// Writes entry k as an arc about (fx, fy) from start to end, turning the
// ends round when the counter-clockwise sweep would pass 180 degrees.
void storeArc(int k, double fx, double fy, double R, double sx, double sy, double ex, double ey)
{
    CulCandidate& c = CulTable[k];
    c.kind = 2;
    c.cx = fx;
    c.cy = fy;
    c.r = R;
    c.sx = sx;
    c.sy = sy;
    c.ex = ex;
    c.ey = ey;
    if (!gs_cul_cornerChk(k, 0.0)) {
        c.sx = ex;
        c.sy = ey;
        c.ex = sx;
        c.ey = sy;
    }
}

// The point where the arc of radius |R| about F touches the circle of
// radius |r| about C: on the ray from C towards F for an arc outside the
// circle or inside it, on the far side when the arc encloses the circle;
// whichever of the two lies at the arc's radius from F. False when F is
// the circle's own centre, where no tangent point is defined.
bool touchPoint(double cx, double cy, double r, double fx, double fy, double R, double* tx,
                double* ty)
{
    const double d = std::hypot(fx - cx, fy - cy);
    if (d < 1e-9)
        return false;
    const double ar = std::fabs(r);
    const double aR = std::fabs(R);
    const double ux = (fx - cx) / d;
    const double uy = (fy - cy) / d;
    const bool toward = std::fabs(std::fabs(d - ar) - aR) <= std::fabs(d + ar - aR);
    const double s = toward ? ar : -ar;
    *tx = cx + s * ux;
    *ty = cy + s * uy;
    return true;
}

} // namespace

int gs_cul_llr4(double x1, double y1, double a1, double o1, double x2, double y2, double a2,
                double o2, double R)
{
    R = std::fabs(R);
    // Candidate 1 lies right of both lines, 2 left of line 1, 3 left of
    // line 2, 4 left of both.
    static constexpr double kSide1[] = {1.0, -1.0, 1.0, -1.0};
    static constexpr double kSide2[] = {1.0, 1.0, -1.0, -1.0};
    for (int k = 1; k <= 4; ++k) {
        double fx, fy;
        if (gs_cul_llp(x1, y1, a1, o1 + kSide1[k - 1] * R, x2, y2, a2, o2 + kSide2[k - 1] * R, &fx,
                       &fy) != 0)
            return -1;
        double sx, sy, ex, ey;
        gs_cul_plp(x1, y1, a1, o1, fx, fy, &sx, &sy);
        gs_cul_plp(x2, y2, a2, o2, fx, fy, &ex, &ey);
        storeArc(k, fx, fy, R, sx, sy, ex, ey);
    }
    return 0;
}

int gs_cul_ccr8(double cx1, double cy1, double r1, double o1, double cx2, double cy2, double r2,
                double o2, double R)
{
    r1 = std::fabs(r1);
    r2 = std::fabs(r2);
    R = std::fabs(R);
    // Radii about centre 1 and centre 2 for the pairs 1-2, 3-4, 5-6, 7-8.
    const double about1[] = {r1 + R + o1, r1 - R + o1, r1 + R + o1, r1 - R + o1};
    const double about2[] = {r2 + R + o2, r2 - R + o2, r2 - R + o2, r2 + R + o2};
    for (int p = 0; p < 4; ++p) {
        double fx[2], fy[2];
        if (gs_cul_ccp(cx1, cy1, about1[p], 0.0, cx2, cy2, about2[p], 0.0, &fx[0], &fy[0],
                       &fx[1], &fy[1]) != 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            double sx, sy, ex, ey;
            if (touchPoint(cx1, cy1, r1, fx[i], fy[i], R, &sx, &sy) &&
                touchPoint(cx2, cy2, r2, fx[i], fy[i], R, &ex, &ey))
                storeArc(2 * p + 1 + i, fx[i], fy[i], R, sx, sy, ex, ey);
        }
    }
    return 0;
}

int gs_cul_lcr4(double x, double y, double a, double o, double cx, double cy, double r, double o2,
                double R)
{
    // Line offset and radius about the circle's centre for the pairs 1-2,
    // 3-4, 5-6, 7-8.
    const double lineOff[] = {o + R, o - R, o + R, o - R};
    const double radius[] = {r + R + o2, r - R + o2, r - R + o2, r + R + o2};
    for (int p = 0; p < 4; ++p) {
        double fx[2], fy[2];
        if (gs_cul_lcp(x, y, a, lineOff[p], cx, cy, radius[p], 0.0, &fx[0], &fy[0], &fx[1],
                        &fy[1]) != 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            double sx, sy, ex, ey;
            gs_cul_plp(x, y, a, o, fx[i], fy[i], &sx, &sy);
            if (touchPoint(cx, cy, r, fx[i], fy[i], R, &ex, &ey))
                storeArc(2 * p + 1 + i, fx[i], fy[i], R, sx, sy, ex, ey);
        }
    }
    return 0;
}

int gs_cul_pcr4(double cx, double cy, double r, double o, double px, double py, double R)
{
    // Radius about the circle's centre for the pairs 1-2 and 3-4; the
    // candidate centres lie at R from the point as well.
    const double radius[] = {o + r + R, o + R - r};
    for (int p = 0; p < 2; ++p) {
        double fx[2], fy[2];
        if (gs_cul_ccp(cx, cy, radius[p], 0.0, px, py, R, 0.0, &fx[0], &fy[0], &fx[1], &fy[1]) != 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            double sx, sy;
            if (touchPoint(cx, cy, r, fx[i], fy[i], R, &sx, &sy))
                storeArc(2 * p + 1 + i, fx[i], fy[i], R, sx, sy, px, py);
        }
    }
    return 0;
}

int gs_cul_plr2(double x, double y, double a, double o, double px, double py, double R)
{
    if (std::hypot(px - x, py - y) < 0.01)
        return CulError::PointOnLine;
    const double lineOff[] = {o + R, o - R};
    for (int p = 0; p < 2; ++p) {
        double fx[2], fy[2];
        if (gs_cul_lcp(x, y, a, lineOff[p], px, py, R, 0.0, &fx[0], &fy[0], &fx[1], &fy[1]) != 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            double sx, sy;
            gs_cul_plp(x, y, a, o, fx[i], fy[i], &sx, &sy);
            storeArc(2 * p + 1 + i, fx[i], fy[i], R, sx, sy, px, py);
        }
    }
    return 0;
}
