// Memory of a new empty drawing: the resident size of the process with a
// bare Qt window shown, then with the main frame and one new drawing
// window shown beside it (the frame alone measured on the way). Reports
// each and the difference to the bare window in MB. The window and back
// buffer share the drawing surface's pixels until drawn into, so the
// drawing is also measured once a redraw and a mark in each picture have
// given all three memory of their own.
#include <QApplication>
#include <QThread>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Composition.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "platform/messagebox.h"
#include "view/ViewFactory.h"
#include "view/qelcadView.h"
#include "resident_size.h"

namespace {

void settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

void BM_NewDrawingMemory(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_memory";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    double bare = 0.0;
    double shell = 0.0;
    double drawing = 0.0;
    double drawnInto = 0.0;
    for (auto _ : state) {
        QWidget window;
        window.resize(1100, 900);
        window.show();
        settle();
        bare = residentMB();
        InstallQelcadView(AllViewTools());
        auto frame = std::make_unique<CMainFrame>();
        frame->resize(1100, 900);
        frame->show();
        settle();
        shell = residentMB();
        CChildFrame* child = frame->CreateDocumentWindow();
        settle();
        drawing = residentMB();
        auto* view = qobject_cast<CqelcadView*>(child->View());
        view->Redraw();
        view->WindowDC()->fillSolidRect(10, 10, 40, 40, 0x123456);
        view->BackBuffer()->fillSolidRect(10, 10, 40, 40, 0x123456);
        settle();
        drawnInto = residentMB();
    }
    state.counters["bare_window_MB"] = bare;
    state.counters["frame_MB"] = shell;
    state.counters["new_drawing_MB"] = drawing;
    state.counters["above_bare_MB"] = drawing - bare;
    state.counters["drawn_into_above_bare_MB"] = drawnInto - bare;
}
BENCHMARK(BM_NewDrawingMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
