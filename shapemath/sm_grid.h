#pragma once
// Grids over the drawing: an orthogonal grid (origin, angle, two pitches)
// and a polar grid (centre, ring pitch, angular step, start angle). For
// each form one function draws its dots and one snaps a point to the
// nearest node.
#include "shapemath/export.h"

namespace platform {
class DrawContext;
}

// Draws the orthogonal grid about the pixel (px, py). Returns 1, or 0 with
// nothing drawn when the dots would lie closer than three pixels.
SM_API int gs_GridLineMain(platform::DrawContext* dc, double ox, double oy, int px, int py,
                           double pX, double pY, double ang);
// Snaps (*x, *y) to the nearest orthogonal node; mark != 0 draws the snap
// mark. Returns 1.
SM_API int gs_GridLineModMain(platform::DrawContext* dc, double* x, double* y, double ox,
                              double oy, double ang, double pX, double pY, int mark);
// Draws the polar grid about (cx, cy). Returns 1, or 0 with nothing drawn
// when the rings would lie closer than three pixels.
SM_API int gs_GridCircleMain(platform::DrawContext* dc, double cx, double cy, int px, int py,
                             double p, double s, double a0);
// Snaps (*x, *y) to the nearest polar node and draws the snap mark.
// Returns 1.
SM_API int gs_GridCircleModMain(platform::DrawContext* dc, double* x, double* y, double cx,
                                double cy, double s, double p, double a0);
