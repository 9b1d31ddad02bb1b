// Derived centre drills and chamfers of n drilled holes: a drill at every
// point of a 12.5 mm grid, a second, larger drill at every fifth place and
// a tap at every seventh, so that places are shared. The reference is the
// search that compares every hole with every other (as the passes did
// before the neighbour grid); it runs up to 20,000 holes only.
#include <benchmark/benchmark.h>

#include <vector>

#include "classnc/DerivedElements.h"
#include "shapemath/sm_state.h"
#include "side_by_side.h"

namespace {

std::vector<ZUKEI> holes(int n)
{
    // Room for the derived elements behind the holes.
    std::vector<ZUKEI> figures(static_cast<std::size_t>(3 * n + 1));
    for (int i = 1; i <= n; ++i) {
        const int place = (i * 5) / 7;
        ZUKEI& z = figures[static_cast<std::size_t>(i)];
        z.type = i % 7 == 0 ? 1015 : 1012;
        z.r = z.ey = i % 5 == 0 ? 8.6 : 5.1;
        z.ltype = z.type - 1010;
        z.sz = 20.0;
        z.sx = (place % 300) * 12.5;
        z.sy = (place / 300) * 12.5;
        z.layer = 101;
    }
    return figures;
}

constexpr double Options[10] = {0, 0, 0, 0, 0, 0, 10.0, 25.0, 12.0, 0};

// The reference passes: each hole against every element.
int referenceCentreDrills(ZUKEI* f, int count)
{
    int n = count;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int i = 1; i <= count; ++i) {
            const ZUKEI& e = f[i];
            if (e.type != 1012 || (pass == 1 && e.r > 6.0) || (pass == 2 && e.r < 6.0))
                continue;
            double nearest = 1000.0;
            for (int j = count + 1; j <= n; ++j)
                nearest = std::min<double>(nearest, gs_Getlength(e.sx, e.sy, f[j].sx, f[j].sy));
            if (nearest <= 0.01)
                continue;
            f[++n] = e;
            f[n].type = 1011;
        }
    }
    return n;
}

int referenceChamfers(ZUKEI* f, int count)
{
    int n = count;
    for (int i = 1; i <= count; ++i) {
        const ZUKEI& e = f[i];
        if (e.type != 1012)
            continue;
        bool due = true;
        double chamfer = e.r;
        for (int j = 1; j <= count && due; ++j) {
            const double d = gs_Getlength(e.sx, e.sy, f[j].sx, f[j].sy);
            if (d < 0.01 && f[j].r > e.r) {
                if (f[j].type == 1012)
                    due = false;
                else
                    chamfer = f[j].r;
            }
        }
        if (!due)
            continue;
        f[++n] = e;
        f[n].type = 1033;
        f[n].sz = chamfer / 2.0;
    }
    return n;
}

constexpr int ReferenceLimit = 20000;

void BM_CentreDrills(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<ZUKEI> figures = holes(n);
    const int last = static_cast<int>(figures.size()) - 1;
    SideBySide timing("all_pairs");
    int made = 0;
    for (auto _ : state) {
        timing.ours([&] {
            made = AddCenterDrillElements(nullptr, figures.data(), n, last, 40.0, 0, 3.0, 4.0, 3.0, 5.0,
                                          6.0, false);
        });
        if (n <= ReferenceLimit) {
            timing.reference(state, [&] {
                if (referenceCentreDrills(figures.data(), n) != made)
                    state.SkipWithError("the reference made another count");
            });
        }
    }
    timing.report(state);
    state.counters["made"] = made - n;
}

void BM_Chamfers(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<ZUKEI> figures = holes(n);
    const int last = static_cast<int>(figures.size()) - 1;
    SideBySide timing("all_pairs");
    int made = 0;
    for (auto _ : state) {
        timing.ours([&] { made = AddChamferElements(nullptr, figures.data(), n, last, 40.0, 0, Options); });
        if (n <= ReferenceLimit) {
            timing.reference(state, [&] {
                if (referenceChamfers(figures.data(), n) != made)
                    state.SkipWithError("the reference made another count");
            });
        }
    }
    timing.report(state);
    state.counters["made"] = made - n;
}

} // namespace

// A few iterations: the reference takes seconds at 20,000 holes.
BENCHMARK(BM_CentreDrills)->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chamfers)->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
