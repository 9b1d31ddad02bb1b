#pragma once
// Internal: the library's process-wide state, shared by its own source
// files. Not exported; the program reaches this state only through the
// exported accessors (gs_Setgscale, gs_Setgpram, gs_SetMarkingFlg,
// gs_DxfSetAttribute and their readers).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/colorref.h"

struct CULGEO;

namespace shapemath_internal {

// Mapping and drawing state, defined in sm_state.cpp. Read inline: the
// drawing functions take it for every figure they draw. Hidden, as the
// library's own, so that a read goes to it straight.
#pragma GCC visibility push(hidden)
extern int g_marking;   // 0 or 1: gs_line marks the start point of a segment
extern double g_scale;  // pixels per millimetre, kept within 0.01 .. 3999
extern int g_originX;   // pixel x of the world point (0, 0)
extern int g_originY;   // pixel y of the world point (0, 0)
#pragma GCC visibility pop

inline int& markingFlag() { return g_marking; }
inline double& drawingScale() { return g_scale; }
inline int& originX() { return g_originX; }
inline int& originY() { return g_originY; }

// The world-to-pixel mapping of gs_Getmposx and gs_Getmposy. A drawing
// function that maps many points takes it once: a call out to the
// exported functions for every point costs more than the mapping.
struct PixelMapping {
    double scale;
    int originX;
    int originY;

    // The scaled value is truncated towards zero, not rounded.
    int x(double wx) const { return toPixel(truncate(scale * wx) + originX); }
    int y(double wy) const { return toPixel(originY - truncate(scale * wy)); }

    // Truncates towards zero. A point so far off that its pixel leaves the
    // int range (or is not a number) saturates instead of overflowing.
    static std::int64_t truncate(double v)
    {
        constexpr double kLimit = 2147483647.0;
        if (std::fabs(v) <= kLimit)  // false for not a number
            return static_cast<std::int64_t>(v);
        if (std::isnan(v))
            return 0;
        return static_cast<std::int64_t>(v > 0 ? kLimit : -kLimit);
    }
    static int toPixel(std::int64_t v)
    {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
};
// The current scale and origin.
inline PixelMapping pixelMapping() { return {g_scale, g_originX, g_originY}; }

// The pixel a mark is drawn about. A mark reaches a few pixels beyond it,
// so a point far off every surface (a saturated pixel) is held where those
// sums stay well inside the int range.
inline int markPixel(int v) { return std::clamp(v, -(1 << 29), 1 << 29); }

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
