// Picking among a full figure table: the nearest-figure search the view
// runs on every click, over 189,989 lines, arcs and circles.
#include <benchmark/benchmark.h>

#include <vector>

#include "shapemath/shapemath.h"

namespace {

// Times two passes over one synthetic figure table: a nearest-figure search around a slowly moving
// point, and a test of each figure against a fixed window. Both benchmarks build the table before
// their timed loop, so only the scan is measured. Figures occupy slots 1 to FigureCount, which
// leaves index 0 free to mean that nothing was found.
constexpr int FigureCount = FigureTable::AppendLimit + 1;

// Lays the figures on a grid of pitch 2, 500 to a row, cycling through the three kinds by i % 3.
// For example, i = 501 gives x = 2, y = 2 and a line to (3.5, 2.5).
std::vector<ZUKEI> makeTable()
{
    std::vector<ZUKEI> figs(FigureTable::Capacity);
    for (int i = 1; i <= FigureCount; ++i) {
        ZUKEI& z = figs[i];
        const double x = (i % 500) * 2.0;
        const double y = (i / 500) * 2.0;
        switch (i % 3) {
        case 0:
            z.type = FigureKind::Line;
            z.sx = x;
            z.sy = y;
            z.ex = x + 1.5;
            z.ey = y + 0.5;
            break;
        case 1:
            z.type = FigureKind::Arc;
            z.sx = x;
            z.sy = y;
            z.r = 0.8;
            z.sa = 30;
            z.ea = 200;
            break;
        default:
            z.type = FigureKind::Circle;
            z.sx = x;
            z.sy = y;
            z.r = 0.6;
            z.sa = 0;
            z.ea = 360;
            break;
        }
    }
    return figs;
}

// The nearest and second-nearest figure to (px, py) within tol.
int nearestFigure(const std::vector<ZUKEI>& figs, double px, double py, double tol)
{
    int nearest = 0;
    int second = 0;
    double best = tol;
    double next = tol;
    for (int i = 1; i <= FigureCount; ++i) {
        const ZUKEI& z = figs[i];
        double d = 0.0;
        if (z.type == FigureKind::Line)
            d = gs_mselectLine(z.sx, z.sy, z.ex, z.ey, px, py);
        else if (z.type == FigureKind::Arc)
            d = gs_mselectArc(z.sx, z.sy, z.r, z.sa, z.ea, px, py);
        else if (z.type == FigureKind::Circle)
            d = gs_mselectCircle(z.sx, z.sy, z.r, px, py);
        else
            continue;
        // Keeps best <= next <= tol. With tol 0.4 and distances 0.3, 0.1, 0.2, the 0.3 is first
        // nearest, then moves to second when 0.1 arrives, and 0.2 finally replaces it there.
        if (d < best) {
            second = nearest;
            next = best;
            nearest = i;
            best = d;
        } else if (d < next) {
            second = i;
            next = d;
        }
    }
    // The sum makes the result depend on both indices, so neither can be optimised away; it
    // doesn't identify a figure.
    return nearest + second;
}

void BM_NearestFigure(benchmark::State& state)
{
    gs_SetMDIgScale(10.0);
    const std::vector<ZUKEI> figs = makeTable();
    double px = 100.3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nearestFigure(figs, px, 300.7, 0.4));
        // Shifts the point so that successive searches don't repeat the same input.
        px += 0.01;
    }
    state.SetItemsProcessed(state.iterations() * FigureCount);
}
BENCHMARK(BM_NearestFigure)->Unit(benchmark::kMillisecond);

void BM_WindowSelection(benchmark::State& state)
{
    const std::vector<ZUKEI> figs = makeTable();
    for (auto _ : state) {
        int caught = 0;
        for (int i = 1; i <= FigureCount; ++i) {
            const ZUKEI& z = figs[i];
            if (z.type == FigureKind::Line)
                caught += gs_aria_srchLine(z.sx, z.sy, z.ex, z.ey, 100, 100, 400, 300);
            else if (z.type == FigureKind::Arc)
                caught += gs_aria_srchArc(z.sx, z.sy, z.r, z.sa, z.ea, 100, 100, 400, 300);
            else
                caught += gs_aria_srchCircle(z.sx, z.sy, z.r, 100, 100, 400, 300);
        }
        benchmark::DoNotOptimize(caught);
    }
    state.SetItemsProcessed(state.iterations() * FigureCount);
}
BENCHMARK(BM_WindowSelection)->Unit(benchmark::kMillisecond);

} // namespace
