// DXF import of one MTEXT of 4 MiB of formatting codes: codes without
// their ";" ("\A", "\S1^2 ") beside the same size of the same codes with
// it ("\A1;", "\S1^2;"), and 1 MiB of each beside. The scan of the codes
// is linear in the text: a code without its ";" costs a few times one
// with it (its characters stay in the text, which every later step reads),
// not a search to the end of the text, and four times the text takes
// about four times as long. The medians of five runs are reported; the
// ratio of the medians at the same size is the figure to watch.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "dxf_import_loop.h"

namespace {

constexpr std::size_t MiB = 1u << 20;
// Bytes of each group 3 part of the text, as writers split a long one.
constexpr std::size_t ChunkBytes = 250;

// A DXF file holding one MTEXT whose text repeats code to the given size;
// removed when the object goes.
class MTextFile {
public:
    MTextFile(const std::string& code, std::size_t bytes)
        : m_Path((std::filesystem::temp_directory_path() /
                  ("qel_bench_mtext_" + std::to_string(::getpid()) + ".dxf"))
                     .string())
    {
        std::string text;
        text.reserve(bytes + code.size());
        while (text.size() < bytes)
            text += code;
        std::ofstream out(m_Path, std::ios::binary | std::ios::trunc);
        out << "  0\nSECTION\n  2\nENTITIES\n  0\nMTEXT\n 10\n0\n 20\n0\n 40\n2.5\n";
        std::size_t at = 0;
        for (; text.size() - at > ChunkBytes; at += ChunkBytes)
            out << "  3\n" << text.substr(at, ChunkBytes) << "\n";
        out << "  1\n" << text.substr(at) << "\n  0\nENDSEC\n  0\nEOF\n";
    }
    ~MTextFile() { std::remove(m_Path.c_str()); }
    MTextFile(const MTextFile&) = delete;
    MTextFile& operator=(const MTextFile&) = delete;
    const std::string& path() const { return m_Path; }

private:
    std::string m_Path;
};

const char* const Codes[] = {"\\A", "\\A1;", "\\S1^2 ", "\\S1^2;"};

void BM_ImportMTextCodes(benchmark::State& state)
{
    const std::string code = Codes[state.range(0)];
    const MTextFile file(code, static_cast<std::size_t>(state.range(1)) * MiB);
    const int count = benchdxf::timeImports(state, file.path());
    state.SetLabel(code + " " + std::to_string(state.range(1)) + " MiB");
    state.counters["figures"] = count;
}
BENCHMARK(BM_ImportMTextCodes)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
