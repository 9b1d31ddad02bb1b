// DXF import: the reader and its sections and tables, the entity filter,
// the figure table it appends to, files that are no DXF or end too soon,
// and the progress window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/DxfReader.h"
#include "frame/MainFrame.h"
#include "frame/ProgressWindow.h"
#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "test_dxf_text.h"

namespace {

constexpr double Eps = 1e-9;

// The colour the tests give DXF colour number n.
constexpr COLORREF ctb(int n)
{
    return 0x0A0000u + static_cast<COLORREF>(n);
}

std::array<COLORREF, 15> testColours()
{
    std::array<COLORREF, 15> c{};
    for (int n = 1; n <= 15; ++n)
        c[n - 1] = ctb(n);
    return c;
}

// A figure table of the document's size.
struct Table {
    std::vector<ZUKEI> figs = std::vector<ZUKEI>(FigureTable::Capacity);
    std::vector<int> disp = std::vector<int>(FigureTable::Capacity, 0);
    std::vector<int> sel = std::vector<int>(FigureTable::Capacity, 0);
    std::vector<int> mask = std::vector<int>(FigureTable::Capacity, 0);
    int count = 0;

    // Imports path with the test colours; returns the new count.
    int import(const std::string& path, int filter = 0xFF)
    {
        DxfReader reader(figs.data(), disp.data(), sel.data(), mask.data(), count);
        reader.SetColorTable(testColours());
        reader.SetEntityFilter(filter);
        reader.ImportDxfFile(path);
        reader.GetConvertedCount(&count);
        return count;
    }
};

using dxftext::dxf;

std::string entities(const std::string& body)
{
    return dxf("0|SECTION|2|ENTITIES|" + body + "|0|ENDSEC|0|EOF");
}

// Writes the text (UTF-8) as the CP932 file name and returns its name.
std::string writeFile(const std::string& name, const std::string& text)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << platform::cp932::encode(text);
    return name;
}

std::string fixture(const char* name)
{
    return std::string(QEL_TEST_DATA) + "/" + name;
}

struct Expected {
    int index;
    int type;
    double sx, sy, ex, ey, r, sa, ea;
    int layer, ltype, lwidth;
    COLORREF colour;
    const char* str;
};

void expectFigure(const Table& t, const Expected& e)
{
    SCOPED_TRACE(e.index);
    const ZUKEI& z = t.figs[e.index];
    EXPECT_EQ(z.type, e.type);
    EXPECT_NEAR(z.sx, e.sx, Eps);
    EXPECT_NEAR(z.sy, e.sy, Eps);
    EXPECT_NEAR(z.ex, e.ex, Eps);
    EXPECT_NEAR(z.ey, e.ey, Eps);
    EXPECT_NEAR(z.r, e.r, Eps);
    EXPECT_NEAR(z.sa, e.sa, Eps);
    EXPECT_NEAR(z.ea, e.ea, Eps);
    EXPECT_EQ(z.layer, e.layer);
    EXPECT_EQ(z.ltype, e.ltype);
    EXPECT_EQ(z.lwidth, e.lwidth);
    EXPECT_EQ(z.color, e.colour);
    EXPECT_EQ(z.str, e.str);
    EXPECT_EQ(t.disp[e.index], 1);
    EXPECT_EQ(t.sel[e.index], 0);
    EXPECT_EQ(t.mask[e.index], 0);
}

