// Full redraws into the shared drawing surface, copied to the window and
// the view's buffer: the time per iteration is the time of one redraw.
//  - 189,989 lines and arcs, beside QPainter drawing the same figures
//    into an image of the same size;
//  - a mixed drawing of circles, point chains, texts and dimensions;
//  - a DXF drawing (circles, point chains, texts) after its import;
//  - a small drawing redrawn and then marked on the window, as each
//    question of a command shows its path over a fresh picture;
//  - the first text at each new size.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/Composition.h"
#include "core/DxfReader.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "generated_dxf.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "side_by_side.h"
#include "view/Graph.h"
#include "mixed_drawing.h"
#include "view/ViewFactory.h"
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

void fillLinesAndArcs(CqelcadDoc& doc, int count)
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

// The same lines and arcs drawn by QPainter, antialiasing off, with the
// same mapping to pixels and a pen per figure.
void paintWithQPainter(const CqelcadDoc& doc, QImage& image)
{
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        const ZUKEI& z = doc.m_Figures[i];
        const COLORREF c = z.color;
        painter.setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        if (z.type == FigureKind::Line) {
            painter.drawLine(gs_Getmposx(z.sx), gs_Getmposy(z.sy), gs_Getmposx(z.ex),
                             gs_Getmposy(z.ey));
        } else {
            const int left = gs_Getmposx(z.sx - z.r);
            const int top = gs_Getmposy(z.sy + z.r);
            const int side = gs_Getmposx(z.sx + z.r) - left;
            painter.drawArc(left, top, side, side, static_cast<int>(z.sa * 16),
                            static_cast<int>((z.ea - z.sa) * 16));
        }
    }
}

// The imported DXF drawing as QPainter draws it, antialiasing off, with
// the same mapping to pixels and a pen per figure: lines, arcs, circles,
// the segments of point chains with the dot at each point, and texts in a
// font of their height in pixels.
void paintDxfWithQPainter(const CqelcadDoc& doc, QImage& image)
{
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const double scale = gs_Getgscale();
    const auto box = [](double cx, double cy, double r) {
        const int left = gs_Getmposx(cx - r);
        const int top = gs_Getmposy(cy + r);
        return QRect(left, top, gs_Getmposx(cx + r) - left, gs_Getmposy(cy - r) - top);
    };
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        const ZUKEI& z = doc.m_Figures[i];
        if (doc.m_DisplayFlags[i] != 1)
            continue;
        const COLORREF c = z.color;
        painter.setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        switch (z.type) {
        case FigureKind::Line:
            painter.drawLine(gs_Getmposx(z.sx), gs_Getmposy(z.sy), gs_Getmposx(z.ex),
                             gs_Getmposy(z.ey));
            break;
        case FigureKind::Arc:
            painter.drawArc(box(z.sx, z.sy, z.r), static_cast<int>(z.sa * 16),
                            static_cast<int>((z.ea - z.sa) * 16));
            break;
        case FigureKind::Circle:
            painter.drawEllipse(box(z.sx, z.sy, z.r));
            break;
        case FigureKind::SplinePoint:
        case FigureKind::ChainPoint: {
            const ZUKEI& prev = doc.m_Figures[i - 1];
            painter.drawEllipse(box(z.sx, z.sy, 1.5 / scale));
            painter.drawLine(gs_Getmposx(prev.sx), gs_Getmposy(prev.sy), gs_Getmposx(z.sx),
                             gs_Getmposy(z.sy));
            break;
        }
        case FigureKind::DxfText:
        case FigureKind::DxfMText:
        case FigureKind::Text: {
            QFont font = painter.font();
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(z.r * scale))));
            painter.setFont(font);
            painter.drawText(gs_Getmposx(z.sx), gs_Getmposy(z.sy), QString::fromStdString(z.str));
            break;
        }
        default:
            break;
        }
    }
}

