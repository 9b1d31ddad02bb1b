#pragma once
// Picking and window selection: distances from a point to lines, arcs and
// circles, end-point proximity, window tests, the points of a figure,
// intersections of two figures, and the select/mask operations on the
// figure table's flag arrays.
//
// Windows are given by two world corners in any order; the window tests
// order them first and count a point as inside only strictly inside.
#include "figure_record/figure_record.h"
#include "shapemath/export.h"
#include "shapemath/sm_records.h"

namespace platform {
class DrawContext;
}

// Distance of (px, py) from the line through the two points, or 50.0 when
// the point lies beyond either end by more than ten pixels.
SM_API double gs_mselectLine(double x1, double y1, double x2, double y2, double px, double py);
// | |P - C| - |r| | when the polar angle of P lies on the arc, else 50.0.
SM_API double gs_mselectArc(double cx, double cy, double r, double sa, double ea, double px,
                            double py);
// | |A - B| - |r| |; one of the two points is the centre.
SM_API double gs_mselectCircle(double ax, double ay, double r, double bx, double by);

// True when the two points lie closer than tol.
SM_API bool gs_PCheckLine(double ax, double ay, double bx, double by, double tol);
SM_API bool gs_mousePointCheckLine(double ax, double ay, double bx, double by, double tol);
// Q = (cx + r, cy) turned about the centre by ang; true (and Q written)
// when P lies closer than tol to Q.
SM_API bool gs_PCheckArc(double px, double py, double cx, double cy, double r, double ang,
                         double tol, double* qx, double* qy);
SM_API bool gs_mousePointCheckArc(double px, double py, double cx, double cy, double r,
                                  double ang, double tol, double* qx, double* qy);

// The point strictly inside x1 < x < x2, y1 < y < y2 (corners as given).
SM_API bool gs_aria_Pchk(double x, double y, double x1, double y1, double x2, double y2);
// Some point of the segment lies inside the window.
SM_API bool gs_aria_srchLine(double x1, double y1, double x2, double y2, double wx1, double wy1,
                             double wx2, double wy2);
// The arc's point at sa or at ea lies inside.
SM_API bool gs_aria_srchSpEp(double cx, double cy, double r, double sa, double ea, double wx1,
                             double wy1, double wx2, double wy2);
// One of n sample points of the arc (the end angle not sampled) lies inside.
SM_API bool gs_aria_srchArcSpEp(double cx, double cy, double r, double sa, double ea, int n,
                                double wx1, double wy1, double wx2, double wy2);
// The arc's rim runs through the window's inside within its sweep (a
// negative radius exchanges sa and ea).
SM_API bool gs_aria_srchArc(double cx, double cy, double r, double sa, double ea, double wx1,
                            double wy1, double wx2, double wy2);
// The circle's rim runs through the window's inside.
SM_API bool gs_aria_srchCircle(double cx, double cy, double r, double wx1, double wy1,
                               double wx2, double wy2);

// which: 1 start, 2 end; for arcs and circles also 3 the angle pair and
// 4 the centre; for dimensions 3 the text position. Returns 1.
SM_API int gs_getGeoEdgePoint(ZUKEI fig, double* x, double* y, int which);
SM_API int gs_getGeoEdgePoint2(ZUKEI fig, double* sx, double* sy, double* ex, double* ey);
// The end (which = 0) or the start of a chain element. Returns 1.
SM_API int gs_getGeoCheinPoint(ZUKEI fig, double* x, double* y, int which);
// Intersection of two lines given by point and angle, and its distance
// from (x2, y2). Returns 1.
SM_API int gs_GetReadPointLine(double x1, double y1, double a1, double x2, double y2, double a2,
                               double* ix, double* iy, double* d);
// The point of the circle in the direction of P. Returns 0.
SM_API int gs_GetReadPointArc(double cx, double cy, double r, double sa, double ea, double px,
                              double py, double* qx, double* qy);
// Intersection points of two figures: 1 when found, else 0. Two lines
// write their one point to both outputs.
SM_API int gs_mGetPoint(int unused, CULGEO a, CULGEO b, double* x1, double* y1, double* x2,
                        double* y2);
// The intersection of a and b nearest to the clicked pixel, marked on dc
// with a five-pixel circle: 1 when found, else 0.
SM_API int gs_mSelectPointget(platform::DrawContext* dc, ZUKEI a, ZUKEI b, int px, int py,
                              double* x, double* y);
// Diagnostic box with the kind and the first two values. Returns 0.
SM_API int gs_mMakeLine(int kind, ZUKEI a, ZUKEI b, double d1, double d2, double d3, double d4,
                        double d5, double d6, double d7, double d8, double d9);

// Flag arrays (1-based, n figures).
SM_API int gs_BoolFlgSet(int* flag, int v);
SM_API int gs_MaskOff(int* flags, int n);
SM_API int gs_gMaskOn(int* displayed, int* selected, int* masked, int n);
SM_API int gs_gMaskOff(int* displayed, int* selected, int* masked, int n);
SM_API int gs_gMaskSwap(int* displayed, int* selected, int* masked, int n);
// Selects every displayed, unmasked figure whose enabled attributes equal
// the reference's. Returns 0.
SM_API int gs_getSelectAttr(const ZUKEI* figs, const ZUKEI* ref, int n, int* selected, int* displayed,
                            int* masked, int useLayer, int useLtype, int useWidth,
                            int useColour);
