// The NC back-plot of a 100,000-block milling program (lines, arcs by R
// and by centre, depth moves, a drilling cycle now and then) at pacing
// level 0 onto a 1600 x 1200 window picture: the time per iteration is the
// time of one whole plot, text display included.
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "contour/NcPlot.h"
#include "contour/Projection3D.h"
#include "core/SystemData.h"
#include "platform/drawcontext.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_backplot";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

constexpr int Blocks = 100000;

std::string writeProgram()
{
    const std::string path = "bench_backplot.nc";
    std::ofstream out(path, std::ios::binary);
    out << "%\r\nO1000\r\nG90G00X0.Y0.Z50.\r\n";
    int written = 3;
    for (int i = 0; written < Blocks - 1; ++i) {
        const double x = (i % 200) * 2.0;
        const double y = (i / 200 % 200) * 2.0;
        switch (i % 5) {
        case 0: out << platform::formatC("G01X%.3fY%.3fF400\r\n", x, y); break;
        case 1: out << platform::formatC("G03X%.3fY%.3fR5.\r\n", x + 5.0, y + 5.0); break;
        case 2: out << platform::formatC("G02X%.3fY%.3fI-2.5J0\r\n", x, y + 5.0); break;
        case 3: out << platform::formatC("G01Z%.3fF200\r\n", -(i % 7) * 0.5); break;
        default:
            out << "G81Z-5.R2.F100\r\n" << platform::formatC("X%.3fY%.3f\r\n", x, y) << "G80\r\n";
            written += 2;
            break;
        }
        ++written;
    }
    out << "M30\r\n";
    return path;
}

void BM_BackPlot100000Blocks(benchmark::State& state)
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
BENCHMARK(BM_BackPlot100000Blocks)->Unit(benchmark::kMillisecond);

} // namespace
