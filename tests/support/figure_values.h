#pragma once
// Figures as values, for tests that build outlines and tool-centre chains
// without a drawing: a line from its ends, an arc anticlockwise from sa to
// ea degrees.
#include "figure_record/figure_record.h"
#include "shapemath/shapemath.h"

namespace figure {

inline ZUKEI line(double x1, double y1, double x2, double y2)
{
    ZUKEI z{};
    gs_SetDxfLine_line(&z, x1, y1, x2, y2);
    return z;
}

inline ZUKEI arc(double cx, double cy, double r, double sa, double ea)
{
    ZUKEI z{};
    gs_SetDxfLine_arc(&z, cx, cy, r, sa, ea);
    return z;
}

} // namespace figure
