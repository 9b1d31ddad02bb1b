#pragma once
// The timed loop of a DXF import benchmark: the whole import of the file at
// path, every box answered as by default; the figures it made.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/DxfReader.h"
#include "platform/messagebox.h"

namespace benchdxf {

inline int timeImports(benchmark::State& state, const std::string& path)
{
    platform::setMessageResponder(
        [](const platform::MessageRequest& req) { return platform::defaultAnswer(req.buttons); });
    std::vector<ZUKEI> figs(FigureTable::Capacity);
    std::vector<int> disp(FigureTable::Capacity), sel(FigureTable::Capacity), mask(FigureTable::Capacity);
    int count = 0;
    for (auto _ : state) {
        DxfReader reader(figs.data(), disp.data(), sel.data(), mask.data(), 0);
        reader.ImportDxfFile(path);
        reader.GetConvertedCount(&count);
        benchmark::DoNotOptimize(count);
    }
    return count;
}

} // namespace benchdxf
