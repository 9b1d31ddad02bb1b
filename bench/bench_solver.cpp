// Intersections of two random figures: line-line, line-circle and
// circle-circle, over a fixed set of figures drawn from a seeded generator.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "shapemath/sm_solver.h"

namespace {

// Times three intersection routines on figures generated before the timed loops, so random number
// generation isn't measured. Each benchmark steps an index through the prepared arrays and wraps
// at their end, passing the results to DoNotOptimize so that the calls are kept.
struct Line {
    double x, y, a;
};
struct Circle {
    double cx, cy, r;
};

// Pairs repeat after 1024 iterations; with neighbour pairing, index 1023 meets index 0.
constexpr int kFigures = 1024;

std::vector<Line> randomLines()
{
    // The fixed seed gives the same lines on each run with the same standard library.
    std::mt19937 gen(20240611);
    std::uniform_real_distribution<double> pos(-500.0, 500.0);
    std::uniform_real_distribution<double> ang(-180.0, 180.0);
    std::vector<Line> v(kFigures);
    for (auto& l : v)
        l = {pos(gen), pos(gen), ang(gen)};
    return v;
}

std::vector<Circle> randomCircles()
{
    std::mt19937 gen(20240612);
    std::uniform_real_distribution<double> pos(-500.0, 500.0);
    // Radii start at 1, so no circle is degenerate. Centres spread over a 1000 by 1000 square, so
    // pairs may cross, lie apart or sit one inside the other.
    std::uniform_real_distribution<double> rad(1.0, 400.0);
    std::vector<Circle> v(kFigures);
    for (auto& c : v)
        c = {pos(gen), pos(gen), rad(gen)};
    return v;
}

void BM_LineLine(benchmark::State& state)
{
    const auto lines = randomLines();
    std::size_t i = 0;
    for (auto _ : state) {
        const Line& a = lines[i % kFigures];
        const Line& b = lines[(i + 1) % kFigures];
        double x, y;
        benchmark::DoNotOptimize(gs_cul_llp(a.x, a.y, a.a, 0, b.x, b.y, b.a, 0, &x, &y));
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        ++i;
    }
}
BENCHMARK(BM_LineLine);

void BM_LineCircle(benchmark::State& state)
{
    const auto lines = randomLines();
    const auto circles = randomCircles();
    std::size_t i = 0;
    for (auto _ : state) {
        const Line& l = lines[i % kFigures];
        // The same index serves both arrays, because lines and circles come from differently
        // seeded generators.
        const Circle& c = circles[i % kFigures];
        double x1, y1, x2, y2;
        benchmark::DoNotOptimize(
            gs_cul_lcp(l.x, l.y, l.a, 0, c.cx, c.cy, c.r, 0, &x1, &y1, &x2, &y2));
        benchmark::DoNotOptimize(x1);
        benchmark::DoNotOptimize(y2);
        ++i;
    }
}
BENCHMARK(BM_LineCircle);

void BM_CircleCircle(benchmark::State& state)
{
    const auto circles = randomCircles();
    std::size_t i = 0;
    for (auto _ : state) {
        const Circle& a = circles[i % kFigures];
        // Taking the next circle avoids intersecting a circle with itself.
        const Circle& b = circles[(i + 1) % kFigures];
        double x1, y1, x2, y2;
        benchmark::DoNotOptimize(
            gs_cul_ccp(a.cx, a.cy, a.r, 0, b.cx, b.cy, b.r, 0, &x1, &y1, &x2, &y2));
        benchmark::DoNotOptimize(x1);
        benchmark::DoNotOptimize(y2);
        ++i;
    }
}
BENCHMARK(BM_CircleCircle);

} // namespace
