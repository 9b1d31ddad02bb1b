// Full redraw of a full drawing (189,989 lines and arcs) into the shared
// drawing surface, copied to the window and the view's buffer: the time per
// iteration is the time of one redraw.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "shapemath/shapemath.h"
#include "view/Graph.h"
#include "view/qelcadView.h"

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_redraw";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

void fillDrawing(CqelcadDoc& doc, int count)
{
    for (int i = 1; i <= count; ++i) {
        ZUKEI z{};
        // Spread over the visible area, 0.7 m by 0.5 m either side.
        const double x = std::fmod(i * 7.31, 1400.0) - 700.0;
        const double y = std::fmod(i * 3.17, 1000.0) - 500.0;
        if (i % 2 == 0)
            gs_SetDxfLine_line(&z, x, y, x + 12.0, y + 5.0);
        else
            gs_SetDxfLine_arc(&z, x, y, 6.0, 30.0, 240.0);
        z.color = 0x00FF00;
        doc.m_Figures[i] = z;
        doc.m_DisplayFlags[i] = 1;
        doc.m_SelectFlags[i] = 0;
        doc.m_MaskFlags[i] = 0;
    }
    doc.m_FigureCount = count;
}

void BM_FullRedraw(benchmark::State& state)
{
    application();
    SystemData settings;
    CqelcadDoc doc(settings);
    fillDrawing(doc, FigureTable::AppendLimit + 1);
    CqelcadView view(doc);
    view.resize(DrawSurfaceWidth, DrawSurfaceHeight);
    view.OnInitialUpdate();
    GRAPH::SetScale(1.0);
    GRAPH::SetViewportSize(DrawSurfaceWidth / 2, DrawSurfaceHeight / 2);
    for (auto _ : state)
        view.Redraw();
    state.counters["figures"] = doc.m_FigureCount;
}

BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

} // namespace
