#pragma once
// The end-point judge and setter of lines and arcs in the figure table:
// whether a point lies on a figure's carrier, how much of it would remain,
// and moving an end there. The post-offset repairs (GeoOptimize, which
// offers them as its own) and the editing tools share them.
#include "figure_record/figure_record.h"

struct FigureEndPoints {
    // Mode 1 judges (x, y) as a new start of fig, 2 as a new end, giving in
    // remaining the length that would remain (to the end, from the start);
    // -1 sets the start there, -2 the end. A line judges by the distance
    // from its infinite line (below 0.1), an arc by the distance from its
    // circle (within 0.1; an arc's angles are first brought into 0..360 in
    // the record). Returns 1 when judged on, or after a set; 0 for any
    // kind but lines and arcs. The tolerance is not read.
    static int SetFigureEndPoint(ZUKEI* fig, double x, double y, int mode, double tolerance,
                                 double* remaining);
    // 1 when (x, y) lies on fig strictly between its ends, with the
    // figure's length and the lengths from the point to the end and from
    // the start to the point.
    static int IsPointWithinFigure(const ZUKEI* fig, double x, double y, double* length,
                                   double* toEnd, double* fromStart);
};
