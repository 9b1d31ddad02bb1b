// Class NC of 10,000 holes of five tools (a centre drill, two drills, a
// reamer and a tap) at two heights, with the built-in template; the run
// writes the program and "tool.lst" into a temporary folder. Reports the
// time of a run and the rate of NC text written, beside a plain write of
// the same bytes: the program's and the tool list's, each written,
// synced and renamed into place as the run puts its files.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

#include "classnc/ClassNcMaker.h"
#include "toolfile/ToolTable.h"
#include "platform/messagebox.h"
#include "side_by_side.h"

namespace {

constexpr int kHoles = 10000;

struct HoleKind {
    int code;
    double diameter, depth;
};
// Built-in tools 1, 5, 9, 72 and 86.
constexpr HoleKind kKinds[] = {{1011, 3.0, 4.0}, {1012, 5.1, 12.0}, {1012, 8.6, 30.0},
                               {1014, 8.0, 15.0}, {1015, 10.0, 20.0}};

void BM_ClassNc(benchmark::State& state)
{
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const std::string ncFile = (dir.path() + "/CL.nc").toStdString();

    ToolTableArray tools{};
    LoadDefaultToolTable(tools);
    std::vector<ZUKEI> figures(kHoles + 1);
    for (int i = 1; i <= kHoles; ++i) {
        const HoleKind& k = kKinds[i % 5];
        ZUKEI& z = figures[static_cast<std::size_t>(i)];
        z.type = k.code;
        z.r = z.ey = k.diameter;
        z.ltype = k.code - 1010;
        z.sz = k.depth;
        z.sx = (i % 100) * 12.5;
        z.sy = (i / 100) * 12.5;
        z.ez = i % 2 == 0 ? 0.0 : -5.0;
        z.layer = 101;
    }
    ClassNcOptionWords words{};
    ClassNcOptionValues values{};
    values[19] = 1.0;

    const std::string toolList = (dir.path() + "/tool.lst").toStdString();
    SideBySide pair("plain_write");
    double bytes = 0.0;
    for (auto _ : state) {
        int result = 0;
        pair.ours([&] {
            ClassNcMaker maker;
            result = maker.MakeClassNcData(nullptr, figures.data(), kHoles, kHoles, 0, 0.0, 0.0, tools, "NULL",
                                           ncFile, 40.0, 0.0, words, values);
        });
        if (result != 1)
            state.SkipWithError("program not written");
        bytes += static_cast<double>(QFileInfo(QString::fromStdString(ncFile)).size());
        state.PauseTiming();
        const std::vector<char> program = readPlain(ncFile);
        const std::vector<char> list = readPlain(toolList);
        state.ResumeTiming();
        pair.reference(state, [&] {
            writePlain(ncFile, program);
            writePlain(toolList, list);
        });
    }
    pair.report(state);
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
    state.counters["NC bytes"] = bytes / static_cast<double>(state.iterations());
    QDir::setCurrent(previous);
    platform::setMessageResponder({});
}

} // namespace

BENCHMARK(BM_ClassNc)->Unit(benchmark::kMillisecond)->UseRealTime();
