#include "shapemath/sm_dxfwrite.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "platform/numbers.h"
#include "platform/textfile.h"

namespace {
namespace dxfwrite {

struct LineTypeRecord {
    const char* name;
    const char* description;
    const char* group73;
    const char* code3;   // the group-code line in front of the description
    const char* code72;  // the group-code line in front of "65"
};

// The export's line-type table. "DASHEDOT" is the name entities of line
// type 3 carry, so it is defined as well, with the pattern of DASHDOT.
constexpr LineTypeRecord LineTypes[] = {
    {"CONTINUOUS", "Solid line", "0", "  3", " 72"},
    {"BORDER", "__ __ . __ __ .", "6", "  3", " 72"},
    {"CENTER", "____ _ ____ _", "4", "  3", " 72"},
    {"DASHDOT", "__ . __ . __ .", "4", "  3", " 72"},
    {"DASHED", "__ __ __ __ __", "2", "  3", " 72"},
    {"DIVIDE", "__ . . __ . . ", "6", "  3", "72"},
    {"DOT", "..............", "4", "  3", " 72"},
    {"HIDDEN", "_ _ _ _ _ _ _", "2", "  3", " 72"},
    {"PHANTOM", "_____ _ _ _____ _ _ ", "6", " 3", " 72"},
    {"DASHEDOT", "__ . __ . __ .", "4", "  3", " 72"},
};
constexpr int LayerTableSize = 16;
// Heights beyond this are written as 0.
constexpr double HeightLimit = 100000.0;

void put(platform::TextFile* f, const char* line)
{
    f->writeLine(line);
}

void putReal(platform::TextFile* f, const char* code, double v)
{
    f->writeLine(code);
    f->writeLine(platform::formatC("%5.16f", v));
}

void putInt(platform::TextFile* f, const char* code, int v)
{
    f->writeLine(code);
    f->writeLine(platform::formatC("%d", v));
}

void putText(platform::TextFile* f, const char* code, const std::string& text)
{
    f->writeLine(code);
    f->writeLine(text);
}

double height(double z)
{
    return (z < -HeightLimit || z > HeightLimit) ? 0.0 : z;
}

const char* lineTypeName(int ltype)
{
    switch (ltype) {
    case LineType::Hidden: return "HIDDEN";
    case LineType::Dashed: return "DASHED";
    case LineType::DashDot: return "DASHEDOT";
    case LineType::Divide: return "DIVIDE";
    default: return "CONTINUOUS";
    }
}

} // namespace dxfwrite
} // namespace

SM_API int gs_ExpdDxfColor16(int colour)
{
    struct Range {
        std::int32_t below;
        int number;
    };
    static constexpr Range Ranges[] = {
        {0, 7},          {0x80, 9},       {0x100, 1},      {0x4000, 10},    {0xFF00, 2},
        {0x10000, 3},    {0x800000, 12},  {0x800080, 13},  {0x808040, 14},  {0x808080, 8},
        {0xC0C0C0, 15},  {0xFF0000, 4},   {0xFF0100, 5},   {0xFFFF00, 6},
    };
    for (const Range& r : Ranges) {
        if (colour < r.below)
            return r.number;
    }
    return 7;
}

SM_API int gs_ExpdDxfLtype(platform::TextFile* f)
{
    using namespace dxfwrite;
    for (const char* line : {"  0", "TABLE", "  2", "DIMSTYLE", " 70", "0", "  0", "ENDTAB"})
        put(f, line);

    for (const char* line : {"  0", "TABLE", "  2", "LTYPE", " 70"})
        put(f, line);
    f->writeLine(platform::formatC("%d", static_cast<int>(std::size(LineTypes))));
    for (const LineTypeRecord& t : LineTypes) {
        for (const char* line : {"  0", "LTYPE", "  2", t.name, " 70", "64", t.code3, t.description,
                                 t.code72, "65", " 73", t.group73})
            put(f, line);
        if (std::string(t.name) == "CONTINUOUS") {
            put(f, " 40");
            put(f, "0");
        }
    }
    put(f, "  0");
    put(f, "ENDTAB");

    for (const char* line : {" 0", "TABLE", "  2", "LAYER", " 70"})
        put(f, line);
    f->writeLine(platform::formatC("%d", LayerTableSize));
    for (int n = 0; n < LayerTableSize; ++n) {
        put(f, "  0");
        put(f, "LAYER");
        put(f, " 2");
        f->writeLine(platform::formatC("LAY-%d", n));
        for (const char* line : {" 70", "0", " 62", "7", "  6", "CONTINUOUS"})
            put(f, line);
    }
    put(f, "  0");
    put(f, "ENDTAB");
    return 1;
}