TEST(DxfImport, ReadsEveryEntityKindWithItsTables)
{
    platform::RecordingResponder boxes;
    Table t;
    t.count = 2;
    // Slots behind the count may hold stale flags from an earlier cut-back.
    for (int i = 3; i <= 18; ++i) {
        t.disp[i] = 0;
        t.sel[i] = 1;
        t.mask[i] = 1;
    }
    const int count = t.import(fixture("dxf_entities.dxf"));
    // The POINT and ELLIPSE are passed over, and the user is told.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"次の図形は読み込まれていません\n\nPOINT　1\nELLIPSE　1"});

    // Layers: head 0, "0" 1, "WALL" 2 (colour 1, HIDDEN), "TEXT" 3
    // (colour 40, CENTER).
    const Expected expected[] = {
        {3, 101, 1, 2, 11, 2, 0, 0, 360, 2, 1, 0, ctb(1), ""},
        {4, 122, 5, 5, 0, 0, 2.5, 30, 120, 1, 0, 0, ctb(7), ""},
        {5, 123, -4, 6, 0, 0, 3, 0, 360, 1, 0, 0, ctb(3), ""},
        {6, 151, 10, 20, 0, 0, 3.5, 0, 360, 3, 7, 0, ctb(1), "φ50"},
        // Style TATE is vertical: mark 68 and the angle of vertical MTEXT.
        {7, 153, 30, 40, 0, 0, 2, 90.2, 360, 1, 5, 68, ctb(7), "{R5}"},
        // The POLYLINE's own point is no vertex; the vertex at the origin is.
        {8, 101, 0, 0, 10, 0, 0, 0, 360, 2, 1, 0, ctb(1), ""},
        {10, 101, 10, 10, 0, 0, 0, 0, 360, 2, 1, 0, ctb(1), ""},
        // LWPOLYLINE flags 129: closed, back to its first vertex.
        {11, 104, 0, 0, 0, 0, 0, 0, 360, 1, 0, 0, ctb(7), ""},
        {12, 105, 4, 0, 4, 0, 0, 0, 360, 1, 0, 0, ctb(7), ""},
        {13, 105, 4, 3, 4, 3, 0, 0, 360, 1, 0, 0, ctb(7), ""},
        {14, 105, 0, 3, 0, 3, 0, 0, 360, 1, 0, 0, ctb(7), ""},
        {15, 105, 0, 0, 0, 0, 0, 0, 360, 1, 0, 0, ctb(7), ""},
        // The SPLINE is a cubic of three control points: the quadratic from
        // (0, 0) over (5, 4) to (10, 0), as points on the curve.
        {16, 104, 0, 0, 0, 0, 0, 0, 360, 1, 0, 0, ctb(7), ""},
        {count, 105, 10, 0, 10, 0, 0, 0, 360, 1, 0, 0, ctb(7), ""},
    };
    for (const Expected& e : expected)
        expectFigure(t, e);
    EXPECT_NEAR(t.figs[5].dval, 1.5, Eps);
    double top = 0.0;
    for (int i = 17; i < count; ++i) {
        EXPECT_EQ(t.figs[i].type, 105);
        top = std::max(top, t.figs[i].sy);
    }
    EXPECT_NEAR(top, 4.0, 1e-3);

    // The half circle of bulge 1 from (10, 0) to (10, 10): radius half the
    // chord, counter-clockwise, centre in the middle of the chord.
    const ZUKEI& arc = t.figs[9];
    EXPECT_EQ(arc.type, 122);
    EXPECT_DOUBLE_EQ(arc.r, 5.0);
    EXPECT_DOUBLE_EQ(arc.sx, 10.0);
    EXPECT_DOUBLE_EQ(arc.sy, 5.0);
    EXPECT_EQ(arc.layer, 2);
}

TEST(DxfImport, OnlyTheEntitiesSectionHoldsFigures)
{
    // Tables after the STYLE table, a block named ENTITIES holding a line,
    // an INSERT of it and an OBJECTS section: only the circle is a figure.
    Table t;
    EXPECT_EQ(t.import(fixture("dxf_blocks.dxf")), 1);
    expectFigure(t, {1, 123, 7, 8, 0, 0, 4, 0, 360, 1, 0, 0, ctb(2), ""});

    // A file without an ENTITIES section has nothing to import.
    const std::string tablesOnly =
        writeFile("tables_only.dxf", dxf("0|SECTION|2|TABLES|0|TABLE|2|STYLE|70|1|0|STYLE|2|S|70|0|"
                                         "0|ENDTAB|0|ENDSEC|0|SECTION|2|BLOCKS|0|BLOCK|2|B|0|"
                                         "CIRCLE|10|1|20|1|40|1|0|ENDBLK|0|ENDSEC|0|EOF"));
    Table empty;
    EXPECT_EQ(empty.import(tablesOnly), 0);
}

