// One sweep of the hatch and zigzag generators.
#include <algorithm>

#include "shapemath/shapemath.h"

namespace sm_hatch_detail {

bool shiftLine(SweepLine& line, double angle, double d)
{
    const SweepLine before = line;
    gs_posOffSet(&line.x1, &line.y1, angle, d);
    gs_posOffSet(&line.x2, &line.y2, angle, d);
    return line.x1 != before.x1 || line.y1 != before.y1 || line.x2 != before.x2 ||
           line.y2 != before.y2;
}

std::vector<Crossing> sweepCrossings(platform::DrawContext* dc, const ZUKEI* figs, const int* sel,
                                     int count, ZUKEI* seed, const SweepLine& line)
{
    seed->sx = line.x1;
    seed->sy = line.y1;
    seed->ex = line.x2;
    seed->ey = line.y2;
    return crossings(dc, figs, sel, count, line.x1, line.y1, line.x2, line.y2);
}

void appendPairs(std::vector<Crossing>& points, double angle, bool descending, ZUKEI* seed,
                 Appender& out)
{
    sortAlong(points, angle);
    if (descending)
        std::reverse(points.begin(), points.end());
    // A line leaves a span at the span's far end and meets the next at its
    // near end, so it keeps off an edge along the sweep.
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
        const Crossing& a = points[k];
        const Crossing& b = points[k + 1];
        if (descending)
            gs_SetDxfLine_line(seed, a.x, a.y, b.x2, b.y2);
        else
            gs_SetDxfLine_line(seed, a.x2, a.y2, b.x, b.y);
        if (!out.append(*seed))
            return;
    }
}

} // namespace sm_hatch_detail
