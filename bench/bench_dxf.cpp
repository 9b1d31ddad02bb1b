// DXF import of a large generated drawing (generated_dxf.h) into a
// full-size figure table, beside a C++ DXF library (dxflib) only parsing
// the same file, when that library is installed. Reports the bytes read
// per second and the ratio to the library. Then two hostile files: 200,000
// entities of 200,000 kinds the import passes over, and 1 MB of SPLINEs of
// degree 25 whose control points lie at +-1e15.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/DxfReader.h"
#include "dxf_import_loop.h"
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

// A file of the given entities, removed when the object goes.
class EntityFile {
public:
    EntityFile(const char* name, const std::string& entities)
        : m_Path((std::filesystem::temp_directory_path() /
                  (std::string(name) + "_" + std::to_string(::getpid()) + ".dxf"))
                     .string())
    {
        std::ofstream out(m_Path, std::ios::binary | std::ios::trunc);
        out << "  0\nSECTION\n  2\nENTITIES\n" << entities << "  0\nENDSEC\n  0\nEOF\n";
        m_Bytes = static_cast<std::size_t>(out.tellp());
    }
    ~EntityFile() { std::remove(m_Path.c_str()); }
    EntityFile(const EntityFile&) = delete;
    EntityFile& operator=(const EntityFile&) = delete;
    const std::string& path() const { return m_Path; }
    std::size_t bytes() const { return m_Bytes; }

private:
    std::string m_Path;
    std::size_t m_Bytes = 0;
};

void importOnce(benchmark::State& state, const EntityFile& file)
{
    const int count = benchdxf::timeImports(state, file.path());
    state.counters["MB"] = static_cast<double>(file.bytes()) / (1024.0 * 1024.0);
    state.counters["figures"] = count;
}

void BM_ImportManyKindsPassedOver(benchmark::State& state)
{
    std::string entities;
    for (int k = 0; k < 200000; ++k)
        entities += "  0\nKIND" + std::to_string(k) + "\n 10\n0\n 20\n0\n";
    const EntityFile file("qel_bench_dxf_kinds", entities);
    importOnce(state, file);
}
BENCHMARK(BM_ImportManyKindsPassedOver)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportHostileSplines(benchmark::State& state)
{
    std::string entities;
    unsigned seed = 7;
    while (entities.size() < (1u << 20)) {
        entities += "  0\nSPLINE\n 70\n8\n 71\n25\n";
        for (int i = 0; i < 26; ++i) {
            seed = seed * 1103515245u + 12345u;
            entities += std::string(" 10\n") + ((seed >> 16) & 1 ? "1e15" : "-1e15") + "\n 20\n" +
                        ((seed >> 17) & 1 ? "1e15" : "-1e15") + "\n 30\n0\n";
        }
    }
    const EntityFile file("qel_bench_dxf_splines", entities);
    importOnce(state, file);
}
BENCHMARK(BM_ImportHostileSplines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