TEST(DxfImport, BrokenFilesLeaveTheTableAsItWas)
{
    const std::string noEof = writeFile("no_eof.dxf", dxf("0|SECTION|2|ENTITIES|0|LINE|10|0|20|0|11|1|21|1|"
                                                          "0|CIRCLE|10|0|20|0|40|1|0|ENDSEC"));
    const std::string noValue = writeFile("no_value.dxf", dxf("0|SECTION|2|ENTITIES|0|LINE|10|0|20|0|11|1|21|1|0"));
    const std::string badCode = writeFile("bad_code.dxf", entities("0|LINE|10|0|20|0|1x|1|21|1"));
    const std::string emptyFile = writeFile("empty.dxf", "");
    const std::string binary = writeFile("binary.dxf", "AutoCAD Binary DXF\r\n\x1a");
    const struct {
        std::string path;
        platform::FileError::Kind kind;
    } cases[] = {
        {fixture("dxf_not_dxf.dxf"), platform::FileError::Kind::Format},
        {fixture("dxf_cut_short.dxf"), platform::FileError::Kind::EndOfFile},
        {noEof, platform::FileError::Kind::EndOfFile},
        {noValue, platform::FileError::Kind::EndOfFile},
        {badCode, platform::FileError::Kind::Format},
        {emptyFile, platform::FileError::Kind::Format},
        {binary, platform::FileError::Kind::Format},
        {"no_such_file.dxf", platform::FileError::Kind::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Table t;
        t.count = 2;
        t.figs[3].type = 0;
        t.disp[3] = 7;
        DxfReader reader(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.count);
        try {
            reader.ImportDxfFile(c.path);
            ADD_FAILURE() << "no file error";
        } catch (const platform::FileError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.path(), c.path);
        }
        int count = -1;
        reader.GetConvertedCount(&count);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(t.figs[3].type, 0);
        EXPECT_EQ(t.disp[3], 7);
    }
}

// The line of the file at which text stands as a whole line (1 for the
// first), 0 when none.
unsigned long long lineOf(const std::string& path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (unsigned long long n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == text)
            return n;
    }
    return 0;
}

// Expects the import of path to be refused for the value text at line,
// with the table as it was.
void expectRefusedAt(const std::string& path, unsigned long long line, const std::string& text)
{
    Table t;
    t.count = 2;
    t.figs[3].type = 0;
    try {
        t.import(path);
        ADD_FAILURE() << "imported";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.kind(), platform::FileError::Kind::Format);
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.note(), std::to_string(line) + " 行目に読めない数値があります（" + text + "）");
    }
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.figs[3].type, 0);
}

// Drawings written by ezdxf with "inf", "nan" and "-inf" in a point, a
// radius and an angle are refused by the line of the value, beside the
// same drawing with ordinary values.
TEST(DxfImport, ValuesEzdxfWritesForInfinitiesAndNaNsRefuseTheFileByTheirLine)
{
    Table ordinary;
    ASSERT_EQ(ordinary.import(fixture("dxf_finite.dxf")), 3);
    EXPECT_EQ(ordinary.figs[1].ex, 40.0);
    EXPECT_EQ(ordinary.figs[2].r, 5.0);
    EXPECT_EQ(ordinary.figs[3].sa, 30.0);

    const struct {
        const char* file;
        const char* value;
    } cases[] = {
        {"dxf_non_finite_line.dxf", "inf"},
        {"dxf_non_finite_circle.dxf", "nan"},
        {"dxf_non_finite_arc.dxf", "-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const unsigned long long line = lineOf(fixture(c.file), c.value);
        ASSERT_GT(line, 0u);
        expectRefusedAt(fixture(c.file), line, c.value);
    }
}

// Every value the reader takes into a figure, written as an infinity, a
// NaN or a number beyond a double, refuses the file by its line, as an
// ordinary value in its place imports. A width code of an MTEXT text that
// is no finite number refuses it by the entity's line; an entity of a kind
// switched off refuses nothing.
TEST(DxfImport, AValueThatIsNoFiniteNumberRefusesTheFileByItsLine)
{
    const struct {
        const char* name;
        std::string body;  // "@" is the value
    } kinds[] = {
        {"line end", "0|LINE|10|0|20|0|11|@|21|1"},
        {"circle radius", "0|CIRCLE|10|0|20|0|40|@"},
        {"arc end angle", "0|ARC|10|0|20|0|40|1|50|0|51|@"},
        {"text height", "0|TEXT|10|0|20|0|40|@|1|T"},
        {"extrusion", "0|CIRCLE|10|0|20|0|40|1|210|0|220|0|230|@"},
        {"polyline bulge", "0|LWPOLYLINE|90|2|10|0|20|0|42|@|10|4|20|0"},
        {"polyline vertex", "0|POLYLINE|66|1|70|0|0|VERTEX|10|0|20|0|0|VERTEX|10|2|20|@|0|SEQEND"},
        {"spline point", "0|SPLINE|71|1|10|0|20|0|10|@|20|2"},
        {"mtext width code", "0|MTEXT|10|0|20|0|40|1|1|\\W@;ABC"},
    };
    const struct {
        const char* text;
        bool refused;
    } values[] = {
        {"1.5", false}, {"inf", true},      {"-inf", true},     {"Infinity", true},
        {"NaN", true},  {"1e309", true},    {"-1e999", true},
    };
    for (const auto& e : kinds) {
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(e.name) + " " + v.text);
            std::string body = e.body;
            body.replace(body.find('@'), 1, v.text);
            const std::string path = writeFile("non_finite.dxf", entities(body));
            if (!v.refused) {
                Table t;
                EXPECT_GE(t.import(path), 1);
                continue;
            }
            const bool inText = body.find("\\W") != std::string::npos;
            const unsigned long long line = lineOf(path, inText ? "MTEXT" : v.text);
            ASSERT_GT(line, 0u);
            if (!inText) {
                expectRefusedAt(path, line, v.text);
                continue;
            }
            Table t;
            try {
                t.import(path);
                ADD_FAILURE() << "imported";
            } catch (const platform::FileError& err) {
                EXPECT_EQ(err.note(), std::to_string(line) + " 行目の図形に読めない数値があります（MTEXT）");
            }
            EXPECT_EQ(t.count, 0);
        }
    }
    // A kind switched off gives no figure: its values refuse nothing.
    const std::string path =
        writeFile("switched_off.dxf", entities("0|LINE|10|0|20|0|11|1|21|1|0|CIRCLE|10|0|20|0|40|nan"));
    Table t;
    EXPECT_EQ(t.import(path, 0xFF & ~0x4), 1);
    EXPECT_EQ(t.figs[1].type, FigureKind::Line);
}

TEST(DxfImport, RecordMarkersAreGroupCodeZeroWithBlanks)
{
    // "0", "  0" and "0  " start records; "00" is a group 0 inside one.
    const std::string path = writeFile(
        "markers.dxf", entities("0|LINE|10|1|20|1|11|2|21|2|  0|LINE|10|3|20|3|11|4|21|4|"
                                "0  |LINE|10|5|20|5|11|6|21|6|00|CIRCLE|40|9"));
    Table t;
    EXPECT_EQ(t.import(path), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(t.figs[i].type, 101);
        EXPECT_EQ(t.figs[i].sx, 2.0 * i - 1);
    }
}

TEST(DxfImport, GroupCodesReadTheSameInEveryForm)
{
    // The usual right-aligned form is read apart from the others; a code
    // with a sign, blanks after or between its digits, or leading zeros
    // is the same code; a negative one or one beyond 400 is none, which
    // leaves the circle without its centre.
    const struct {
        const char* code;
        bool isTen;
    } cases[] = {
        {"10", true},    {" 10", true},   {"  10", true},  {"   10", true}, {"010", true},
        {"000010", true}, {"10 ", true},  {"1 0", true},   {"+10", true},   {" +10", true},
        {"-10", false},  {"1010", false}, {"0000000010", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string path = writeFile(
            "code_forms.dxf", entities(std::string("0|CIRCLE|") + c.code + "|7|20|1|40|2"));
        Table t;
        ASSERT_EQ(t.import(path), c.isTen ? 1 : 0);
        if (c.isTen) {
            EXPECT_EQ(t.figs[1].sx, 7.0);
            EXPECT_EQ(t.figs[1].sy, 1.0);
            EXPECT_EQ(t.figs[1].r, 2.0);
        }
    }
}

TEST(DxfImport, PairsOverTheReadersBlockEndsComeInAsAnyOthers)
{
    // The reader takes the file in blocks of 1 MB. Comments pad a file so
    // that a block ends between a group code and its value, inside a group
    // code and inside a CP932 text; each entity comes in as the same
    // entity of a small file does.
    constexpr std::size_t Block = 1u << 20;
    const std::string entity =
        platform::cp932::encode(dxf("0|TEXT|8|層1|10|1.5|20|-2.25|40|2.5|1|文字列テキスト"));
    const std::size_t splits[] = {entity.find("\n10\n") + 4, entity.find("\n20\n") + 2,
                                  entity.find("文字列") + 3};
    std::string big = dxf("0|SECTION|2|ENTITIES");
    std::string small = big;
    for (std::size_t k = 0; k < std::size(splits); ++k) {
        const std::size_t comment = 4 + 1;  // "999\n", the text, "\n"
        const std::size_t pad = (k + 1) * Block - big.size() - comment - splits[k];
        big += "999\n" + std::string(pad, 'x') + "\n" + entity;
        small += entity;
    }
    big += dxf("0|ENDSEC|0|EOF");
    small += dxf("0|ENDSEC|0|EOF");
    ASSERT_GT(big.size(), 3 * Block);
    for (const auto& [name, bytes] : {std::pair{"blocks_big.dxf", &big}, std::pair{"blocks_small.dxf", &small}}) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << *bytes;
    }

    Table overBlocks, inOne;
    ASSERT_EQ(overBlocks.import("blocks_big.dxf"), 3);
    ASSERT_EQ(inOne.import("blocks_small.dxf"), 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const ZUKEI& a = overBlocks.figs[i];
        const ZUKEI& b = inOne.figs[i];
        EXPECT_EQ(a.type, FigureKind::DxfText);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.sx, 1.5);
        EXPECT_EQ(a.sy, -2.25);
        EXPECT_EQ(a.r, b.r);
        EXPECT_EQ(a.layer, b.layer);
        EXPECT_EQ(a.ltype, b.ltype);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.str, "文字列テキスト");
    }
}

TEST(DxfImport, TextsAfterAPlainAsciiBlockAreDecoded)
{
    // Values are taken as read while every byte read so far is ASCII; a
    // CP932 text first met in a later block, or in a line that runs into
    // one, is decoded as in a small file.
    constexpr std::size_t Block = 1u << 20;
    const std::string entity = platform::cp932::encode(dxf("0|TEXT|10|1|20|2|40|3|1|漢字テキスト"));
    const std::string head = dxf("0|SECTION|2|ENTITIES");
    const std::string tail = dxf("0|ENDSEC|0|EOF");
    const std::size_t textStart = entity.size() - 1 - std::string(platform::cp932::encode("漢字テキスト")).size();
    // The text lies in the second block, or starts 2 bytes before its start.
    for (const std::size_t before : {std::size_t{0}, std::size_t{2}}) {
        SCOPED_TRACE(before);
        const std::size_t pad = Block - before - head.size() - 5 - textStart;
        const std::string big = head + "999\n" + std::string(pad, 'x') + "\n" + entity + tail;
        ASSERT_EQ(big.compare(Block - before, 2, platform::cp932::encode("漢")), 0);
        std::ofstream("ascii_first.dxf", std::ios::binary | std::ios::trunc) << big;
        Table t;
        ASSERT_EQ(t.import("ascii_first.dxf"), 1);
        EXPECT_EQ(t.figs[1].str, "漢字テキスト");
        EXPECT_EQ(t.figs[1].sx, 1.0);
    }
}

TEST(DxfImport, TheFilterChoosesTheKindsImported)
{
    const std::string path = writeFile(
        "filter.dxf",
        entities("0|LINE|10|0|20|0|11|1|21|1|0|ARC|10|0|20|0|40|1|50|0|51|90|"
                 "0|CIRCLE|10|0|20|0|40|1|0|TEXT|10|0|20|0|40|1|1|T|0|MTEXT|10|0|20|0|40|1|1|M|"
                 "0|LWPOLYLINE|70|0|10|0|20|0|10|1|20|0|"
                 "0|POLYLINE|10|0|20|0|30|0|0|VERTEX|10|0|20|0|0|VERTEX|10|2|20|0|0|SEQEND|"
                 "0|SPLINE|10|0|20|0|10|1|20|1"));
    const struct {
        int mask;
        std::vector<int> kinds;
    } cases[] = {
        {0xFF, {101, 122, 123, 151, 153, 104, 105, 101, 104, 105}},
        {0, {}},  // every kind switched off
        {1 << 0, {101}},
        {1 << 1, {122}},
        {1 << 2, {123}},
        {1 << 3, {104, 105, 101}},
        {1 << 4, {104, 105}},
        {1 << 6, {151, 153}},
        {(1 << 5) | (1 << 7), {}},  // dimension and point switch nothing
    };
    for (const auto& c : cases) {
        Table t;
        t.import(path, c.mask);
        std::vector<int> kinds;
        for (int i = 1; i <= t.count; ++i)
            kinds.push_back(t.figs[i].type);
        EXPECT_EQ(kinds, c.kinds) << "mask " << c.mask;
    }
}

TEST(DxfImport, AppendsUpToTheTableLimitOnly)
{
    platform::RecordingResponder boxes;
    const std::string path =
        writeFile("three.dxf", entities("0|LINE|10|1|20|0|11|0|21|0|0|LINE|10|2|20|0|11|0|21|0|"
                                        "0|LINE|10|3|20|0|11|0|21|0"));
    Table t;
    t.count = FigureTable::AppendLimit - 1;
    EXPECT_EQ(t.import(path), FigureTable::AppendLimit + 1);
    EXPECT_EQ(t.figs[FigureTable::AppendLimit + 1].sx, 2.0);
    EXPECT_EQ(t.figs[FigureTable::AppendLimit + 2].type, 0);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{FigureTable::FullMessage});
}

std::string layerTable(int layers)
{
    std::string t = "0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|" + std::to_string(layers);
    for (int n = 1; n <= layers; ++n)
        t += "|0|LAYER|2|L" + std::to_string(n) + "|70|0|62|" + std::to_string(n % 15 + 1) + "|6|HIDDEN";
    return t + "|0|ENDTAB|0|ENDSEC|";
}

TEST(DxfImport, LayersAreFoundByNameUpToTheLimit)
{
    platform::RecordingResponder boxes;
    const std::string body =
        "0|SECTION|2|ENTITIES|0|CIRCLE|8|L1024|10|0|20|0|40|1|0|CIRCLE|8|L1025|10|0|20|0|40|1|"
        "0|CIRCLE|8|L7|10|0|20|0|40|1|0|ENDSEC|0|EOF";
    const std::string path = writeFile("layers.dxf", dxf(layerTable(1025) + body));
    Table t;
    EXPECT_EQ(t.import(path), 3);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"レイヤー数の最大値1024を超えました"});
    // The 1025th layer is not kept: its figure takes layer 1's attributes.
    const struct {
        int index, layer;
        COLORREF colour;
    } cases[] = {{1, 1024, ctb(1024 % 15 + 1)}, {2, 1, ctb(2)}, {3, 7, ctb(8)}};
    for (const auto& c : cases) {
        EXPECT_EQ(t.figs[c.index].layer, c.layer) << c.index;
        EXPECT_EQ(t.figs[c.index].color, c.colour) << c.index;
        EXPECT_EQ(t.figs[c.index].ltype, 1) << c.index;
    }

    // Without a LAYER table: layer 299, colour entry 15, continuous.
    Table none;
    none.import(writeFile("no_layers.dxf", entities("0|CIRCLE|8|X|10|0|20|0|40|1")));
    EXPECT_EQ(none.figs[1].layer, 299);
    EXPECT_EQ(none.figs[1].color, ctb(15));
    EXPECT_EQ(none.figs[1].ltype, 0);
}

TEST(DxfImport, StylesBeyondTheLimitAreDropped)
{
    platform::RecordingResponder boxes;
    std::string table = "0|SECTION|2|TABLES|0|TABLE|2|STYLE|70|256";
    for (int n = 1; n <= 256; ++n)
        table += "|0|STYLE|2|S" + std::to_string(n) + "|70|" + (n == 256 ? "4" : "0");
    table += "|0|ENDTAB|0|ENDSEC|";
    // The 256th style is vertical but is not kept: its text is upright.
    const std::string path = writeFile(
        "styles.dxf", dxf(table + "0|SECTION|2|ENTITIES|0|TEXT|7|S256|10|0|20|0|40|1|50|30|1|A|"
                                  "0|ENDSEC|0|EOF"));
    Table t;
    EXPECT_EQ(t.import(path), 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"スタイル数の最大値255を超えました"});
    EXPECT_EQ(t.figs[1].lwidth, 0);
    EXPECT_EQ(t.figs[1].sa, 30.0);
}

TEST(DxfImport, TheProgressWindowShowsTheImportAndClosesOnEveryPath)
{
    CMainFrame frame;
    struct Seen {
        bool open = false;
        QString lines[3];
    } seen;
    platform::setMessageResponder([&](const platform::MessageRequest& req) {
        seen.open = m_pAniProgr != nullptr;
        if (m_pAniProgr) {
            for (int i = 0; i < 3; ++i)
                seen.lines[i] = m_pAniProgr->Line(i + 1);
        }
        return platform::defaultAnswer(req.buttons);
    });
    // A line with three points shows its message during the import.
    const std::string path = writeFile(
        "progress.dxf",
        dxf("0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|9|$LTSCALE|40|1.0|0|ENDSEC|"
            "0|SECTION|2|TABLES|0|TABLE|2|LTYPE|70|1|0|LTYPE|2|CONTINUOUS|70|0|0|ENDTAB|"
            "0|TABLE|2|LAYER|70|2|0|LAYER|2|A|70|0|62|7|0|LAYER|2|B|70|0|62|1|0|ENDTAB|0|ENDSEC|"
            "0|SECTION|2|ENTITIES|0|LINE|10|0|20|0|11|1|21|1|10|2|20|2|0|ENDSEC|0|EOF"));
    Table t;
    t.import(path);
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.lines[0].toStdString(), "AC1015   >> LTYPE 1   >> LAYER 2");
    EXPECT_EQ(seen.lines[1].toStdString(), "LINE");
    EXPECT_EQ(seen.lines[2].toStdString(), "    qelCAD DXF Converter ver 1.00");
    EXPECT_EQ(m_pAniProgr, nullptr);

    for (const std::string& broken : {fixture("dxf_cut_short.dxf"), std::string("missing.dxf")}) {
        Table b;
        EXPECT_THROW(b.import(broken), platform::FileError);
        EXPECT_EQ(m_pAniProgr, nullptr) << broken;
    }
    platform::setMessageResponder(
        [](const platform::MessageRequest& req) { return platform::defaultAnswer(req.buttons); });
}

} // namespace

TEST(DxfImport, EntitiesPassedOverAreListedOnce)
{
    // Written by another library: lines and a circle beside ellipses, block
    // references, a hatch, a dimension, points and a solid.
    platform::RecordingResponder boxes;
    Table t;
    EXPECT_EQ(t.import(fixture("dxf_passed_over.dxf")), 3);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"次の図形は読み込まれていません\n\n"
                                                      "ELLIPSE　2\nINSERT　3\nHATCH　1\n"
                                                      "DIMENSION　1\nPOINT　2\nSOLID　1"});

    // A file whose every entity is read says nothing; nor do kinds the
    // filter switched off, and a block reference's end of attributes is no
    // entity of its own.
    const struct {
        std::string body;
        int filter;
        std::vector<std::string> boxes;
    } cases[] = {
        {"0|LINE|10|0|20|0|11|1|21|1|0|CIRCLE|10|0|20|0|40|1", 0xFF, {}},
        {"0|LINE|10|0|20|0|11|1|21|1|0|CIRCLE|10|0|20|0|40|1", 1 << 2, {}},
        {"0|INSERT|2|B|10|0|20|0|0|ATTRIB|1|A|10|0|20|0|0|SEQEND|0|VIEWPORT|10|0|20|0", 0xFF,
         {"次の図形は読み込まれていません\n\nINSERT　1\nATTRIB　1"}},
    };
    for (const auto& c : cases) {
        platform::RecordingResponder caseBoxes;
        Table u;
        u.import(writeFile("passed_over_case.dxf", entities(c.body)), c.filter);
        EXPECT_EQ(caseBoxes.texts(), c.boxes) << c.body;
    }

    // Many kinds: the first twenty by name, the rest summed up.
    std::string many;
    for (int k = 0; k < 23; ++k)
        many += "0|KIND" + std::to_string(k) + "|10|0|20|0|";
    platform::RecordingResponder manyBoxes;
    Table m;
    m.import(writeFile("passed_over_many.dxf", entities(many + "0|KIND0|10|0|20|0")));
    ASSERT_EQ(manyBoxes.texts().size(), 1u);
    const std::string text = manyBoxes.texts()[0];
    EXPECT_NE(text.find("\nKIND0　2\n"), std::string::npos);
    EXPECT_NE(text.find("\nKIND19　1\nほか 3 種類　3"), std::string::npos);
    EXPECT_EQ(text.find("KIND20"), std::string::npos);

    // 20,000 kinds, each met twice, around the lines that are read: every
    // one counted, and the lines in.
    std::string kinds = "0|LINE|10|0|20|0|11|1|21|1|";
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 20000; ++k)
            kinds += "0|K" + std::to_string(k) + "|10|0|20|0|";
    }
    platform::RecordingResponder kindBoxes;
    Table w;
    EXPECT_EQ(w.import(writeFile("passed_over_kinds.dxf", entities(kinds + "0|LINE|10|2|20|2|11|3|21|3"))), 2);
    ASSERT_EQ(kindBoxes.texts().size(), 1u);
    const std::string listed = kindBoxes.texts()[0];
    EXPECT_EQ(listed.find("次の図形は読み込まれていません\n\nK0　2\nK1　2\n"), 0u);
    EXPECT_NE(listed.find("\nK19　2\nほか 19980 種類　39960"), std::string::npos);
}
