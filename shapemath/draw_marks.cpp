// Symbols (arrow head, circles, surface-finish and revision triangles) in
// the caller's pen, and the selection marks in a pen of their own.
#include <vector>

#include "platform/drawcontext.h"
#include "shapemath/sm_draw.h"
#include "shapemath/sm_solver.h"
#include "shapemath/sm_state.h"
#include "shapemath/state_internal.h"

using sm_draw_detail::markPen;
using sm_draw_detail::SelectedPen;

namespace {

struct WorldPoint {
    double x;
    double y;
};

// A path through world points as plain segments; the marking flag is for
// figures, not for their symbols.
void worldPath(platform::DrawContext* dc, const std::vector<WorldPoint>& points)
{
    // An empty list has no front point to move to, so it must leave before the mapping below.
    if (points.empty())
        return;
    dc->moveTo(gs_Getmposx(points.front().x), gs_Getmposy(points.front().y));
    // The path is not closed here; a caller wanting a closed outline repeats its first point at
    // the end.
    for (std::size_t i = 1; i < points.size(); ++i)
        dc->lineTo(gs_Getmposx(points[i].x), gs_Getmposy(points[i].y));
}

} // namespace

// Both legs start at the tip (x, y) and run out towards ang, so the head points the opposite way.
// With ang 90 and half 15 the legs lie at 105 and 75 degrees. The length is in world units, so a
// caller wanting a fixed size on screen divides by the scale.
SM_API int gs_SymbleMk_V(platform::DrawContext* dc, double x, double y, double ang, double len,
                         double half)
{
    for (const double a : {ang + half, ang - half}) {
        double ex = x + len;
        double ey = y;
        gs_cul_Rotation(&ex, &ey, x, y, a);
        worldPath(dc, {{x, y}, {ex, ey}});
    }
    return 0;
}

// Two concentric circles of radius 3 and 4, set in pixels, so the symbol keeps its size at any
// drawing scale.
SM_API int gs_SymbleMk_O(platform::DrawContext* dc, double x, double y, int /*unused*/)
{
    const int px = shapemath_internal::markPixel(gs_Getmposx(x));
    const int py = shapemath_internal::markPixel(gs_Getmposy(y));
    gs_circle1(dc, px, py, px + 3, py);
    gs_circle1(dc, px, py, px + 4, py);
    return 0;
}

SM_API int gs_SymbleMk_W(platform::DrawContext* dc, double x, double y, double ang,
                         double pitch, int n)
{
    for (int k = 0; k < n; ++k) {
        // Offsets centre the row on x: n = 3 and pitch 2 give -2, 0 and 2. Each base is one pitch
        // wide, so neighbours touch at their corners.
        const double u = -(n - 1) * pitch / 2.0 + k * pitch;
        std::vector<WorldPoint> triangle = {
            {x + u, y},
            {x + u - pitch / 2.0, y + pitch},
            {x + u + pitch / 2.0, y + pitch},
            {x + u, y},
        };
        // Turning every corner about (x, y), not about its own triangle, swings the row as a
        // whole.
        for (WorldPoint& p : triangle)
            gs_cul_Rotation(&p.x, &p.y, x, y, ang);
        worldPath(dc, triangle);
    }
    return 0;
}

// Stays upright, as the angle is ignored. A size of 10 spans x - 5 to x + 5, with its apex at y +
// 11.
SM_API int gs_SymbleMk_A(platform::DrawContext* dc, double x, double y, double /*unused1*/,
                         double size, int /*unused2*/)
{
    // The base sits 1.2 world units above the point, whatever the size.
    worldPath(dc, {{x - size / 2.0, y + 1.2},
                   {x, y + 1.1 * size},
                   {x + size / 2.0, y + 1.2},
                   {x - size / 2.0, y + 1.2}});
    return 0;
}

SM_API int gs_mSelectSetMark(platform::DrawContext* dc, double x, double y, COLORREF colour)
{
    // A named local lives until the function returns, so the pen object outlasts the circle call.
    const SelectedPen pen(dc, markPen(colour));
    const int px = shapemath_internal::markPixel(gs_Getmposx(x));
    const int py = shapemath_internal::markPixel(gs_Getmposy(y));
    gs_circle1(dc, px, py, px + 3, py);
    return 0;
}

SM_API int gs_mSelectSetMarkX(platform::DrawContext* dc, double x, double y, COLORREF colour)
{
    const SelectedPen pen(dc, markPen(colour));
    const int px = shapemath_internal::markPixel(gs_Getmposx(x));
    const int py = shapemath_internal::markPixel(gs_Getmposy(y));
    gs_line1(dc, px - 3, py - 3, px + 3, py + 3);
    gs_line1(dc, px - 3, py + 3, px + 3, py - 3);
    return 0;
}

SM_API int gs_mSelectSetMark3(platform::DrawContext* dc, double x, double y, COLORREF colour)
{
    const SelectedPen pen(dc, markPen(colour));
    const int px = shapemath_internal::markPixel(gs_Getmposx(x));
    const int py = shapemath_internal::markPixel(gs_Getmposy(y));
    // Pixel y grows downwards, so py - 3 is the apex at the top.
    dc->moveTo(px, py - 3);
    dc->lineTo(px - 3, py + 3);
    dc->lineTo(px + 3, py + 3);
    dc->lineTo(px, py - 3);
    return 0;
}
