#pragma once
// Construction solver and candidate table: direction and length between
// points, intersections of lines and circles, perpendicular feet, circles
// through points, fillet arcs and tangent lines, plus rotation of a point,
// arc end points and the round-off bias of dimension texts.
//
// Lengths are millimetres, angles degrees counter-clockwise from +x.
// A line is a point, a direction angle and an offset that moves it to the
// right of its direction: (x + o*sin a, y - o*cos a). A circle is a centre,
// a radius and an offset. Solvers return 0 on success, else an error code;
// on failure their outputs are not to be used.
//
// The producers write their candidates into the library's candidate table
// of ten entries; the program clears it (gs_cul_ClearLine), calls one
// producer and copies the entries back with gs_OneSelectLine. Entry 0 is
// the caller's own, set through gs_SetCenter/SetStp/SetEndp.
#include <cstdint>

#include "shapemath/export.h"

// One entry of the candidate table. The field order is shared with the
// program, which keeps arrays of the same record.
struct CulCandidate {
    std::int32_t kind;  // 0 empty, 1 line (start to end), 2 arc
    double cx, cy;      // centre of an arc
    double sx, sy;      // start point
    double ex, ey;      // end point
    double r;           // radius of an arc
};

// Error codes of the solvers.
namespace CulError {
constexpr int Parallel = 1;            // two lines are parallel
constexpr int LineMissesCircle = 2;    // the line does not reach the circle
constexpr int PointInsideCircle = 4;   // no tangent from a point inside
constexpr int Collinear = 6;           // three points on one line
constexpr int CirclesApart = 18;       // circles lie apart
constexpr int CircleInside = 19;       // one circle lies inside the other
constexpr int PointOnLine = 31;        // point at the line's own point
constexpr int Concentric = 105;        // the circles share their centre
constexpr int NoCircleThrough = 106;   // no circle of the radius through both points
} // namespace CulError

// --- candidate table -------------------------------------------------------

constexpr int CulTableSize = 10;

SM_API int gs_SetCenter(double cx, double cy, double r);
SM_API int gs_SetStp(double x, double y);
SM_API int gs_SetEndp(double x, double y);
// Copies entry index (0..9) into *out; an index outside the table gives an
// empty entry.
SM_API void gs_OneSelectLine(CulCandidate* out, int index);
// Sets kind and r of entries 1..9 to 0; entry 0 and all other fields stay.
SM_API int gs_cul_ClearLine();
// True when the counter-clockwise sweep from the entry's start to its end,
// about its centre, is at most 180 degrees. The second argument is unused.
SM_API bool gs_cul_cornerChk(int index, double unused);

// --- elementary solvers ----------------------------------------------------

// Direction of p1->p2 in (-180, 180] and the distance; 0 for coincident
// points. Always 0.
SM_API int gs_cul_p2a(double x1, double y1, double x2, double y2, double* ang, double* len);
// Intersection of two lines; 0, or 1 when they are parallel.
SM_API int gs_cul_llp(double x1, double y1, double a1, double o1, double x2, double y2, double a2,
                      double o2, double* x, double* y);
// Foot of the perpendicular from (px, py) on the line; 0.
SM_API int gs_cul_plp(double x, double y, double a, double o, double px, double py, double* fx,
                      double* fy);
// Intersections of a line and a circle (the circle's offset is not used):
// point 1 has the larger x (the larger y on a vertical line); both are the
// foot when the line touches. 0, or 2 when the line misses.
SM_API int gs_cul_lcp(double x, double y, double a, double o, double cx, double cy, double r,
                      double o2, double* x1, double* y1, double* x2, double* y2);
// Intersections of two circles (offsets not used): point 1 has the larger
// x (the larger y when the centres are level). 0, or 18, 19, 105.
SM_API int gs_cul_ccp(double cx1, double cy1, double r1, double o1, double cx2, double cy2,
                      double r2, double o2, double* x1, double* y1, double* x2, double* y2);
// Circle through three points; 0, or 6 when they lie on one line (or the
// first two coincide).
SM_API int gs_cul_p3c(double x1, double y1, double x2, double y2, double x3, double y3,
                      double* cx, double* cy, double* r);
// The two centres of the circles of radius R through both points; 0, or
// 106 with the outputs untouched.
SM_API int gs_cul_p2c(double x1, double y1, double x2, double y2, double R, double* cx1,
                      double* cy1, double* cx2, double* cy2);
// Rotates the point in place about (cx, cy), counter-clockwise for a
// positive angle; an angle of exactly 0 leaves it untouched. Returns 0.
SM_API int gs_cul_Rotation(double* x, double* y, double cx, double cy, double ang);
// Points of the circle of radius |r| at the angles sa and ea. Returns 0.
SM_API int gs_ArcEdgePoint(double cx, double cy, double r, double sa, double ea, double* sx,
                           double* sy, double* ex, double* ey);
// Adds sign(value) * 4 * 10^-(n+1) for the precision n = 1..5 (or 10 ..
// 100000); any other precision leaves the value as it is.
SM_API void gs_RoundOffVal(double* value, int precision);
// The report point of the solvers' error codes; it shows and stores nothing.
SM_API void gs_cul_error(int code);

// --- candidate producers ---------------------------------------------------

// Fillet arcs of radius |R| between two lines, entries 1-4; 0, or -1 for
// parallel lines.
SM_API int gs_cul_llr4(double x1, double y1, double a1, double o1, double x2, double y2,
                       double a2, double o2, double R);
// Fillet arcs of radius |R| between two circles, entries 1-8 in pairs; 0.
SM_API int gs_cul_ccr8(double cx1, double cy1, double r1, double o1, double cx2, double cy2,
                       double r2, double o2, double R);
// Fillet arcs of radius R between a line and a circle, entries 1-8 in
// pairs; 0.
SM_API int gs_cul_lcr4(double x, double y, double a, double o, double cx, double cy, double r,
                       double o2, double R);
// Arcs of radius R through a point, tangent to a circle, entries 1-4; 0.
SM_API int gs_cul_pcr4(double cx, double cy, double r, double o, double px, double py, double R);
// Arcs of radius R through a point, tangent to a line, entries 1-4; 0, or
// 31 when the point lies at the line's given point.
SM_API int gs_cul_plr2(double x, double y, double a, double o, double px, double py, double R);
// Tangent lines from a point to a circle, entries 1-2 (start at the
// point); 0, or 4 when the point lies inside (table unchanged).
SM_API int gs_cul_pcl2(double cx, double cy, double r, double o, double px, double py);
// Common tangent lines of two circles, entries 1-4; 0, or 105.
SM_API int gs_cul_ccl4(double cx1, double cy1, double r1, double o1, double cx2, double cy2,
                       double r2, double o2);

#if defined(SHAPEMATH_BUILD)
// Inside the library only: the candidate table itself.
namespace sm_solver_detail {
extern CulCandidate CulTable[CulTableSize];
} // namespace sm_solver_detail
#endif
