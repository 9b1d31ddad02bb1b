#pragma once
// Corner figures of the rectangle command: relief arcs at the four
// corners or the two half circles of an oblong, and two centre lines. The
// rectangle's four lines run clockwise (its inside on the right of every
// side), which the command ensures with IsPointOnOffsetSide
// (view/ViewState.h).
#include "figure_record/figure_record.h"

class CqelcadDoc;

namespace platform {
class DrawContext;
}

// Appends the corner figures of kind (1 arcs centred on the corners, 2
// arcs along the long sides, 4 oblong) after figure n, the rectangle's
// fourth line, and draws them into dc. Returns the number appended; the
// caller adds it to the figure count. flags is not used.
int SetRectangleCorners(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                        int* masked, int n, double size, double overshoot, int flags, int kind);
// SetRectangleCorners after the last figure of doc's table (the
// rectangle's fourth line); the number appended, not yet counted.
int AppendRectangleCorners(platform::DrawContext* dc, CqelcadDoc& doc, int kind, double size,
                           double overshoot);
// The number of figures SetRectangleCorners appends for kind.
int RectangleCornerFigureCount(int kind);

// Each writes the geometry of one corner figure into out; false when the
// two sides share no corner (out is then unchanged).
bool CornerArcCentred(platform::DrawContext* dc, ZUKEI side, ZUKEI previous, ZUKEI* out,
                      double size, double overshoot);
bool CornerArcLongSide(platform::DrawContext* dc, ZUKEI side, ZUKEI previous, ZUKEI* out,
                       double size, double overshoot);
bool OblongEnd(platform::DrawContext* dc, ZUKEI side, ZUKEI previous, ZUKEI* out, double size,
               double overshoot);
// The centre line parallel to side through the rectangle's centre,
// reaching 2.0 beyond the rectangle.
bool RectangleCentreLine(platform::DrawContext* dc, ZUKEI side, ZUKEI next, ZUKEI* out);
