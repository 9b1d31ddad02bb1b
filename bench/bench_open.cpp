// The DXF open command end to end in a window of the real main frame: the
// import of the generated drawing (generated_dxf.h) into the window's
// drawing, the fit and its redraw. The drawing is emptied between runs,
// outside the time.
#include <QApplication>
#include <QThread>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Composition.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "core/qelcadDoc.h"
#include "generated_dxf.h"
#include "platform/messagebox.h"
#include "side_by_side.h"
#include "view/ViewFactory.h"
#include "view/qelcadView.h"

namespace {

void BM_OpenDxfCommand(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_open";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The start question is answered with OK, every other box likewise.
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    const benchdxf::GeneratedDrawing& d = benchdxf::drawing();
    InstallQelcadView(AllViewTools());
    auto frame = std::make_unique<CMainFrame>();
    frame->resize(1100, 900);
    CChildFrame* child = frame->CreateDocumentWindow();
    frame->show();
    auto* view = qobject_cast<CqelcadView*>(child->View());
    // The first paint fits the view in a step queued after it.
    for (int i = 0; i < 100 && view->SavedCentre == QPoint(0, 0); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    CqelcadDoc& doc = child->GetDocument();
    SideBySide timing("none");
    for (auto _ : state) {
        state.PauseTiming();
        doc.ClearFigures();
        state.ResumeTiming();
        timing.ours([&] { view->OpenFileByType(d.path().c_str(), 0); });
    }
    timing.report(state);
    state.counters["figures"] = doc.m_FigureCount;
}
BENCHMARK(BM_OpenDxfCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
