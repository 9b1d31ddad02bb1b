// Lines, circles and arcs in world coordinates, mapped to pixels with the
// library's scale and screen origin, drawn with the caller's pen.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/drawcontext.h"
#include "shapemath/sm_draw.h"
#include "shapemath/sm_solver.h"
#include "shapemath/sm_state.h"
#include "shapemath/state_internal.h"

namespace {

// Guards gs_arc2 against a step that never reaches the end angle (a chord
// tolerance of 0 gives a step of 0).
constexpr int kMaxArcChords = 1001;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

SM_API int gs_arc(platform::DrawContext* dc, double cx, double cy, double r, double sx,
                  double sy, double ex, double ey)
{
    const int x1 = gs_Getmposx(cx - r);
    const int y1 = gs_Getmposy(cy - r);
    const int x2 = gs_Getmposx(cx + r);
    const int y2 = gs_Getmposy(cy + r);
    // The world y axis points up, so the box comes out upside down; order it
    // (a negative radius turns it round as well).
    dc->arc(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
            gs_Getmposx(sx), gs_Getmposy(sy), gs_Getmposx(ex), gs_Getmposy(ey));
    return 0;
}

SM_API int gs_circle(platform::DrawContext* dc, double cx, double cy, double r)
{
    // The same radial twice is the whole circle.
    gs_arc(dc, cx, cy, r, 1.0, 1.0, 1.0, 1.0);
    return 0;
}

SM_API int gs_arc1(platform::DrawContext* dc, double cx, double cy, double r, double sa,
                   double ea)
{
    double sx = cx + r;
    double sy = cy;
    double ex = cx + r;
    double ey = cy;
    gs_cul_Rotation(&sx, &sy, cx, cy, sa);
    gs_cul_Rotation(&ex, &ey, cx, cy, ea);
    // Radials that meet on the screen would draw the whole circle instead of
    // a tiny arc.
    if (gs_Getlength(sx, sy, ex, ey) * gs_Getgscale() > 1.0)
        gs_arc(dc, cx, cy, r, sx, sy, ex, ey);
    return 1;
}

SM_API int gs_pointMk(platform::DrawContext* dc, double x, double y)
{
    const int px = gs_Getmposx(x);
    const int py = gs_Getmposy(y);
    dc->moveTo(px - 10, py);
    dc->lineTo(px + 10, py);
    dc->moveTo(px, py - 10);
    dc->lineTo(px, py + 10);
    return 0;
}

SM_API int gs_line(platform::DrawContext* dc, double x1, double y1, double x2, double y2)
{
    if (shapemath_internal::markingFlag())
        gs_pointMk(dc, x1, y1);
    dc->moveTo(gs_Getmposx(x1), gs_Getmposy(y1));
    dc->lineTo(gs_Getmposx(x2), gs_Getmposy(y2));
    return 1;
}

SM_API int gs_arc2(platform::DrawContext* dc, double cx, double cy, double r, double sa,
                   double ea, double w)
{
    const double step = gs_geo_GetArcAngle(r, w);
    int& marking = shapemath_internal::markingFlag();
    const int markingOnEntry = marking;

    // A clockwise arc is drawn as the counter-clockwise one from its end.
    if (r < 0) {
        std::swap(sa, ea);
        r = -r;
    }
    if (sa > ea)
        sa -= 360.0;

    auto pointAt = [&](double a, double* x, double* y) {
        *x = cx + r * std::cos(radians(a));
        *y = cy + r * std::sin(radians(a));
    };

    double a = sa;
    double curX = 0.0;
    double curY = 0.0;
    pointAt(a, &curX, &curY);
    // Only the start of the arc is marked, not every chord.
    if (marking)
        gs_pointMk(dc, curX, curY);
    marking = 0;

    if (ea > sa) {
        // The loop goes on only while the angle is below the end, so a step
        // that is not a number stops it after the first (empty) chord.
        int passes = 0;
        do {
            double x = 0.0;
            double y = 0.0;
            pointAt(a, &x, &y);
            gs_line(dc, curX, curY, x, y);
            curX = x;
            curY = y;
            a += step;
            ++passes;
        } while (a < ea && passes < kMaxArcChords);
    }
    double x = 0.0;
    double y = 0.0;
    pointAt(ea, &x, &y);
    gs_line(dc, curX, curY, x, y);

    if (markingOnEntry)
        marking = 1;
    return 0;
}
