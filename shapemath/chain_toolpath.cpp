// The tool circle animated along one figure of a path.
#include <cmath>
#include <numbers>

#include "platform/timing.h"
#include "shapemath/shapemath.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// A full circle's length is reckoned with 3.14 rather than pi, which keeps
// the number of tool circles of existing paths unchanged.
constexpr double kRoughPi = 3.14;

void toolCircle(platform::DrawContext* dc, double x, double y, double radius, int pauseMs)
{
    gs_circle(dc, x, y, radius);
    platform::pauseMs(pauseMs);
}

} // namespace

// Draws one tool circle per step from the figure's start point, pausing after each. Lines, arcs
// and circles are drawn; other kinds draw nothing, and every path returns 1.
SM_API int gs_CLPathShow(platform::DrawContext* dc, const ZUKEI* fig, double step,
                         double toolRadius, int pauseMs)
{
    // Written as a negation so that a NaN step is refused along with zero and negative ones,
    // before anything is divided by it.
    if (!(step > 0.0))
        return 1;

    if (fig->type == FigureKind::Line) {
        const double length = gs_Getlength(fig->sx, fig->sy, fig->ex, fig->ey);
        // The extra one counts the circle at the start point: length 10 with step 3 gives four, at
        // 0, 3, 6 and 9.
        const int n = static_cast<int>(std::floor(length / step)) + 1;
        for (int k = 0; k < n; ++k) {
            double x = fig->sx;
            double y = fig->sy;
            gs_ExpoundLine(fig->sx, fig->sy, fig->ex, fig->ey, k * step, &x, &y);
            toolCircle(dc, x, y, toolRadius, pauseMs);
        }
        return 1;
    }
    if (fig->type != FigureKind::Arc && fig->type != FigureKind::Circle)
        return 1;

    const double length = fig->type == FigureKind::Arc
                              ? gs_getArcLength(fig->r, fig->sa, fig->ea)
                              : 2.0 * kRoughPi * std::fabs(fig->r);
    // No extra circle here: the sweep is split into n equal parts and the end angle gets none.
    // Length 10, step 3 and a sweep from 0 to 90 give circles at 0, 30 and 60 degrees. A figure
    // shorter than the step gives n = 0, so the loop with its division never runs.
    const int n = static_cast<int>(std::floor(length / step));
    double sa = fig->sa;
    double ea = fig->ea;
    // The sign of the radius sets the direction: positive runs up from sa to ea, negative runs
    // down. From 350 to 10 with a positive radius, ea becomes 370, a sweep of 20 degrees.
    if (fig->r >= 0.0) {
        if (ea < sa)
            ea += 360.0;
    } else if (sa < ea) {
        sa += 360.0;
    }
    const double radius = std::fabs(fig->r);
    for (int k = 0; k < n; ++k) {
        const double a = (sa + k * (ea - sa) / n) * kDeg;
        toolCircle(dc, fig->sx + radius * std::cos(a), fig->sy + radius * std::sin(a), toolRadius,
                   pauseMs);
    }
    return 1;
}
