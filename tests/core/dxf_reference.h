#pragma once
// Reading DXF fixtures for the import tests: the figures a file comes in
// as, and the reference an independent library wrote beside it (one
// entity a line: its kind and values; "ENTITY name" for an entity the
// library gives no geometry; an MTEXT's plain text on the line after).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/DxfReader.h"

namespace dxfref {

struct Reference {
    std::string kind;
    std::vector<double> values;
    std::string text;  // MTEXT: its plain text, line breaks as "\n"; ENTITY: the name
};

// The reference file name in the test data folder.
inline std::vector<Reference> reference(const std::string& name)
{
    std::vector<Reference> out;
    std::ifstream in(std::string(QEL_TEST_DATA) + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Reference r;
        fields >> r.kind;
        if (r.kind == "ENTITY") {
            fields >> r.text;
        } else {
            for (double v = 0.0; fields >> v;)
                r.values.push_back(v);
        }
        if (r.kind == "MTEXT")
            std::getline(in, r.text);
        out.push_back(r);
    }
    return out;
}

// The figures the file at path comes in as, every kind of entity read.
inline std::vector<ZUKEI> importedFigures(const std::string& path)
{
    std::vector<ZUKEI> figs(FigureTable::Capacity);
    std::vector<int> disp(FigureTable::Capacity), sel(FigureTable::Capacity), mask(FigureTable::Capacity);
    DxfReader reader(figs.data(), disp.data(), sel.data(), mask.data(), 0);
    reader.SetEntityFilter(0xFF);
    reader.ImportDxfFile(path);
    int count = 0;
    reader.GetConvertedCount(&count);
    return std::vector<ZUKEI>(figs.begin() + 1, figs.begin() + 1 + count);
}

} // namespace dxfref
