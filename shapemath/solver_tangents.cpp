// Tangent-line producers: the tangents from a point to a circle and the
// common tangents of two circles.
#include <cmath>

#include "shapemath/sm_solver.h"

using sm_solver_detail::CulTable;

namespace {

// The tangent points seen from P on the circle of radius rr about C.
// Index 0 lies left of the axis C->P, index 1 right of it, so the tangents
// of two circles seen from one centre of similitude pair up by index.
// first names the point that the intersection of the circle with the
// circle of radius sqrt(d^2 - rr^2) about P gives as point 1 (the larger
// x, or the larger y when C and P are level). Computed directly rather
// than through that intersection, which keeps its digits when P lies far
// away (the similitude centre of two nearly equal circles).
struct TangentPoints {
    double x[2], y[2];
    int first;
};

// 0, or 4 when P lies inside the circle or at its centre.
int tangentPoints(double cx, double cy, double rr, double px, double py, TangentPoints* t)
{
    const double d = std::hypot(px - cx, py - cy);
    if (d < rr || d < 1e-9)
        return CulError::PointInsideCircle;
    const double rho = std::sqrt(d * d - rr * rr);
    const double vx = (px - cx) / d;
    const double vy = (py - cy) / d;

    // A point on the circle (within the intersection's touching tolerance)
    // gives one tangent point, the touching point of the two circles.
    if (std::fabs(d - (rr + rho)) < 0.0001) {
        const double tx = rho < rr ? cx + rr * vx : px - rho * vx;
        const double ty = rho < rr ? cy + rr * vy : py - rho * vy;
        t->x[0] = t->x[1] = tx;
        t->y[0] = t->y[1] = ty;
        t->first = 0;
        return 0;
    }

    // C + rr*(cos f * v +- sin f * v'), cos f = rr/d, sin f = rho/d.
    const double along = rr * rr / d;
    const double across = rr * rho / d;
    t->x[0] = cx + along * vx - across * vy;
    t->y[0] = cy + along * vy + across * vx;
    t->x[1] = cx + along * vx + across * vy;
    t->y[1] = cy + along * vy - across * vx;
    const bool level = std::fabs(py - cy) < 0.001;
    const double lead = level ? vx : -vy;
    t->first = lead < 0.0 ? 1 : 0;
    return 0;
}

void storeLine(int k, double sx, double sy, double ex, double ey)
{
    CulCandidate& c = CulTable[k];
    c.kind = 1;
    c.sx = sx;
    c.sy = sy;
    c.ex = ex;
    c.ey = ey;
}

} // namespace

int gs_cul_pcl2(double cx, double cy, double r, double o, double px, double py)
{
    TangentPoints t;
    if (tangentPoints(cx, cy, std::fabs(r + o), px, py, &t) != 0)
        return CulError::PointInsideCircle;
    const int a = t.first;
    const int b = 1 - a;
    storeLine(1, px, py, t.x[a], t.y[a]);
    storeLine(2, px, py, t.x[b], t.y[b]);
    return 0;
}

int gs_cul_ccl4(double cx1, double cy1, double r1, double o1, double cx2, double cy2, double r2,
                double o2)
{
    const double d = std::hypot(cx2 - cx1, cy2 - cy1);
    if (d < 0.0001)
        return CulError::Concentric;
    const double R1 = std::fabs(r1 + o1);
    double R2 = std::fabs(r2 + o2);
    // Equal radii would put the external centre of similitude at infinity.
    if (std::fabs(R1 - R2) < 1e-6)
        R2 += 1e-7;

    // Outer tangents through the external centre of similitude.
    const double ex = (cx1 * R2 - cx2 * R1) / (R2 - R1);
    const double ey = (cy1 * R2 - cy2 * R1) / (R2 - R1);
    TangentPoints t1, t2;
    if (tangentPoints(cx1, cy1, R1, ex, ey, &t1) != 0 ||
        tangentPoints(cx2, cy2, R2, ex, ey, &t2) != 0) {
        CulTable[1].kind = 0;
        CulTable[2].kind = 0;
        return CulError::Concentric;
    }
    const int a = t1.first;
    const int b = 1 - a;
    storeLine(1, t1.x[a], t1.y[a], t2.x[a], t2.y[a]);
    storeLine(2, t1.x[b], t1.y[b], t2.x[b], t2.y[b]);
    if (d <= R1 + R2)
        return 0;

    // Apart: the outer tangents move to entries 3 and 4, the crossing
    // tangents through the internal centre of similitude take 1 and 2.
    const double ix = (cx2 * R1 + cx1 * R2) / (R1 + R2);
    const double iy = (cy2 * R1 + cy1 * R2) / (R1 + R2);
    if (tangentPoints(cx1, cy1, R1, ix, iy, &t1) != 0 ||
        tangentPoints(cx2, cy2, R2, ix, iy, &t2) != 0)
        return 0;
    CulTable[3] = CulTable[1];
    CulTable[4] = CulTable[2];
    // Entry 1 starts at circle 1's second tangent point, entry 2 at its first.
    const int c = t1.first;
    const int e = 1 - c;
    storeLine(1, t1.x[e], t1.y[e], t2.x[e], t2.y[e]);
    storeLine(2, t1.x[c], t1.y[c], t2.x[c], t2.y[c]);
    return 0;
}
