#pragma once
// Library state and small utilities: the drawing scale and screen origin
// with the world/pixel mapping, the marking switch, angle folding and
// range tests, arc lengths, point helpers and distances, and the flag
// words kept as 8-character texts of "0" and "1".
//
// World coordinates are millimetres with y growing upwards; pixels are
// those of the drawing surface with y growing downwards. Angles are
// degrees counter-clockwise from +x. Flag bits are numbered from 1 at the
// least significant bit, and only bits 1 to 8 take part.
#include <string>

#include "figure_record/figure_record.h"
#include "shapemath/export.h"

// --- mapping and state -----------------------------------------------------

// The drawing scale (pixels per millimetre) is always kept within these.
constexpr double SmScaleMin = 0.01;
constexpr double SmScaleMax = 3999.0;

// scale := scale * factor, then clamped.
SM_API void gs_Setgscale(double factor);
// scale := the value, then clamped.
SM_API void gs_SetMDIgScale(double scale);
SM_API double gs_Getgscale();
// Sets the pixel position of the world point (0, 0); returns ox.
SM_API int gs_Setgpram(int ox, int oy);
SM_API void gs_Getgpram(int* ox, int* oy);
// World to pixel: the scaled value is truncated towards zero, not rounded.
SM_API int gs_Getmposx(double x);
SM_API int gs_Getmposy(double y);
// Pixel to world, without rounding.
SM_API double gs_Absx(int px);
SM_API double gs_Absy(int py);
// Switches the start-point mark of gs_line on (non-zero) or off.
SM_API void gs_SetMarkingFlg(int on);

// --- angles and arcs -------------------------------------------------------

// Folds once into -180..180: below -180 gains 360, else above 180 loses 360.
SM_API double gs_SetAng(double a);
// Three single steps in place: +360 when negative, then -360 when above
// 360, then +360 when below -360. Returns 1.
SM_API int gs_ChkArcAngle(double* a);
// Each angle above 180 loses 360; then ea gains 360 when sa > ea. Returns 1.
SM_API int gs_ChkArcSEAngle(double* sa, double* ea);
// Repairs the angle pair of an arc record (kind 122) whose sweep ran past a
// full turn; other kinds are left alone. Returns 1.
SM_API int gs_ChkArcSeAngle(ZUKEI* fig);
// 1 when a lies on the counter-clockwise arc sa..ea, bounds included.
SM_API int dm_ChkAngleAngle(double sa, double ea, double a);
// True when a lies strictly inside the counter-clockwise arc sa..ea.
SM_API bool gs_ArcAngleRengeChk(double sa, double ea, double a);
// Length of the arc; a negative radius is the clockwise arc sa..ea.
SM_API double gs_getArcLength(double r, double sa, double ea);
// Half-angle (degrees) of the chord that deviates w from a circle of radius
// |r|: acos((|r| - w) / |r|). Not a number when w >= 2|r|.
SM_API double gs_geo_GetArcAngle(double r, double w);

// --- points and distances --------------------------------------------------

// -1 for negative values, +1 otherwise (zero and -0.0 included).
SM_API double gs_sgn(double v);
// Moves the point d to the right of the direction ang (left when d < 0);
// a coordinate that ends below 3e-5 in magnitude becomes 0. Returns 0.
SM_API int gs_posOffSet(double* x, double* y, double ang, double d);
SM_API int gs_pSwapxy(double* a, double* b);
SM_API int gs_pSwap(double* x1, double* y1, double* x2, double* y2);
// Direction of p1->p2 in degrees, as gs_cul_p2a gives it.
SM_API double gs_GetAngle(double x1, double y1, double x2, double y2);
// Distance in single precision: differences, squares, sum and root are each
// rounded to float. Tolerance tests throughout the program rely on this.
SM_API float gs_Getlength(double x1, double y1, double x2, double y2);
SM_API float gs_GetlengthCP(int x1, int y1, int x2, int y2);
// Distance (>= 0) of (px, py) from the line through (x, y) at angle ang.
SM_API double gs_DimLength(double x, double y, double ang, double px, double py);
// The point at distance d from p1 towards p2 (away from p2 when d < 0).
// Returns 1.
SM_API int gs_ExpoundLine(double x1, double y1, double x2, double y2, double d, double* x,
                          double* y);
// Start and end point: lines and spline points (101, 104, 105) directly,
// arcs and circles (122, 123) on their circle at sa and ea. Other kinds
// leave the outputs unwritten.
SM_API void gs_GetPosSpEpGeo(const ZUKEI* fig, double* sx, double* sy, double* ex, double* ey);
// Start point of a line, arc or circle; (0, 0) for other kinds. Returns 1.
SM_API int gs_OffsetShowSpoint(const ZUKEI* fig, double* x, double* y);

// --- flag words and texts --------------------------------------------------

// The flag string of the low 8 bits, bit 8 first: 5 gives "00000101".
SM_API void gs_BitToStr(int word, std::string* out);
// Reads up to eight characters as binary digits, weights 128 down to 1; only
// "1" counts, missing positions count 0 ("101" reads 160).
SM_API int gs_BitToVal(std::string s);
// True when bit n (1..8) is set; n <= 0 gives false, n > 8 tests bit 8.
SM_API bool gs_BitChkNo(int word, int n);
// The word with bit n (1..8) set (on != 0) or cleared; only bits 1 to 8
// survive.
SM_API int gs_BitSetNo(int word, int n, int on);
// Copies at most 1022 bytes of the text and a terminating zero into the
// caller's buffer (which holds 1024 bytes); a cut never splits a UTF-8
// character.
SM_API void gs_StrToChar(char* dst, std::string src);
// Shows "test   DLL      n": a check that the library is reachable.
SM_API void gs_func(int n);