SM_API int gs_ExpdDxfatrr(platform::TextFile* f, const ZUKEI* z, int colourMode)
{
    using namespace dxfwrite;
    put(f, "  8");
    f->writeLine(platform::formatC("LAY-%d", z->layer));
    put(f, " 62");
    if (colourMode == 0)
        f->writeLine(platform::formatC("0x%x", static_cast<unsigned>(z->color)));
    else
        f->writeLine(platform::formatC("%d", gs_ExpdDxfColor16(static_cast<std::int32_t>(z->color))));
    put(f, "  6");
    put(f, lineTypeName(z->ltype));
    return 1;
}

SM_API int gs_ExpdDxfLine(platform::TextFile* f, const ZUKEI* z, int colourMode)
{
    using namespace dxfwrite;
    put(f, "LINE");
    gs_ExpdDxfatrr(f, z, colourMode);
    putReal(f, " 10", z->sx);
    putReal(f, " 20", z->sy);
    putReal(f, " 30", height(z->sz));
    putReal(f, " 11", z->ex);
    putReal(f, " 21", z->ey);
    putReal(f, " 31", height(z->ez));
    put(f, "  0");
    return 1;
}

SM_API int gs_ExpdDxfArc(platform::TextFile* f, const ZUKEI* z, int colourMode)
{
    using namespace dxfwrite;
    double r = z->r;
    double a = z->sa;
    double b = z->ea;
    if (r < 0.0) {
        r = -r;
        std::swap(a, b);
    }
    if (a < 0.0)
        a += 360.0;
    if (b < 0.0)
        b += 360.0;
    put(f, "ARC");
    gs_ExpdDxfatrr(f, z, colourMode);
    putReal(f, " 10", z->sx);
    putReal(f, " 20", z->sy);
    putReal(f, " 30", height(z->sz));
    putReal(f, " 40", r);
    putReal(f, " 50", a);
    putReal(f, " 51", b);
    put(f, "  0");
    return 1;
}

SM_API int gs_ExpdDxfCircle(platform::TextFile* f, const ZUKEI* z, int colourMode)
{
    using namespace dxfwrite;
    put(f, "CIRCLE");
    gs_ExpdDxfatrr(f, z, colourMode);
    putReal(f, " 10", z->sx);
    putReal(f, " 20", z->sy);
    putReal(f, " 30", height(z->sz));
    putReal(f, " 40", std::fabs(z->r));
    put(f, "  0");
    return 1;
}

SM_API int gs_ExpdDxfText151(platform::TextFile* f, const ZUKEI* z, int colourMode)
{
    using namespace dxfwrite;
    put(f, "TEXT");
    gs_ExpdDxfatrr(f, z, colourMode);
    putReal(f, " 10", z->sx);
    putReal(f, " 20", z->sy);
    putReal(f, " 30", height(z->sz));
    // The height keeps its decimals: a 2.5 text must not come back as 2.
    putReal(f, " 40", z->r);
    putText(f, "  1", z->str);
    putReal(f, " 50", z->sa);
    put(f, "  0");
    return 1;
}

SM_API int gs_ExpdDxfText(platform::TextFile* f, const ZUKEI* z, int colourMode)
{
    using namespace dxfwrite;
    put(f, "TEXT");
    gs_ExpdDxfatrr(f, z, colourMode);
    putReal(f, " 10", z->sa);
    putReal(f, " 20", z->ea);
    putReal(f, " 30", height(z->sz));
    putInt(f, " 40", z->lwidth);
    putText(f, "  1", z->str);
    putReal(f, " 50", z->r);
    put(f, "  0");
    return 1;
}
