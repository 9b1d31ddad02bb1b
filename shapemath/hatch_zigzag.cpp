// Zigzag lines: one family over the area, each line running the other way
// from the one before, ready to be joined into one path.
#include "shapemath/shapemath.h"

using namespace sm_hatch_detail;

SM_API int gs_ZigLineCreateMain(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel,
                                int* mask, int count, double* /*points*/, ZUKEI* seed,
                                int /*pattern*/, double angle, double pitch, double /*unused*/,
                                double* x, double* y)
{
    SweepLine line{seed->sx, seed->sy, seed->ex, seed->ey};
    Appender out(figs, disp, sel, mask, count);

    // First across the area to one side, only looking: the working line
    // then stands beyond the area's edge.
    int empty = 0;
    int outward = 0;
    while (empty < 3 && shiftLine(line, angle, pitch)) {
        ++outward;
        if (sweepCrossings(dc, figs, sel, count, seed, line).size() < 2)
            ++empty;
    }

    // Then back across the whole area, making the lines; every sweep that
    // makes lines turns the direction. The fill runs to the far side: an
    // empty sweep inside the area (a gap in the boundary) does not end it,
    // only three in a row do, counted once the area has been entered, or,
    // when it never is, once the line has come back past the seed.
    empty = 0;
    int toComeBack = outward;
    bool entered = false;
    int direction = 1;
    while (empty < 3 && !out.full() && shiftLine(line, angle, -pitch)) {
        std::vector<Crossing> points = sweepCrossings(dc, figs, sel, count, seed, line);
        if (points.size() < 2) {
            if (entered || --toComeBack < 0)
                ++empty;
            continue;
        }
        entered = true;
        empty = 0;
        direction = -direction;
        appendPairs(points, angle, direction == 1, seed, out);
    }
    *x = line.x1;
    *y = line.y1;
    return out.added();
}
