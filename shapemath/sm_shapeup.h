#pragma once
// Shape-up: a contour drawn as a long chain of short segments or spline
// points is replaced by few lines and arcs. The walk goes along the start
// points of the figures st..ed, merges runs of points on a straight line
// into one line and runs on a circle into one arc, and appends the new
// figures; the converted figures stay in the table.
#include "figure_record/figure_record.h"
#include "shapemath/export.h"

namespace platform {
class DrawContext;
}

// Converts st..ed (the selected block) with the tolerance (largest
// distance of a point from the fitted line or circle), the length limit (a
// longer segment stays a line of its own), the angle limit in degrees (a
// sharper turn is a corner) and the arc ratio (largest ratio of an arc's
// two half-chords). Shows "Shape Up Start st=%d  ed=%d" first. New
// figures go behind the count with the layer and height of the figure
// their run starts at, line type 0, width 2, white, flags 0, displayed and
// not selected, and are drawn in cyan; the contour's last run ends at the
// end point of figure ed. At the table's limit "  これ以上登録は出来ません"
// is shown once and the work stops. Returns the new figure count.
SM_API int gs_ShapeUpMain(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel, int count,
                          int st, int ed, double tolerance, double lengthLimit, double angleLimit,
                          double arcRatio);
