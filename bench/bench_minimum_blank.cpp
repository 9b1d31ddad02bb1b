// The minimum blank search over a selected outline of 1,000 figures
// (lines and arcs of a wavy closed contour), at 36 angles as the dialog
// steps them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "edit/MinimumBlank.h"
#include "shapemath/shapemath.h"

namespace {

struct Outline {
    std::vector<ZUKEI> figs;
    std::vector<int> displayed, selected, masked;
    int count = 0;
};

// n figures round an ellipse, every other one an arc of a small circle.
Outline outline(int n)
{
    Outline o;
    o.figs.resize(n + 16);
    o.displayed.assign(n + 16, 1);
    o.selected.assign(n + 16, 1);
    o.masked.assign(n + 16, 0);
    for (int k = 0; k < n; ++k) {
        const double a1 = 2 * std::numbers::pi * k / n;
        const double a2 = 2 * std::numbers::pi * (k + 1) / n;
        ZUKEI& z = o.figs[k + 1];
        if (k % 2 == 0) {
            gs_SetDxfLine_line(&z, 300 * std::cos(a1), 120 * std::sin(a1), 300 * std::cos(a2),
                               120 * std::sin(a2));
        } else {
            const double cx = 300 * std::cos((a1 + a2) / 2);
            const double cy = 120 * std::sin((a1 + a2) / 2);
            gs_SetDxfLine_arc(&z, cx, cy, 0.5, 0.0, 180.0);
        }
    }
    o.count = n;
    return o;
}

void BM_MinimumBlankSearch(benchmark::State& state)
{
    Outline o = outline(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double best = 1e300;
        for (int i = 0; i < 36; ++i) {
            CLayoutBox box(nullptr, o.figs.data(), o.displayed.data(), o.selected.data(),
                           o.masked.data(), o.count, static_cast<int>(o.figs.size()), i * 5.0, 3.0, 0);
            box.Compute();
            best = std::min(best, box.Area());
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_MinimumBlankSearch)->Arg(1000);

} // namespace