struct RedrawSetup {
    RedrawSetup() : doc(settings)
    {
        application();
        platform::setMessageResponder(
            [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
        // The view draws the class symbols through the tools, as in the program.
        InstallQelcadView(AllViewTools());
    }
    void open(double scale)
    {
        view = std::make_unique<CqelcadView>(doc);
        view->resize(DrawSurfaceWidth, DrawSurfaceHeight);
        view->OnInitialUpdate();
        GRAPH::SetScale(scale);
        GRAPH::SetViewportSize(DrawSurfaceWidth / 2, DrawSurfaceHeight / 2);
    }

    SystemData settings;
    CqelcadDoc doc;
    std::unique_ptr<CqelcadView> view;
};

void BM_FullRedraw(benchmark::State& state)
{
    RedrawSetup s;
    fillLinesAndArcs(s.doc, FigureTable::AppendLimit + 1);
    s.open(1.0);
    QImage reference(DrawSurfaceWidth, DrawSurfaceHeight, QImage::Format_RGB32);
    SideBySide pair("QPainter");
    for (auto _ : state) {
        pair.ours([&] { s.view->Redraw(); });
        pair.reference(state, [&] { paintWithQPainter(s.doc, reference); });
    }
    pair.report(state);
    state.counters["figures"] = s.doc.m_FigureCount;
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_MixedRedraw(benchmark::State& state)
{
    RedrawSetup s;
    s.doc.ClearFigures();
    // Tiles of the mix stacked over the 7 x 5 places that fit on the
    // surface at full scale, where the texts are drawn too.
    qeltest::MixedDrawing mix(s.doc);
    for (int k = 0; s.doc.m_FigureCount < 120000; ++k)
        mix.tile((k % 7) * 230.0 - 700.0, ((k / 7) % 5) * 260.0 - 560.0, k);
    s.open(1.0);
    SideBySide timing("none");
    for (auto _ : state)
        timing.ours([&] { s.view->Redraw(); });
    timing.report(state);
    state.counters["figures"] = s.doc.m_FigureCount;
}
BENCHMARK(BM_MixedRedraw)->Unit(benchmark::kMillisecond);

void BM_ImportedDxfRedraw(benchmark::State& state)
{
    RedrawSetup s;
    s.doc.ClearFigures();
    DxfReader reader(s.doc.m_Figures.data(), s.doc.m_DisplayFlags.data(),
                     s.doc.m_SelectFlags.data(), s.doc.m_MaskFlags.data(), 0);
    reader.ImportDxfFile(benchdxf::drawing().path());
    int count = 0;
    reader.GetConvertedCount(&count);
    s.doc.AddFigureCount(count);
    s.open(1.0);
    // The whole drawing across the surface, as the open command fits it.
    s.view->OnViewAll();
    QImage reference(DrawSurfaceWidth, DrawSurfaceHeight, QImage::Format_RGB32);
    SideBySide pair("QPainter");
    for (auto _ : state) {
        pair.ours([&] { s.view->Redraw(); });
        pair.reference(state, [&] { paintDxfWithQPainter(s.doc, reference); });
    }
    pair.report(state);
    state.counters["figures"] = s.doc.m_FigureCount;
}
BENCHMARK(BM_ImportedDxfRedraw)->Unit(benchmark::kMillisecond);

void BM_RedrawThenMark(benchmark::State& state)
{
    RedrawSetup s;
    fillLinesAndArcs(s.doc, 2000);
    s.open(1.0);
    SideBySide timing("none");
    for (auto _ : state)
        timing.ours([&] {
            s.view->Redraw();
            platform::DrawContext* window = s.view->WindowDC();
            window->selectPen(platform::Pen{0, 1, 0x00FFFF});
            gs_circle(window, 0.0, 0.0, 100.0);
        });
    timing.report(state);
    state.counters["figures"] = s.doc.m_FigureCount;
}
BENCHMARK(BM_RedrawThenMark)->Unit(benchmark::kMillisecond);


// The first text drawn at a size not drawn before, as every zoom step
// brings one for each text height of the drawing: the face opened at that
// size and its plain ASCII cells checked. Each iteration takes a new size.
void BM_TextAtANewSize(benchmark::State& state)
{
    application();
    QImage image(400, 100, QImage::Format_RGB32);
    platform::DrawContext dc(image);
    int height = 6;
    std::vector<double> times;
    for (auto _ : state) {
        platform::Font font;
        font.height = height++;
        font.face = "ＭＳ ゴシック";
        const auto t0 = std::chrono::steady_clock::now();
        dc.selectFont(font);
        benchmark::DoNotOptimize(dc.textExtent("Sp1"));
        dc.textOut(0, 0, "CL ORG");
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
}
BENCHMARK(BM_TextAtANewSize)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
