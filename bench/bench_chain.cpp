// Chains and hatching at the sizes the machining commands meet: joining
// and orienting 100,000 shuffled segments of one closed contour, and
// hatching the area inside a contour of 1,000 edges.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"

namespace {

// A regular polygon of n edges about the origin, edges 1..n in order.
std::vector<ZUKEI> polygon(int n, double radius)
{
    // Edges start at index 1, so slot 0 stays empty; the 2n + 16 entries behind them are zeroed
    // spare room. For n = 1000 the table has 3016 entries.
    std::vector<ZUKEI> figs(n + 2 * n + 16);
    for (int k = 0; k < n; ++k) {
        const double a1 = 2 * std::numbers::pi * k / n;
        // Taken from k + 1 so that an edge's end and the next edge's start come out of the same
        // expression and match exactly. Only the last edge, ending at 2 pi instead of 0, can miss
        // its neighbour by rounding.
        const double a2 = 2 * std::numbers::pi * (k + 1) / n;
        ZUKEI& z = figs[k + 1];
        z.type = FigureKind::Line;
        z.sx = radius * std::cos(a1);
        z.sy = radius * std::sin(a1);
        z.ex = radius * std::cos(a2);
        z.ey = radius * std::sin(a2);
    }
    return figs;
}

void BM_JoinShuffledSegments(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<ZUKEI> shuffled = polygon(n, 10000.0);
    // The fixed seed gives the same order and the same reversals in each run, so times can be
    // compared.
    std::mt19937 rng(1);
    std::shuffle(shuffled.begin() + 1, shuffled.begin() + n + 1, rng);
    for (int i = 1; i <= n; ++i) {
        if (rng() % 2 != 0)
            gs_DirectReverse(&shuffled[i]);
    }
    std::vector<int> disp(shuffled.size(), 1), sel(shuffled.size(), 1), mask(shuffled.size(), 0);

    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs the shuffled order again; a table already joined would time a
        // different job.
        std::vector<ZUKEI> figs = shuffled;
        state.ResumeTiming();
        // The edges are about 0.63 long (2 pi * 10000 / 100000), far above the 0.01 passed here.
        gs_JoinLine2(figs.data(), disp.data(), sel.data(), mask.data(), n, 1, n, 0.01);
        // Orienting repeats until a pass returns 0, with 11 passes at most, and all of them count
        // in the time.
        for (int pass = 0; pass < 11; ++pass) {
            if (gs_DirectLine2(figs.data(), disp.data(), sel.data(), mask.data(), n, 1, n, 0.01) ==
                0)
                break;
        }
        benchmark::DoNotOptimize(figs.data());
    }
}
BENCHMARK(BM_JoinShuffledSegments)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_HatchContour(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_chain";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because the library may call this function more than once and Qt allows one
    // application object at a time; it keeps a reference to argc, so that is static too. The
    // platform must be set before it is built.
    static QGuiApplication app(argc, argv);

    const int edges = static_cast<int>(state.range(0));
    // Radius 50 at pitch 1: about 100 sweeps, each crossing every edge.
    const std::vector<ZUKEI> contour = polygon(edges, 50.0);
    std::vector<int> disp(contour.size(), 0), sel(contour.size(), 0), mask(contour.size(), 0);
    // Only the edges are flagged; slot 0 and the spare entries stay 0.
    for (int i = 1; i <= edges; ++i)
        disp[i] = sel[i] = 1;
    QImage image(1600, 1200, QImage::Format_RGB32);
    platform::DrawContext dc(image);
    gs_SetMDIgScale(5.0);
    // The middle of the 1600 x 1200 picture, given to the seed below as well.
    gs_Setgpram(800, 600);
    double points[100][2] = {};

    for (auto _ : state) {
        state.PauseTiming();
        // Table and seed are made anew outside the timing, so that every iteration hatches the
        // same input.
        std::vector<ZUKEI> figs = contour;
        ZUKEI seed{};
        gs_HatchSetAttribute(&seed, 800, 600, 30.0, 1, 0, 0, 0.0, 0xFFFFFF);
        state.ResumeTiming();
        const int made = gs_HatchCreateMain(&dc, figs.data(), disp.data(), sel.data(), mask.data(),
                                            edges, &points[0][0], &seed, 0, 30.0, 1.0, 0.0);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(BM_HatchContour)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
