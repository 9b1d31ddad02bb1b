#pragma once
// The small figure geometry the NC writers ask for several times per
// figure: a point turned about a centre, the end points of an arc, lengths,
// the geometry part of a record and how the end points of two figures meet.
// Inline, so that a caller outside the library pays no call for it; the
// exported functions of the same purpose (gs_cul_p2a's and gs_GetAngle's
// direction, gs_cul_Rotation, gs_ArcEdgePoint,
// gs_Getlength, gs_getArcLength, ncw_NcLength, gs_setCulPSwapFromDxf and
// gs_ChkChainLine's end test) are these, so every caller gets the same bits.
#include <cmath>
#include <numbers>
#include <utility>

#include "figure_record/figure_record.h"
#include "shapemath/sm_records.h"

namespace sm {

// The start and end point of a figure.
struct EndPoints {
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
};

// The direction of p1 -> p2 in degrees (-180 to 180), as gs_cul_p2a and
// gs_GetAngle give it; coincident points have the direction 0.
inline double Direction(double x1, double y1, double x2, double y2)
{
    if (x1 == x2)
        return y2 < y1 ? -90.0 : (y2 > y1 ? 90.0 : 0.0);
    double a = std::atan((y2 - y1) / (x2 - x1)) / (std::numbers::pi / 180.0);
    if (x2 < x1) {
        if (y2 > y1)
            a += 180.0;
        else if (y2 < y1)
            a -= 180.0;
        else
            a = 180.0;
    }
    return a;
}

// (x, y) turned about (cx, cy) by ang degrees, anticlockwise for positive.
inline void Rotate(double* x, double* y, double cx, double cy, double ang)
{
    if (ang == 0.0)
        return;
    const double dx = *x - cx;
    const double dy = *y - cy;
    const double t = std::fabs(ang) * (std::numbers::pi / 180.0);
    const double s = ang < 0.0 ? -1.0 : 1.0;
    *x = cx + dx * std::cos(t) - s * dy * std::sin(t);
    *y = cy + dy * std::cos(t) + s * dx * std::sin(t);
}

// The points of an arc about (cx, cy) at its start and end angle: the point
// |r| right of the centre, turned by each angle.
inline EndPoints ArcEdgePoints(double cx, double cy, double r, double sa, double ea)
{
    const double ar = std::fabs(r);
    EndPoints e{cx + ar, cy, cx + ar, cy};
    Rotate(&e.sx, &e.sy, cx, cy, sa);
    Rotate(&e.ex, &e.ey, cx, cy, ea);
    return e;
}

// The distance in single precision.
inline float Length(double x1, double y1, double x2, double y2)
{
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    const float sum = dx * dx + dy * dy;
    return std::sqrt(sum);
}

// The length of an arc of radius r (negative: clockwise) from sa to ea in
// degrees; a sweep of 360 within 0.001 is a full circle.
inline double ArcLength(double r, double sa, double ea)
{
    if (r < 0.0) {
        r = -r;
        std::swap(sa, ea);
    }
    double sweep = 0.0;
    if (std::fabs(ea - sa - 360.0) <= 0.001) {
        sweep = ea - sa;
    } else {
        if (sa > 180.0)
            sa -= 360.0;
        if (ea > 180.0)
            ea -= 360.0;
        if (sa > ea)
            ea += 360.0;
        sweep = ea - sa;
    }
    return 2.0 * std::numbers::pi * r * sweep / 360.0;
}

// The cutting length of a line, arc or circle; 0 for other kinds.
inline double NcLength(const ZUKEI& f)
{
    switch (f.type) {
    case FigureKind::Line: return Length(f.sx, f.sy, f.ex, f.ey);
    case FigureKind::Arc: return ArcLength(f.r, f.sa, f.ea);
    case FigureKind::Circle: return std::fabs(f.r) * 2.0 * std::numbers::pi;
    default: return 0.0;
    }
}

// The geometry part of a record.
inline CULGEO GeometryOf(const ZUKEI& f)
{
    return CULGEO{f.type, f.sx, f.sy, f.sz, f.ex, f.ey, f.ez, f.r, f.sa, f.ea};
}

} // namespace sm
