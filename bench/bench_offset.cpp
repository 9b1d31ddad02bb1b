// Offset of a closed contour of 10,000 lines and arcs: a regular polygon
// of 5,000 sides, each side half a line and half an arc bulging outwards,
// so that every side has a convex corner (a corner arc) and a concave one
// (a crossing that the connection check trims); and of flower outlines of
// many short lines and arcs close together.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "contour/MLineOffset.h"
#include "contour/OffsetDistanceCheck.h"
#include "contour/OffsetDriver.h"
#include "contour/flower_outline.h"
#include "core/CommandState.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

namespace {

constexpr int kSides = 5000;
constexpr double kRadius = 1000.0;
constexpr double kOffset = 0.2;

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

// The engine's offset and its connection check.
void BM_OffsetEngine(benchmark::State& state)
{
    Contour& c = contour();
    CqelcadDoc& doc = *c.doc;
    const double d = static_cast<double>(state.range(0)) * kOffset;
    for (auto _ : state) {
        c.reset();
        CMLineOffset engine(d, 0.01, 0);
        engine.SetMode(543);
        const int n = engine.RunOffsetByMode(doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                             doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                             c.source, d, 0, 0, 10.0, 0.01, 543);
        const int trims = engine.CheckConnectAfterSetup(
            nullptr, doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
            doc.m_MaskFlags.data(), c.source + n, c.source + 1, c.source + n, 0.01);
        benchmark::DoNotOptimize(trims);
        state.counters["figures"] = n;
        state.counters["trims"] = trims;
    }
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
    OffsetHost host{*c.doc, c.settings, nullptr, {}, {}, {}, {}, false};
    c.settings.CommandInputs.lineOffsetValue = kOffset;
    qelCADCommandFlg = 543;
    for (auto _ : state) {
        c.reset();
        RunLineOffset(host, 543);
        state.counters["figures"] = c.doc->m_FigureCount - c.source;
    }
}
BENCHMARK(BM_LineCompensationRun)->Unit(benchmark::kMillisecond);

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
    OffsetHost host{*f.doc, f.settings, nullptr, {}, {}, {}, {}, false};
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
// check and the distance guard. The table holds 189,988 records, source
// and path: 80,000 figures is the largest flower whose path fits.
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
    for (auto _ : state) {
        f.reset();
        CMLineOffset engine(d, 0.01, type);
        engine.SetMode(544);
        engine.m_FirstIndex = 1;
        engine.m_LastIndex = f.source;
        n = engine.OffsetChain(figs, disp, sel, mask, f.source, d, 1, f.source, type);
        engine.CheckConnectAfterSetup(nullptr, figs, disp, sel, mask, f.source + n, f.source + 1,
                                      f.source + n, 0.01);
        kept = OffsetKeepsDistance(figs, engine.LaidChains());
        benchmark::DoNotOptimize(kept);
    }
    int live = 0;
    for (int i = f.source + 1; i <= f.source + n; ++i)
        live += figs[i].type > 0 ? 1 : 0;
    state.counters["figures"] = live;
    state.counters["kept"] = kept ? 1 : 0;
}
BENCHMARK(BM_FlowerOffsetSteps)
    ->ArgsProduct({{10000, 80000}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace
