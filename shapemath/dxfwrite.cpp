#include "shapemath/sm_dxfwrite.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "platform/cp932.h"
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

// The character of UTF-8 at text[i] and its length in bytes; U+FFFD for
// one byte that begins no character.
std::pair<char32_t, std::size_t> nextCharacter(const std::string& text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead < 0x80)
        length = 1;
    else if ((lead >> 5) == 0x6)
        length = 2;
    else if ((lead >> 4) == 0xE)
        length = 3;
    else if ((lead >> 3) == 0x1E)
        length = 4;
    if (length == 0 || i + length > text.size())
        return {U'\uFFFD', 1};
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {U'\uFFFD', 1};
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    return {c, length};
}

// The text as the file holds it: each character code page 932 lacks as
// its escape, so that nothing is written as "?".
std::string escapedText(const std::string& text)
{
    if (platform::cp932::canEncode(text))
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = nextCharacter(text, i);
        const std::string one = text.substr(i, length);
        i += length;
        if (c != U'\uFFFD' && platform::cp932::canEncode(one)) {
            out += one;
        } else if (c > 0xFFFF) {
            const char32_t v = c - 0x10000;
            out += platform::formatC("\\U+%04X\\U+%04X", static_cast<unsigned>(0xD800 + (v >> 10)),
                                     static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        } else {
            out += platform::formatC("\\U+%04X", static_cast<unsigned>(c));
        }
    }
    return out;
}

void putText(platform::TextFile* f, const char* code, const std::string& text)
{
    f->writeLine(code);
    // A drawn text keeps the blanks at its end: they place it, as the
    // others do, when it is aligned to its right.
    f->writeRaw(platform::cp932::encode(escapedText(text)) + "\r\n");
}

double height(double z)
{
    return (z < -HeightLimit || z > HeightLimit) ? 0.0 : z;
}

// The DXF alignment of a text's attachment code (1 top left .. 9 bottom
// right): horizontal (group 72: 0 left, 1 centre, 2 right) and vertical
// (group 73: 3 top, 2 middle, 0 base line). False for a text that stands
// by the left of its base line (7, and 0, which is drawn as 7), which
// needs neither.
bool textAlignment(int attachment, int& horizontal, int& vertical)
{
    if (attachment < 1 || attachment > 9 || attachment == 7)
        return false;
    constexpr int Rows[3] = {3, 2, 0};
    horizontal = (attachment - 1) % 3;
    vertical = Rows[(attachment - 1) / 3];
    return true;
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

SM_API int gs_ExpdDxfPolyline(platform::TextFile* f, const ZUKEI* const* points, int count, int colourMode)
{
    using namespace dxfwrite;
    if (count < 1)
        return 1;
    const ZUKEI* first = points[0];
    put(f, "POLYLINE");
    gs_ExpdDxfatrr(f, first, colourMode);
    for (const char* line : {" 66", "1", " 70", "0"})
        put(f, line);
    putReal(f, " 10", 0.0);
    putReal(f, " 20", 0.0);
    putReal(f, " 30", 0.0);
    put(f, "  0");
    for (int i = 0; i < count; ++i) {
        put(f, "VERTEX");
        gs_ExpdDxfatrr(f, first, colourMode);
        putReal(f, " 10", points[i]->sx);
        putReal(f, " 20", points[i]->sy);
        putReal(f, " 30", 0.0);
        put(f, "  0");
    }
    put(f, "SEQEND");
    put(f, "  8");
    f->writeLine(platform::formatC("LAY-%d", first->layer));
    put(f, "  0");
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
    // A centred, right or top aligned text stands with that corner at its
    // point: other programs place such a TEXT by its alignment point
    // (group 11), which is the same point as group 10 here.
    int horizontal = 0, vertical = 0;
    if (textAlignment(z->ltype, horizontal, vertical)) {
        putInt(f, " 72", horizontal);
        putReal(f, " 11", z->sx);
        putReal(f, " 21", z->sy);
        putReal(f, " 31", height(z->sz));
        putInt(f, " 73", vertical);
    }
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
