#pragma once
// NC lengths: the path length of one figure, the total length of a range
// of figures, and the centre of an arc given by its end points and a
// signed radius, as NC programs (the R word) and polyline bulges give it.
#include "figure_record/figure_record.h"
#include "shapemath/export.h"

// Length of a line (single-precision distance), an arc (gs_getArcLength)
// or a circle (2 pi |r|); 0 for every other kind.
SM_API double ncw_NcLength(const ZUKEI* fig);
// Sum of ncw_NcLength over the figures from..to that the mode admits:
// mode 0 every figure, mode 1 the selected and unmasked ones, any other
// mode none. The number counted is stored, as a double, in figs[0].ez,
// which holds no figure. from > to gives 0. disp is not read.
SM_API double ncw_NcAllLength(ZUKEI* figs, int* disp, int* sel, int* mask, int from, int to,
                              int mode);
// Centre of the arc of radius |r| from (x1, y1) to (x2, y2): for r >= 0
// the one with the smaller counter-clockwise sweep, for r < 0 the smaller
// clockwise one. When no circle of radius |r| passes both points, the
// midpoint of the two points is written. Returns 1.
SM_API int ncw_ChkArcLength(double x1, double y1, double x2, double y2, double r, double* cx,
                            double* cy);
// The same function under its second exported name.
SM_API int gs_NcConvArcChkLength(double x1, double y1, double x2, double y2, double r, double* cx,
                                 double* cy);
