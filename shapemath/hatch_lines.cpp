// Hatch lines: one or two families of parallel lines over the area bounded
// by the selected figures.
#include "shapemath/shapemath.h"

using namespace sm_hatch_detail;

namespace {

// Sweeps of one phase from the base line. A phase with a shift makes
// sweeps until three of them in all have found nothing; a phase without
// one makes a single sweep.
void runPhase(platform::DrawContext* dc, const ZUKEI* figs, const int* sel, int count, ZUKEI* seed,
              SweepLine line, double angle, double shift, Appender& out)
{
    const auto once = [&]() {
        std::vector<Crossing> points = sweepCrossings(dc, figs, sel, count, seed, line);
        if (points.size() < 2)
            return false;
        appendPairs(points, angle, false, seed, out);
        return true;
    };
    if (shift == 0.0) {
        once();
        return;
    }
    int empty = 0;
    while (empty < 3 && !out.full() && shiftLine(line, angle, shift)) {
        if (!once())
            ++empty;
    }
}

} // namespace

SM_API int gs_HatchSetAttribute(ZUKEI* seed, int px, int py, double angle, int layer, int ltype,
                                int width, double height, int colour)
{
    seed->type = FigureKind::Line;
    seed->sx = gs_Absx(px);
    seed->sy = gs_Absy(py);
    double ex = seed->sx + 100.0;
    double ey = seed->sy;
    gs_cul_Rotation(&ex, &ey, seed->sx, seed->sy, angle);
    seed->ex = ex;
    seed->ey = ey;
    seed->sz = height;
    seed->ltype = ltype;
    seed->lwidth = width;
    seed->layer = layer;
    seed->color = static_cast<COLORREF>(colour);
    return 1;
}

SM_API int gs_HatchCreateMain(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel,
                              int* mask, int count, double* /*points*/, ZUKEI* seed, int pattern,
                              double angle, double pitch1, double pitch2)
{
    SweepLine base{seed->sx, seed->sy, seed->ex, seed->ey};
    double direction = angle;
    const bool crossed = pattern >= 5 && pattern <= 7;
    const bool doubled = pattern == 8 || pattern == 9;
    if (pattern == 7)
        seed->ltype = LineType::Dashed;

    Appender out(figs, disp, sel, mask, count);
    const double shifts[3] = {0.0, pitch1, -pitch1};
    const int phases = pattern < 5 ? 3 : 6;
    for (int phase = 0; phase < phases && !out.full(); ++phase) {
        if (phase == 3) {
            if (crossed) {
                gs_cul_Rotation(&base.x2, &base.y2, base.x1, base.y1, 90.0);
                direction = angle + 90.0;
            } else if (doubled) {
                shiftLine(base, angle, pitch2);
            }
        }
        runPhase(dc, figs, sel, count, seed, base, direction, shifts[phase % 3], out);
    }
    return out.added();
}
