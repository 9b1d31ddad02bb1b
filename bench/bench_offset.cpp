// Offset of a closed contour of 10,000 lines and arcs: a regular polygon
// of 5,000 sides, each side half a line and half an arc bulging outwards,
// so that every side has a convex corner (a corner arc) and a concave one
// (a crossing that the connection check trims); and of flower outlines of
// many short lines and arcs close together.
//
// Beside the engine and the driver, an independent open offset library
// (Clipper 1's ClipperOffset, integer coordinates) offsets the same
// contour at the same distances in the same program, when it is
// installed: its arcs as chords within 0.001 mm, coordinates in units of
// 0.00001 mm, round joins within 0.001 mm. The engine's and the driver's
// benches print their median time per run over the reference's median
// (x_reference), and the engine's bench the share of the connection check.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#ifdef QEL_BENCH_CLIPPER
#include <clipper.hpp>
#endif

#include "contour/MLineOffset.h"
#include "contour/OffsetDistanceCheck.h"
#include "contour/OffsetDriver.h"
#include "flower_outline.h"
#include "core/CommandState.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

namespace {

constexpr int kSides = 5000;
constexpr double kRadius = 1000.0;
constexpr double kOffset = 0.5;

struct Contour {
    Contour()
    {
        platform::setMessageResponder(
            [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
        doc = std::make_unique<CqelcadDoc>(settings);
        doc->ClearFigures();
        const double step = 2.0 * std::numbers::pi / kSides;
        for (int k = 0; k < kSides; ++k) {
            const double x0 = kRadius * std::cos(k * step), y0 = kRadius * std::sin(k * step);
            const double x1 = kRadius * std::cos((k + 1) * step);
            const double y1 = kRadius * std::sin((k + 1) * step);
            const double mx = (x0 + x1) / 2.0, my = (y0 + y1) / 2.0;
            add(line(x0, y0, mx, my));
            // The arc from the middle to the next corner, its centre inside.
            const double c = std::hypot(x1 - mx, y1 - my);
            const double s = c / 8.0;
            const double rho = (c * c / 4.0 + s * s) / (2.0 * s);
            const double hx = (mx + x1) / 2.0, hy = (my + y1) / 2.0;
            const double nx = -(y1 - my) / c, ny = (x1 - mx) / c;  // left of the chord
            const double cx = hx + nx * (rho - s), cy = hy + ny * (rho - s);
            ZUKEI a{};
            a.type = FigureKind::Arc;
            a.sx = cx;
            a.sy = cy;
            a.r = rho;
            a.sa = gs_GetAngle(cx, cy, mx, my);
            a.ea = gs_GetAngle(cx, cy, x1, y1);
            add(a);
        }
        source = doc->m_FigureCount;
    }

    static ZUKEI line(double x1, double y1, double x2, double y2)
    {
        ZUKEI z{};
        z.type = FigureKind::Line;
        z.sx = x1;
        z.sy = y1;
        z.ex = x2;
        z.ey = y2;
        return z;
    }
    void add(const ZUKEI& z)
    {
        const int i = ++doc->m_FigureCount;
        doc->m_Figures[i] = z;
        doc->m_DisplayFlags[i] = 1;
        doc->m_SelectFlags[i] = 1;
        doc->m_MaskFlags[i] = 0;
    }
    // Drops the figures of the last run.
    void reset()
    {
        settings.MoveSettings.SavedFigureCount = source;
        doc->CancelFiguresToCount();
    }

    SystemData settings;
    std::unique_ptr<CqelcadDoc> doc;
    int source = 0;
};

Contour& contour()
{
    static Contour c;
    return c;
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

#ifdef QEL_BENCH_CLIPPER
constexpr double kClipperScale = 1e5;       // integer units per mm
constexpr double kChordTolerance = 0.001;  // mm, arcs as chords and round joins

// The contour as one closed polygon of integer points, each arc as chords
// that stay within kChordTolerance of it.
const ClipperLib::Path& clipperContour()
{
    static const ClipperLib::Path path = [] {
        ClipperLib::Path p;
        const Contour& c = contour();
        auto put = [&p](double x, double y) {
            p.emplace_back(static_cast<ClipperLib::cInt>(std::llround(x * kClipperScale)),
                           static_cast<ClipperLib::cInt>(std::llround(y * kClipperScale)));
        };
        for (int i = 1; i <= c.source; ++i) {
            const ZUKEI& z = c.doc->m_Figures[i];
            if (z.type == FigureKind::Line) {
                put(z.sx, z.sy);
                continue;
            }
            double sweep = z.ea - z.sa;
            while (sweep <= 0.0)
                sweep += 360.0;
            const double r = std::fabs(z.r);
            const double step = 2.0 * std::acos(1.0 - kChordTolerance / r) * 180.0 / std::numbers::pi;
            const int n = std::max(1, static_cast<int>(std::ceil(sweep / step)));
            for (int k = 0; k < n; ++k) {
                const double a = (z.sa + sweep * k / n) * std::numbers::pi / 180.0;
                put(z.sx + r * std::cos(a), z.sy + r * std::sin(a));
            }
        }
        return p;
    }();
    return path;
}

// One offset of the reference by d to the right of the contour's travel
// (the contour runs counter-clockwise: right is inwards, a shrinking delta).
size_t clipperOffset(double d)
{
    ClipperLib::ClipperOffset co(2.0, kChordTolerance * kClipperScale);
    co.AddPath(clipperContour(), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    co.Execute(out, -d * kClipperScale);
    size_t points = 0;
    for (const auto& path : out)
        points += path.size();
    return points;
}

// The reference's median time of one offset by d, over 15 runs.
double referenceSeconds(double d)
{
    static std::map<double, double> measured;
    auto it = measured.find(d);
    if (it != measured.end())
        return it->second;
    std::vector<double> times;
    for (int k = 0; k < 15; ++k) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(clipperOffset(d));
        times.push_back(seconds(Clock::now() - t0));
    }
    return measured[d] = median(times);
}

void BM_ReferenceOffset(benchmark::State& state)
{
    const double d = static_cast<double>(state.range(0)) * kOffset;
    size_t points = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(points = clipperOffset(d));
    state.counters["input_points"] = static_cast<double>(clipperContour().size());
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ReferenceOffset)->Arg(1)->Arg(-1)->Unit(benchmark::kMillisecond);
#endif

// The median of the runs over the reference's median at the same distance.
void setReferenceRatio(benchmark::State& state, const std::vector<double>& times, double d)
{
#ifdef QEL_BENCH_CLIPPER
    state.counters["x_reference"] = median(times) / referenceSeconds(d);
#else
    (void)state;
    (void)times;
    (void)d;
#endif
}

// The engine's offset and its connection check.
void BM_OffsetEngine(benchmark::State& state)
{
    Contour& c = contour();
    CqelcadDoc& doc = *c.doc;
    const double d = static_cast<double>(state.range(0)) * kOffset;
    std::vector<double> times;
    double checking = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        CMLineOffset engine(d, 0.01, 0);
        engine.SetMode(543);
        const int n = engine.RunOffsetByMode(doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                             doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                             c.source, d, 0, 0, 10.0, 0.01, 543);
        const auto t1 = Clock::now();
        const int trims = engine.CheckConnectAfterSetup(
            nullptr, doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
            doc.m_MaskFlags.data(), c.source + n, c.source + 1, c.source + n, 0.01);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(trims);
        times.push_back(seconds(t2 - t0));
        checking += seconds(t2 - t1);
        state.counters["figures"] = n;
        state.counters["trims"] = trims;
    }
    double total = 0.0;
    for (double t : times)
        total += t;
    state.counters["check_share"] = total > 0.0 ? checking / total : 0.0;
    setReferenceRatio(state, times, d);
}
BENCHMARK(BM_OffsetEngine)->Arg(1)->Arg(-1)->Unit(benchmark::kMillisecond);

// The guard that the path keeps its distance from the contour.
void BM_OffsetDistanceCheck(benchmark::State& state)
{
    Contour& c = contour();
    CqelcadDoc& doc = *c.doc;
    c.reset();
    CMLineOffset engine(kOffset, 0.01, 0);
    const int n = engine.RunOffsetByMode(doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                         doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                         c.source, kOffset, 0, 0, 10.0, 0.01, 543);
    engine.CheckConnectAfterSetup(nullptr, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                  doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), c.source + n,
                                  c.source + 1, c.source + n, 0.01);
    for (auto _ : state) {
        const bool ok = OffsetKeepsDistance(doc.m_Figures.data(), engine.LaidChains());
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_OffsetDistanceCheck)->Unit(benchmark::kMillisecond);

// The whole line-compensation run: offset, check, guard, condensing and
// the pairwise optimisation, the question answered.
void BM_LineCompensationRun(benchmark::State& state)
{
    Contour& c = contour();
    const double d = static_cast<double>(state.range(0)) * kOffset;
    OffsetHost host{*c.doc, c.settings, nullptr, {}, {}, {}, {}, {}, false};
    c.settings.CommandInputs.lineOffsetValue = d;
    qelCADCommandFlg = 543;
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        RunLineOffset(host, 543);
        times.push_back(seconds(Clock::now() - t0));
        state.counters["figures"] = c.doc->m_FigureCount - c.source;
    }
    setReferenceRatio(state, times, d);
}
BENCHMARK(BM_LineCompensationRun)->Arg(1)->Arg(-1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The flower outline of many short lines and arcs close together, offset
// as the contour NC command offsets it: a 3 mm tool inside (left) or
// outside (right), no leads.
struct Flower {
    explicit Flower(int figures)
    {
        platform::setMessageResponder(
            [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
        doc = std::make_unique<CqelcadDoc>(settings);
        doc->ClearFigures();
        for (const ZUKEI& z : flower::outline(figures)) {
            const int i = ++doc->m_FigureCount;
            doc->m_Figures[i] = z;
        }
        source = doc->m_FigureCount;
        SdNcSystemData& nc = settings.NcSystemData;
        nc.toolRadius = 3.0;
        nc.approachInKind = 0;
        nc.approachOutKind = 0;
    }
    // Drops the figures of the last run and selects the outline again.
    void reset()
    {
        settings.MoveSettings.SavedFigureCount = source;
        doc->CancelFiguresToCount();
        for (int i = 1; i <= source; ++i) {
            doc->m_DisplayFlags[i] = 1;
            doc->m_SelectFlags[i] = 1;
            doc->m_MaskFlags[i] = 0;
        }
    }

    SystemData settings;
    std::unique_ptr<CqelcadDoc> doc;
    int source = 0;
};

Flower& flowerOf(int figures)
{
    static std::map<int, std::unique_ptr<Flower>> flowers;
    auto& f = flowers[figures];
    if (!f)
        f = std::make_unique<Flower>(figures);
    return *f;
}

// The whole contour NC offset run of the driver: offset, connection check,
// distance guard, condensing and the optimisation, the questions answered.
// Arguments: figures (a selection gathers at most 19,999), side (1 inside,
// 2 outside).
void BM_FlowerContourRun(benchmark::State& state)
{
    Flower& f = flowerOf(static_cast<int>(state.range(0)));
    const int type = static_cast<int>(state.range(1));
    f.settings.NcSystemData.compensationType = type;
    f.settings.CommandInputs.lineOffsetValue = type == 1 ? -3.0 : 3.0;
    OffsetHost host{*f.doc, f.settings, nullptr, {}, {}, {}, {}, {}, false};
    qelCADCommandFlg = 544;
    for (auto _ : state) {
        f.reset();
        host.failed = false;
        RunLineOffset(host, 544);
    }
    state.counters["figures"] = f.doc->m_FigureCount - f.source;
    state.counters["failed"] = host.failed ? 1 : 0;
}
BENCHMARK(BM_FlowerContourRun)
    ->ArgsProduct({{10000, 19998}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

// The engine's steps over the whole outline as one range, without the
// selection's gathering: the offset with its corner arcs, the connection
// check and the distance guard, each timed apart (median of the runs), so
// that their growth with the number of figures can be fitted. The table
// holds 189,988 records, source and path: 80,000 figures is the largest
// flower whose path fits.
void BM_FlowerOffsetSteps(benchmark::State& state)
{
    Flower& f = flowerOf(static_cast<int>(state.range(0)));
    const int type = static_cast<int>(state.range(1));
    const double d = type == 1 ? -3.0 : 3.0;
    CqelcadDoc& doc = *f.doc;
    ZUKEI* figs = doc.m_Figures.data();
    int* disp = doc.m_DisplayFlags.data();
    int* sel = doc.m_SelectFlags.data();
    int* mask = doc.m_MaskFlags.data();
    bool kept = false;
    int n = 0;
    std::vector<double> offset, check, guard;
    for (auto _ : state) {
        f.reset();
        CMLineOffset engine(d, 0.01, type);
        engine.SetMode(544);
        engine.m_FirstIndex = 1;
        engine.m_LastIndex = f.source;
        const auto t0 = Clock::now();
        n = engine.OffsetChain(figs, disp, sel, mask, f.source, d, 1, f.source, type);
        const auto t1 = Clock::now();
        engine.CheckConnectAfterSetup(nullptr, figs, disp, sel, mask, f.source + n, f.source + 1,
                                      f.source + n, 0.01);
        const auto t2 = Clock::now();
        kept = OffsetKeepsDistance(figs, engine.LaidChains());
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(kept);
        offset.push_back(seconds(t1 - t0) * 1e3);
        check.push_back(seconds(t2 - t1) * 1e3);
        guard.push_back(seconds(t3 - t2) * 1e3);
    }
    int live = 0;
    for (int i = f.source + 1; i <= f.source + n; ++i)
        live += figs[i].type > 0 ? 1 : 0;
    state.counters["figures"] = live;
    state.counters["kept"] = kept ? 1 : 0;
    state.counters["offset_ms"] = median(offset);
    state.counters["check_ms"] = median(check);
    state.counters["guard_ms"] = median(guard);
}
BENCHMARK(BM_FlowerOffsetSteps)
    ->ArgsProduct({{1000, 2000, 5000, 10000, 20000, 40000, 80000}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The engine's offset of the 10,000-figure flower at +0.5 and -0.5 as the
// line compensation lays it, with its connection check.
void BM_FlowerEngine(benchmark::State& state)
{
    Flower& f = flowerOf(10000);
    const double d = static_cast<double>(state.range(0)) * kOffset;
    CqelcadDoc& doc = *f.doc;
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        CMLineOffset engine(d, 0.01, 0);
        engine.SetMode(543);
        const int n = engine.RunOffsetByMode(doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                             doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                             f.source, d, 0, 0, 10.0, 0.01, 543);
        const int trims = engine.CheckConnectAfterSetup(
            nullptr, doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
            doc.m_MaskFlags.data(), f.source + n, f.source + 1, f.source + n, 0.01);
        times.push_back(seconds(Clock::now() - t0) * 1e3);
        state.counters["figures"] = n;
        state.counters["trims"] = trims;
    }
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_FlowerEngine)->Arg(1)->Arg(-1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
