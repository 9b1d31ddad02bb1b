// The NC back-plot of a 100,000-block milling program (lines, arcs by R
// and by centre, depth moves, a drilling cycle now and then) at pacing
// level 0:
//  - through the real command (F8) in a shown main frame of 1600 x 1200,
//    window painting and text display included, beside LinuxCNC's rs274
//    interpreting the same program when it is installed;
//  - the plot loop alone onto a 1600 x 1200 picture.
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Composition.h"
#include "contour/NcPlot.h"
#include "contour/Projection3D.h"
#include "core/CommandIds.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "side_by_side.h"
#include "view/ViewFactory.h"
#include "view/qelcadView.h"

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_backplot";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a shown frame leaves input devices that Qt's own
    // globals, gone by the end of the program, would be needed to delete.
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

constexpr int Blocks = 100000;
const char* const Rs274 = "/usr/bin/rs274";

// A program both plots and rs274 run to its end: every arc's radius is
// the same from its start and to its end.
std::string writeProgram()
{
    const std::string path = std::filesystem::absolute("bench_backplot.nc").string();
    std::ofstream out(path, std::ios::binary);
    out << "%\r\nG21G90G17G00X0.Y0.Z50.\r\n";
    int written = 2;
    for (int i = 0; written < Blocks - 2; ++i) {
        const double x = (i % 200) * 2.0;
        const double y = (i / 200 % 200) * 2.0;
        switch (i % 5) {
        case 0: out << platform::formatC("G01X%.3fY%.3fF400\r\n", x, y); break;
        case 1: out << platform::formatC("G03X%.3fY%.3fR5.\r\n", x + 5.0, y + 5.0); break;
        case 2: out << platform::formatC("G02X%.3fY%.3fI-5.J0\r\n", x - 2.0, y + 10.0); break;
        case 3: out << platform::formatC("G01Z%.3fF200\r\n", -(i % 7) * 0.5); break;
        default:
            out << "G81Z-5.R2.F100\r\n" << platform::formatC("X%.3fY%.3f\r\n", x, y) << "G80\r\n";
            written += 2;
            break;
        }
        ++written;
    }
    out << "M30\r\n%\r\n";
    return path;
}

// rs274 in batch mode on the program, its canonical moves written to a
// file; true when it ran to the program's end.
bool interpretWithRs274(const std::string& program)
{
    const std::string moves = program + ".canon";
    const std::string command =
        std::string(Rs274) + " -g '" + program + "' '" + moves + "' </dev/null >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return false;
    std::ifstream in(moves);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find("PROGRAM_END") != std::string::npos;
}

void BM_BackPlotCommand(benchmark::State& state)
{
    application();
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    const std::string path = writeProgram();
    InstallQelcadView(AllViewTools());
    InstallShellCommands();
    auto frame = std::make_unique<CMainFrame>();
    frame->resize(1600, 1200);
    CChildFrame* child = frame->CreateDocumentWindow();
    frame->show();
    auto* view = qobject_cast<CqelcadView*>(child->View());
    // The first paint fits the view in a step queued after it.
    for (int k = 0; k < 300 && view->SavedCentre == QPoint(0, 0); ++k)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    SdNcDrawSettings& s = child->GetDocument().Settings().NcDrawSettings;
    s.PlotFileName = path;
    const bool rs274 = std::filesystem::exists(Rs274);
    if (rs274 && !interpretWithRs274(path)) {
        state.SkipWithError("rs274 did not run the program to its end");
        return;
    }
    // A command that is not installed returns at once and would be timed
    // as a very fast plot.
    view->Redraw();
    QApplication::processEvents();
    const QImage blank = view->WindowImage().copy();
    s.PlotPacingLevel = 0;
    frame->SendCommand(cmd::PlotNcFile);
    QApplication::processEvents();
    if (view->WindowImage() == blank) {
        state.SkipWithError("the back-plot command drew nothing");
        return;
    }
    SideBySide pair("rs274");
    for (auto _ : state) {
        state.PauseTiming();
        view->Redraw();
        QApplication::processEvents();
        s.PlotPacingLevel = 0;
        state.ResumeTiming();
        pair.ours([&] {
            frame->SendCommand(cmd::PlotNcFile);
            // The last picture reaches the screen.
            QApplication::processEvents();
        });
        if (rs274)
            pair.reference(state, [&] { interpretWithRs274(path); });
    }
    pair.report(state);
    state.SetItemsProcessed(state.iterations() * Blocks);
}
BENCHMARK(BM_BackPlotCommand)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BackPlotLoop(benchmark::State& state)
{
    application();
    const std::string path = writeProgram();
    QImage image(1600, 1200, QImage::Format_RGB32);
    platform::DrawContext dc(image);
    SdNcDrawSettings settings;
    for (auto _ : state) {
        image.fill(Qt::black);
        platform::TextFile file(path, platform::TextFile::Mode::Read);
        Projection3D plot = MakeNcProjection(&dc, settings);
        plot.DrawAxes(&dc, 100.0);
        plot.ExecuteBlock("G90G00X0Y0Z200.0");
        NcPlotPacer pacer(0);
        benchmark::DoNotOptimize(PlotNcProgram(plot, file, pacer, {}));
    }
    state.SetItemsProcessed(state.iterations() * Blocks);
}
BENCHMARK(BM_BackPlotLoop)->Unit(benchmark::kMillisecond);

} // namespace
