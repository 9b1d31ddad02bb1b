// Extents of a drawing for the whole-drawing display.
#include <algorithm>

#include "shapemath/shapemath.h"

namespace {

// The extents never show less than this box about the origin.
constexpr double MinimumHalfSize = 299.0;
// Arcs and circles larger than this radius do not widen the extents.
constexpr double LargestRadius = 10000.0;

struct Box {
    double minx = -MinimumHalfSize;
    double miny = -MinimumHalfSize;
    double maxx = MinimumHalfSize;
    double maxy = MinimumHalfSize;

    void add(double x, double y)
    {
        minx = std::min(minx, x);
        miny = std::min(miny, y);
        maxx = std::max(maxx, x);
        maxy = std::max(maxy, y);
    }
};

} // namespace

// Only end points count: an arc's bulge and a circle beyond its 0° point
// are not looked at, which is enough to frame a drawing.
SM_API int gs_DxfMaxMin(const ZUKEI* figs, const int* skip, int n, double* minx, double* miny,
                        double* maxx, double* maxy)
{
    Box box;
    for (int i = 1; i <= n; ++i) {
        if (skip[i] == 1)
            continue;
        const ZUKEI& z = figs[i];
        switch (z.type) {
        case FigureKind::Line:
            box.add(z.sx, z.sy);
            box.add(z.ex, z.ey);
            break;
        case FigureKind::SplinePoint:
        case FigureKind::Text:
            box.add(z.sx, z.sy);
            break;
        case FigureKind::Arc:
        case FigureKind::Circle:
            if (z.r <= LargestRadius) {
                double sx = 0.0;
                double sy = 0.0;
                double ex = 0.0;
                double ey = 0.0;
                gs_ArcEdgePoint(z.sx, z.sy, z.r, z.sa, z.ea, &sx, &sy, &ex, &ey);
                box.add(sx, sy);
                box.add(ex, ey);
            }
            break;
        default:
            break;
        }
    }
    *minx = box.minx;
    *miny = box.miny;
    *maxx = box.maxx;
    *maxy = box.maxy;
    return 1;
}
