// Reading and writing a full native drawing (189,989 figures), beside a
// plain read(2) of the same bytes and a plain write(2) + fdatasync +
// rename of them. The file is read over the full drawing it came from
// (into a table of its own, which then replaces the drawing's) and into
// an empty one (straight into the free slots).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <clocale>
#include <memory>
#include <string>

#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "side_by_side.h"

namespace {

constexpr int kFigures = FigureTable::AppendLimit + 1;  // 189,989

struct Drawing {
    Drawing()
    {
        platform::setMessageResponder(
            [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
        doc = std::make_unique<CqelcadDoc>(settings);
        const int kinds[] = {FigureKind::Line, FigureKind::Arc, FigureKind::Circle, FigureKind::Text,
                             FigureKind::Dimension, 1012};
        for (int i = 1; i <= kFigures; ++i) {
            ZUKEI& z = doc->m_Figures[i];
            z = ZUKEI{};
            z.type = kinds[i % 6];
            z.sx = i * 0.5;
            z.sy = -i * 0.25;
            z.ex = i * 0.75;
            z.ey = i;
            z.r = 5.0;
            z.ea = 360.0;
            z.layer = i % 256;
            z.color = 0x00FF00;
            if (z.type == FigureKind::Text || z.type == FigureKind::Dimension)
                z.str = "寸法 " + std::to_string(i);
            else if (z.type == 1012)
                z.str = std::string(109, ' ') + "DR 8.6";
        }
        doc->m_FigureCount = kFigures;
        path = folder.path().toStdString() + "/bench.qe2";
        doc->WriteDrawingFile(path);
        bytes = static_cast<std::int64_t>(QFileInfo(QString::fromStdString(path)).size());
    }

    QTemporaryDir folder;
    SystemData settings;
    std::unique_ptr<CqelcadDoc> doc;
    std::string path;
    std::int64_t bytes = 0;
};

Drawing& drawing()
{
    static Drawing d;
    return d;
}

void BM_WriteDrawingFile(benchmark::State& state)
{
    Drawing& d = drawing();
    const std::vector<char> bytes = readPlain(d.path);
    SideBySide pair("write_fdatasync_rename");
    for (auto _ : state) {
        pair.ours([&] { d.doc->WriteDrawingFile(d.path); });
        pair.reference(state, [&] { writePlain(d.path, bytes); });
    }
    pair.report(state);
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

void BM_ReadDrawingFile(benchmark::State& state)
{
    Drawing& d = drawing();
    CqelcadDoc target(d.settings);
    SideBySide pair("read");
    for (auto _ : state) {
        pair.ours([&] { target.ReadDrawingFile(d.path, 0); });
        benchmark::DoNotOptimize(target.m_FigureCount);
        pair.reference(state, [&] { benchmark::DoNotOptimize(readPlain(d.path).size()); });
    }
    pair.report(state);
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

// The same file read into a new, empty drawing (the table emptied between
// runs, outside the time): the figures go straight into the free slots.
void BM_ReadDrawingFileIntoEmpty(benchmark::State& state)
{
    Drawing& d = drawing();
    CqelcadDoc target(d.settings);
    SideBySide pair("read");
    for (auto _ : state) {
        state.PauseTiming();
        target.ClearFigures();
        state.ResumeTiming();
        pair.ours([&] { target.ReadDrawingFile(d.path, 0); });
        benchmark::DoNotOptimize(target.m_FigureCount);
        pair.reference(state, [&] { benchmark::DoNotOptimize(readPlain(d.path).size()); });
    }
    pair.report(state);
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

BENCHMARK(BM_WriteDrawingFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDrawingFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDrawingFileIntoEmpty)->Unit(benchmark::kMillisecond);

} // namespace
