// DXF import of a large generated drawing (generated_dxf.h) into a
// full-size figure table, beside a C++ DXF library (dxflib) only parsing
// the same file, when that library is installed. Reports the bytes read
// per second and the ratio to the library.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/DxfReader.h"
#include "generated_dxf.h"
#include "platform/messagebox.h"
#include "side_by_side.h"

#ifdef QEL_BENCH_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

namespace {

#ifdef QEL_BENCH_DXFLIB
// Counts what the library hands over, so that its parse is not idle.
class CountingAdapter : public DL_CreationAdapter {
public:
    void addLine(const DL_LineData&) override { ++entities; }
    void addArc(const DL_ArcData&) override { ++entities; }
    void addCircle(const DL_CircleData&) override { ++entities; }
    void addText(const DL_TextData&) override { ++entities; }
    void addVertex(const DL_VertexData&) override { ++entities; }
    int entities = 0;
};
#endif

void BM_ImportLargeDxf(benchmark::State& state)
{
    // No box may wait for an answer during a measurement.
    platform::setMessageResponder(
        [](const platform::MessageRequest& req) { return platform::defaultAnswer(req.buttons); });
    const benchdxf::GeneratedDrawing& d = benchdxf::drawing();
    std::vector<ZUKEI> figs(FigureTable::Capacity);
    std::vector<int> disp(FigureTable::Capacity), sel(FigureTable::Capacity), mask(FigureTable::Capacity);
    int count = 0;
    SideBySide pair("dxflib");
    for (auto _ : state) {
        pair.ours([&] {
            DxfReader reader(figs.data(), disp.data(), sel.data(), mask.data(), 0);
            reader.ImportDxfFile(d.path());
            reader.GetConvertedCount(&count);
        });
        benchmark::DoNotOptimize(count);
#ifdef QEL_BENCH_DXFLIB
        pair.reference(state, [&] {
            CountingAdapter adapter;
            DL_Dxf dxf;
            dxf.in(d.path(), &adapter);
            benchmark::DoNotOptimize(adapter.entities);
        });
#endif
    }
    pair.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.bytes()));
    state.counters["MB"] = static_cast<double>(d.bytes()) / (1024.0 * 1024.0);
    state.counters["figures"] = count;
}
BENCHMARK(BM_ImportLargeDxf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
