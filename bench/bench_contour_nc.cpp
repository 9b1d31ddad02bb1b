// The contour NC program of a contour of 10,000 figures (lines and arcs
// taking turns around a circle), written as the contour NC command writes
// it, beside a plain write(2) + fdatasync + rename of the same bytes: MB/s
// of NC text and the ratio of the best times.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>
#include <vector>

#include "contour/ContourNc.h"
#include "contour/NcData.h"
#include "core/SystemData.h"
#include "platform/messagebox.h"
#include "side_by_side.h"

namespace {

// A lead-in line, n lines and n arcs taking turns on a circle of radius
// r, and a lead-out line: one chain, compensated on lines only.
std::vector<ZUKEI> contour(int n, double r)
{
    std::vector<ZUKEI> figs(2 * n + 4);
    ZUKEI& in = figs[1];
    in.type = FigureKind::Line;
    in.sx = r + 20.0;
    in.ex = r;
    ZUKEI& out = figs[2 * n + 2];
    out.type = FigureKind::Line;
    out.sx = r;
    out.ex = r + 20.0;
    const double step = 360.0 / n;
    for (int k = 0; k < n; ++k) {
        const double a = k * step;
        const double b = a + step / 2.0;
        const double rad = std::numbers::pi / 180.0;
        ZUKEI& line = figs[2 * k + 2];
        line.type = FigureKind::Line;
        line.sx = r * std::cos(a * rad);
        line.sy = r * std::sin(a * rad);
        line.ex = r * std::cos(b * rad);
        line.ey = r * std::sin(b * rad);
        ZUKEI& arc = figs[2 * k + 3];
        arc.type = FigureKind::Arc;
        arc.r = r;
        arc.sa = b;
        arc.ea = a + step;
    }
    return figs;
}

void BM_ContourNcProgram(benchmark::State& state)
{
    platform::setMessageResponder(
        [](const platform::MessageRequest& req) { return platform::defaultAnswer(req.buttons); });
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    std::vector<ZUKEI> figs = contour(static_cast<int>(state.range(0)) / 2, 1000.0);
    const int last = static_cast<int>(figs.size()) - 2;
    SystemData settings;
    settings.NcSystemData.compensationType = 2;
    const std::string file = work.path().toStdString() + "/bench.nc";
    const auto write = [&] {
        NCDATA writer;
        FillNcWriter(writer, settings, 0.0, 0.0);
        return writer.MakeNcFile(file, figs.data(), 1, last, 0) == 1;
    };
    // An error before the loop leaves it without a run.
    if (!write())
        state.SkipWithError("program not written");
    const std::vector<char> bytes = readPlain(file);
    SideBySide pair("plain_write");
    for (auto _ : state) {
        pair.ours([&] { benchmark::DoNotOptimize(write()); });
        pair.reference(state, [&] { writePlain(file, bytes); });
    }
    pair.report(state);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    QDir::setCurrent(previous);
    platform::setMessageResponder({});
}
BENCHMARK(BM_ContourNcProgram)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
