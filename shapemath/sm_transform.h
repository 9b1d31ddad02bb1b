#pragma once
// Move, rotate and mirror of the figure table, in place or with copies
// appended behind the count, and the extents of a drawing.
//
// copies 0 transforms the chosen figures themselves; otherwise copies are
// appended (full copies with the three flag words cleared, displayed 1,
// selected 0, masked 0) while the table has room. Each function returns
// the new figure count, which the caller stores.
#include "figure_record/figure_record.h"
#include "shapemath/export.h"

// Shift by (dx, dy); pass k of the copies is shifted k times. mode 0: the
// selected figures; 1: the same, and the last pass's copies become the
// selection; any other value: every figure 1..n.
SM_API int gs_MoveTranseDxf(ZUKEI* figs, int* displayed, int* selected, int* masked, int n,
                            int copies, double dx, double dy, int mode);
// Rotation of the selected figures about (cx, cy); pass k of the copies is
// turned by k * ang and the last pass's copies become the selection.
SM_API int gs_MoveRotatDxf(ZUKEI* figs, int* displayed, int* selected, int* masked, int n,
                           int copies, double cx, double cy, double ang);
// Mirror of the selected figures in the line through (lx, ly) at angle
// ang; any non-zero copies appends one mirrored copy of each, and exactly
// one makes the copies the selection. The last argument is not read.
SM_API int gs_MoveMirrorDxf(ZUKEI* figs, int* displayed, int* selected, int* masked, int n,
                            int copies, double lx, double ly, double ang, int unused);
// The same, but own texts (386) also mirror their second point.
SM_API int gs_MoveMirrorDxfB(ZUKEI* figs, int* displayed, int* selected, int* masked, int n,
                             int copies, double lx, double ly, double ang, int unused);
// Mirrors one record in place. Returns 1.
SM_API int gs_MoveMirrorDxfGeo(ZUKEI* fig, double lx, double ly, double ang);
// The mirror image of P in the line through (lx, ly) at angle ang.
// Returns 1.
SM_API int gs_MoveMirrorPoint(double lx, double ly, double ang, double px, double py, double* qx,
                              double* qy);
// Extents of the figures whose skip flag is not 1, never smaller than the
// box from -299 to 299. Returns 1.
SM_API int gs_DxfMaxMin(const ZUKEI* figs, const int* skip, int n, double* minx, double* miny,
                        double* maxx, double* maxy);
