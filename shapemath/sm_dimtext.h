#pragma once
// Dimension texts: the value formatter, the text drawer with its balloon
// outline and font-size rule, the text extent of the last drawn text, the
// angle folding of texts, the arc finder of angle dimensions, the small
// geometric decisions of the dimension painters, and the number trimmer
// of the NC option pages.
#include <functional>
#include <string>

#include "platform/colorref.h"
#include "platform/drawcontext.h"
#include "shapemath/export.h"

// Measures a text in the font selected in the context; returns its width
// and height in pixels. The default asks the context itself.
using DimTextMeasurer = std::function<platform::Point(const platform::DrawContext&, const std::string&)>;

// Replaces the measurer used by dm_Text; an empty one restores the default.
// Returns the measurer that was in place.
SM_API DimTextMeasurer dm_SetTextMeasurer(DimTextMeasurer measurer);

// Value kinds: -1 signed value, 0 whole number, 1 length, 2 value with the
// second precision, 3 radius ("R"), 4 diameter ("φ"). Writes the value
// text into out (UTF-8); returns 0.
SM_API int dm_SetStr(double v, int kind, int prec1, int prec2, std::string* out);

// Writes text at the pixel point (px, py) in a font of the given height
// (scaled by scale) turned by esc tenths of a degree; the dimension kind
// decides the placement. Returns 1 when drawn, 0 when the font would be
// too small.
SM_API int dm_Text(platform::DrawContext* dc, std::string text, int px, int py, int size, int esc,
                   COLORREF textColour, COLORREF backColour, std::string face, double scale,
                   int kind);
// For kind 52 the rounded outline around the last measured text; returns 0.
SM_API int dm_TextModifier(platform::DrawContext* dc, int px, int py, int kind, double margin);

// Font height in pixels of a text height at a scale; -1 when too small.
SM_API int dm_getTextFontSize(int size, double scale);

// The extent (pixels) of the last text measured by dm_Text.
SM_API void dm_SetTextSize(int w, int h);
SM_API int dm_TextSize_x();
SM_API int dm_TextSize_y();

// Folds a text angle towards -90..90 (one step each way).
SM_API double dm_SetTextAngle(double a);

// 1 when v lies strictly between b and d, or else when a equals c; else 0.
SM_API int dm_DimChk(int a, int b, int c, int d, int unused, int v);

// Start and end angle of an angle dimension's arc about the vertex
// (cx, cy) for the clicked pixel; (ax, ay)-(bx, by) and (cx2, cy2)-(dx, dy)
// are the two lines. Returns 1.
SM_API int dm_AngleSetAng(double cx, double cy, double x1, double y1, double x2, double y2,
                          int px, int py, double* sa, double* ea, double ax, double ay,
                          double bx, double by, double cx2, double cy2, double dx, double dy);

// Distance from (x, y) to the first of the two candidate points that lies
// in direction a and nearer than len; 0.0 when neither does.
SM_API double dm_chkReadline81(int unused, double x, double y, double len, double a, double x1,
                               double y1, double x2, double y2);

// 1 when the clicked pixel is not farther from (x2, y2) than from (x1, y1).
SM_API int gs_DimBaseLineChk(double x1, double y1, double x2, double y2, int px, int py);

// Rewrites a number text for NC output: mode 100 and 1000 scale it to a
// whole number, mode 0 and 1 trim trailing zeros. Returns 0.
SM_API int ncw_SetStr(std::string* text, int mode);
