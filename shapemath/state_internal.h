#pragma once
// Internal: the library's process-wide state, shared by its own source
// files. Not exported; the program reaches this state only through the
// exported accessors (gs_Setgscale, gs_Setgpram, gs_SetMarkingFlg,
// gs_DxfSetAttribute and their readers).
#include "platform/colorref.h"

struct CULGEO;

namespace shapemath_internal {

// Mapping and drawing state (sm_state.cpp).
int& markingFlag();     // 0 or 1: gs_line marks the start point of a segment
double& drawingScale(); // pixels per millimetre, kept within 0.01 .. 3999
int& originX();         // pixel x of the world point (0, 0)
int& originY();         // pixel y of the world point (0, 0)

// The current attributes that new lines, arcs and circles receive
// (sm_records.cpp). Written only by gs_DxfSetAttribute.
struct CurrentAttributes {
    double z1 = 0.0; // first height
    double z2 = 0.0; // second height
    int layer = 2;
    int ltype = 0;
    int lwidth = 0;
    COLORREF color = makeRgb(255, 255, 255);
};
CurrentAttributes& currentAttributes();

// Reverses the geometry part of a figure: lines and spline points (101,
// 105) exchange their ends, arcs and circles (122, 123) exchange sa and ea
// and negate r; other kinds stay. Returns 1 (sm_records.cpp).
int gs_CulGeoReverse(CULGEO* g);

} // namespace shapemath_internal
