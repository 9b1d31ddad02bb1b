// DXF import of single entities: colours and line types from layers,
// texts with their alignment and codes, polylines with bulges and closing,
// the point limit, the extrusion mirror and entities with the wrong
// number of points.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/DxfReader.h"
#include "platform/cp932.h"
#include "platform/messagebox.h"
#include "test_dxf_text.h"

namespace {

constexpr double Eps = 1e-9;

constexpr COLORREF ctb(int n)
{
    return 0x0B0000u + static_cast<COLORREF>(n);
}

using dxftext::dxf;

// A LAYER table of the given "name|colour|line type" records, then the
// ENTITIES section with body; tables (pairs ending in "|") go first.
std::string drawing(const std::vector<std::string>& layers, const std::string& body,
                    const std::string& tables = {})
{
    std::string text = tables;
    if (!layers.empty()) {
        text += "0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|" + std::to_string(layers.size());
        for (const std::string& l : layers) {
            const std::size_t a = l.find('|');
            const std::size_t b = l.find('|', a + 1);
            text += "|0|LAYER|2|" + l.substr(0, a) + "|70|0|62|" + l.substr(a + 1, b - a - 1) +
                    "|6|" + l.substr(b + 1);
        }
        text += "|0|ENDTAB|0|ENDSEC|";
    }
    return dxf(text + "0|SECTION|2|ENTITIES|" + body + "|0|ENDSEC|0|EOF");
}

// The figures a file of these bytes imports into an empty table, in order.
std::vector<ZUKEI> importBytes(const std::string& bytes)
{
    static int serial = 0;
    const std::string path = "entity" + std::to_string(++serial) + ".dxf";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::vector<ZUKEI> figs(FigureTable::Capacity);
    std::vector<int> disp(FigureTable::Capacity), sel(FigureTable::Capacity), mask(FigureTable::Capacity);
    DxfReader reader(figs.data(), disp.data(), sel.data(), mask.data(), 0);
    std::array<COLORREF, 15> colours{};
    for (int n = 1; n <= 15; ++n)
        colours[n - 1] = ctb(n);
    reader.SetColorTable(colours);
    reader.ImportDxfFile(path);
    int count = 0;
    reader.GetConvertedCount(&count);
    return std::vector<ZUKEI>(figs.begin() + 1, figs.begin() + 1 + count);
}

// The figures the text (written in code page 932) imports.
std::vector<ZUKEI> importText(const std::string& text)
{
    return importBytes(platform::cp932::encode(text));
}

std::vector<int> kinds(const std::vector<ZUKEI>& figs)
{
    std::vector<int> k;
    for (const ZUKEI& z : figs)
        k.push_back(z.type);
    return k;
}

TEST(DxfEntityAttributes, ColoursFromEntityAndLayer)
{
    const struct {
        const char* layerColour;
        const char* entityColour;  // empty: none
        COLORREF expected;
    } cases[] = {
        {"7", "", ctb(7)},
        {"40", "", ctb(1)},
        {"255", "", ctb(14)},
        {"256", "", ctb(15)},
        {"0", "", ctb(15)},
        {"-3", "", ctb(15)},
        {"16", "", 0x16},
        {"ff0000", "", 0xFF0000},
        {"1000000", "", ctb(15)},
        {"7", "0x00ff00", ctb(7)},  // not a decimal number: the layer's
        {"7", "0", ctb(7)},
        {"7", "3", ctb(3)},
        {"7", "48", ctb(2)},
    };
    for (const auto& c : cases) {
        std::string entity = "0|CIRCLE|8|A|10|0|20|0|40|1";
        if (*c.entityColour)
            entity += std::string("|62|") + c.entityColour;
        const auto figs = importText(drawing({std::string("A|") + c.layerColour + "|CONTINUOUS"}, entity));
        ASSERT_EQ(figs.size(), 1u);
        EXPECT_EQ(figs[0].color, c.expected) << c.layerColour << " / " << c.entityColour;
    }
}

TEST(DxfEntityAttributes, LayersAndLineTypes)
{
    const std::vector<std::string> layers = {"FIRST|1|DASHED", "SECOND|2|PHANTOM2", "LAY-0|3|HIDDEN"};
    const struct {
        const char* entity;
        int layer;
        int ltype;
        COLORREF colour;
    } cases[] = {
        {"8|SECOND", 2, 4, ctb(2)},
        {"8|NOWHERE", 1, 2, ctb(1)},         // not in the table: layer 1's attributes
        {"8|SECOND|6|CENTER", 2, 3, ctb(2)}, // the entity's own line type wins
        {"8|SECOND|6|HIDDENX2", 2, 1, ctb(2)},
        {"8|SECOND|6|DOT", 2, 2, ctb(2)},
        {"8|SECOND|6|DASHEDOT", 2, 3, ctb(2)},
        {"8|SECOND|6|BYLAYER", 2, 0, ctb(2)},
        {"8|SECOND|6|hidden", 2, 0, ctb(2)},
        // The export's own layer names keep their numbers, in the table or not.
        {"8|LAY-0", 0, 1, ctb(3)},
        {"8|LAY-20", 20, 2, ctb(1)},
        {"8|LAY-2x", 1, 2, ctb(1)},
    };
    for (const auto& c : cases) {
        const auto figs = importText(drawing(layers, std::string("0|LINE|") + c.entity + "|10|0|20|0|11|1|21|1"));
        ASSERT_EQ(figs.size(), 1u) << c.entity;
        EXPECT_EQ(figs[0].layer, c.layer) << c.entity;
        EXPECT_EQ(figs[0].ltype, c.ltype) << c.entity;
        EXPECT_EQ(figs[0].color, c.colour) << c.entity;
        EXPECT_EQ(figs[0].lwidth, 0) << c.entity;
    }
}

TEST(DxfEntityTexts, AlignmentAngleAndVerticalStyles)
{
    const std::string styles =
        "0|SECTION|2|TABLES|0|TABLE|2|STYLE|70|2|0|STYLE|2|STANDARD|70|0|0|STYLE|2|TATE|70|4|"
        "0|ENDTAB|0|ENDSEC|";
    const struct {
        const char* entity;
        double sa;
        int ltype;
        int lwidth;
        double ex, ey;
    } cases[] = {
        {"TEXT|10|1|20|2|40|3|1|A|72|1|73|2|50|30", 30, 5, 0, 0, 0},
        // Justified: placed by its alignment point (11, 21) with that corner.
        {"TEXT|10|-7|20|0|40|3|1|A|72|1|73|2|50|0|11|1|21|2", 0, 5, 0, 0, 0},
        {"TEXT|10|1|20|2|40|3|1|A|72|3|73|0|50|0|11|5|21|2", 0, 0, 0, 0, 0},
        {"TEXT|10|1|20|2|40|3|1|A|72|2|73|3|50|15", 15, 3, 0, 0, 0},
        {"TEXT|10|1|20|2|40|3|1|A|72|0|73|1|50|270", 90, 0, 0, 0, 0},
        {"TEXT|10|1|20|2|40|3|1|A|72|0|73|9|50|10", 10, 0, 0, 0, 0},
        {"TEXT|10|1|20|2|40|3|1|A|72|5|73|1|50|10", 10, 12, 0, 0, 0},
        {"TEXT|10|1|20|2|40|3|1|A|72|2147483647|73|1|50|10", 10, 12, 0, 0, 0},
        {"TEXT|10|1|20|2|40|3|1|A|72|-2147483648|73|3|50|10", 10, 1, 0, 0, 0},
        {"TEXT|10|1|20|2|40|3|1|A|70|4|50|10", 10, 7, 4, 0, 0},
        {"TEXT|7|TATE|10|1|20|2|40|3|1|A|50|45", 0, 7, 68, 0, 0},
        {"MTEXT|7|TATE|10|1|20|2|40|3|1|A|71|1|50|45", 90.2, 1, 68, 0, 0},
        {"MTEXT|10|1|20|2|40|3|1|A|71|8|50|0|11|0|21|1", 90, 8, 0, 0, 1},
        {"MTEXT|10|1|20|2|40|3|1|A|71|5|50|20", 20, 5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto figs = importText(drawing({}, std::string("0|") + c.entity, styles));
        ASSERT_EQ(figs.size(), 1u) << c.entity;
        const ZUKEI& z = figs[0];
        EXPECT_NEAR(z.sa, c.sa, Eps) << c.entity;
        EXPECT_EQ(z.ltype, c.ltype) << c.entity;
        EXPECT_EQ(z.lwidth, c.lwidth) << c.entity;
        EXPECT_EQ(z.sx, 1.0) << c.entity;
        EXPECT_EQ(z.sy, 2.0) << c.entity;
        EXPECT_EQ(z.r, 3.0) << c.entity;
        EXPECT_NEAR(z.ex, c.ex, Eps) << c.entity;
        EXPECT_NEAR(z.ey, c.ey, Eps) << c.entity;
        EXPECT_EQ(z.str, "A") << c.entity;
    }
}

TEST(DxfEntityTexts, CodesAreReplacedAndTheTextKeptWhole)
{
    const std::string tail(100, 'x');
    const struct {
        const char* kind;
        std::string text;
        std::string expected;
    } cases[] = {
        {"TEXT", "%%c50", "φ50"},
        {"MTEXT", "\\U+2205100", "φ100"},
        {"MTEXT", "{\\A1;φ50}", "{φ50}"},
        {"TEXT", "30\\U+00B0", "30度"},
        {"TEXT", "穴\\U+00B0", "穴度"},
        {"TEXT", "%%d45 %%p0.05", "°45 ±0.05"},
        {"TEXT", "%c8 %d9", "径8 φ9"},
        {"MTEXT", "{\\Fgdt;n}12", " D 12"},
        {"TEXT", "%%c%%c", "φ%径"},  // each code once, in table order
        {"TEXT", "穴%%c" + tail, "穴φ" + tail},
        {"MTEXT", "\\A1;" + tail + "%%c5", tail + "φ5"},
        {"TEXT", "U+2205", "U+2205"},
        // Formatting codes of an MTEXT go as themselves; a paragraph break
        // is a blank on the one line a text figure is drawn on.
        {"MTEXT", "最初の行\\P\\A1;二行目の文字", "最初の行 二行目の文字"},
        {"MTEXT", "材質 SS400\\P数量 2個", "材質 SS400 数量 2個"},
        {"MTEXT", "\\A1;" + tail + "\\A2;" + tail, tail + tail},
        {"MTEXT", "\\W0.8;\\C1;\\fArial,b1,i0;A\\Q15;\\T1.2;B", "AB"},
        {"MTEXT", "\\LUnder\\l \\Oover\\o \\Kout\\k", "Under over out"},
        {"MTEXT", "\\pxi-3,l3;a\\~b\\Nc", "a b c"},
        // Heights and stacks stay inside a group, where the renderer reads
        // them; outside one a height goes and a stack is written on the line.
        {"MTEXT", "{\\H2.5;big}\\H1.5x;small", "{\\H2.5;big}small"},
        {"MTEXT", "{\\S1^2;}\\S3/4;", "{\\S1^2;}3/4"},
        // Escaped characters and a code without its ";" stay as they are.
        {"MTEXT", "C:\\\\Path \\{x\\} \\A1", "C:\\\\Path \\{x\\} \\A1"},
    };
    for (const auto& c : cases) {
        const auto figs =
            importText(drawing({}, std::string("0|") + c.kind + "|10|0|20|0|40|1|1|" + c.text));
        ASSERT_EQ(figs.size(), 1u) << c.text;
        EXPECT_EQ(figs[0].str, c.expected) << c.text;
    }

    // The width factor of an MTEXT goes to ez, its code out of the text.
    const auto wide = importText(drawing({}, "0|MTEXT|10|0|20|0|40|1|1|\\W0.8;AB\\W0.5;C"));
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_NEAR(wide[0].ez, 0.8, Eps);
    EXPECT_EQ(wide[0].str, "ABC");

    // A long MTEXT comes in parts: group 3 chunks, then group 1.
    const auto parts = importText(drawing({}, "0|MTEXT|10|0|20|0|40|1|3|first |3|second |1|last"));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].str, "first second last");
}

std::string lwpolyline(int flags, int points)
{
    std::string s = "0|LWPOLYLINE|70|" + std::to_string(flags);
    for (int i = 0; i < points; ++i)
        s += "|10|" + std::to_string(i) + "|20|" + std::to_string(i % 2);
    return s;
}

TEST(DxfEntityChains, ClosedByBitOneOfTheFlags)
{
    const struct {
        int flags;
        std::size_t records;
    } cases[] = {{0, 4}, {1, 5}, {129, 5}, {128, 4}, {3, 5}};
    for (const auto& c : cases) {
        const auto figs = importText(drawing({}, lwpolyline(c.flags, 4)));
        ASSERT_EQ(figs.size(), c.records) << c.flags;
        EXPECT_EQ(figs.front().type, 104);
        for (std::size_t i = 1; i < figs.size(); ++i)
            EXPECT_EQ(figs[i].type, 105);
        EXPECT_EQ(figs.back().sx, c.records == 5 ? 0.0 : 3.0) << c.flags;
        EXPECT_EQ(figs.back().ex, figs.back().sx);
    }

    // A POLYLINE is closed by its own flags, not by those of its vertices.
    const struct {
        const char* own;
        const char* vertex;
        std::size_t segments;
    } polylines[] = {{"1", "0", 3}, {"0", "1", 2}, {"129", "0", 3}};
    for (const auto& p : polylines) {
        std::string s = std::string("0|POLYLINE|66|1|10|0|20|0|30|0|70|") + p.own;
        for (const char* v : {"10|0|20|0", "10|10|20|0", "10|10|20|10"})
            s += std::string("|0|VERTEX|") + v + "|70|" + p.vertex;
        const auto figs = importText(drawing({}, s + "|0|SEQEND"));
        EXPECT_EQ(figs.size(), p.segments) << p.own << " " << p.vertex;
    }
}

std::string polyline(const std::vector<std::array<double, 3>>& vertices, bool withBulges,
                     const char* ownPoint = "0|0|0")
{
    std::string own = ownPoint;
    std::string s = "0|POLYLINE|66|1|10|" + own.substr(0, own.find('|'));
    own = own.substr(own.find('|') + 1);
    s += "|20|" + own.substr(0, own.find('|')) + "|30|" + own.substr(own.find('|') + 1);
    for (const auto& v : vertices) {
        s += "|0|VERTEX|10|" + std::to_string(v[0]) + "|20|" + std::to_string(v[1]);
        if (withBulges)
            s += "|42|" + std::to_string(v[2]);
    }
    return s + "|0|SEQEND";
}

TEST(DxfEntityChains, PolylineSegmentsWithBulges)
{
    // Bulges 0, 1 and 0: a line and a half circle of radius half the chord
    // about the chord's middle.
    const auto half = importText(drawing({}, polyline({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}}, true)));
    ASSERT_EQ(kinds(half), (std::vector<int>{101, 122}));
    EXPECT_DOUBLE_EQ(half[1].r, 5.0);
    EXPECT_DOUBLE_EQ(half[1].sx, 10.0);
    EXPECT_DOUBLE_EQ(half[1].sy, 5.0);

    // Bulges of more than a half circle and clockwise ones.
    const struct {
        double bulge;
        double cx, cy, r;
    } arcs[] = {
        {2.0, 5.0, -3.75, 6.25},     // 253.7 degrees, counter-clockwise
        {-0.5, 5.0, -3.75, -6.25},   // clockwise, over the top
        {0.5, 5.0, 3.75, 6.25},
        {-2.0, 5.0, 3.75, -6.25},
    };
    for (const auto& a : arcs) {
        const auto figs = importText(drawing({}, polyline({{0, 0, a.bulge}, {10, 0, 0}}, true)));
        ASSERT_EQ(kinds(figs), std::vector<int>{122}) << a.bulge;
        const ZUKEI& z = figs[0];
        EXPECT_NEAR(z.sx, a.cx, 1e-4) << a.bulge;
        EXPECT_NEAR(z.sy, a.cy, 1e-4) << a.bulge;
        EXPECT_NEAR(z.r, a.r, 1e-4) << a.bulge;
        // The arc runs from the first vertex to the second.
        const double ra = std::fabs(z.r);
        const double start = z.sa * M_PI / 180.0;
        const double end = z.ea * M_PI / 180.0;
        EXPECT_NEAR(z.sx + ra * std::cos(start), 0.0, 1e-4) << a.bulge;
        EXPECT_NEAR(z.sy + ra * std::sin(start), 0.0, 1e-4) << a.bulge;
        EXPECT_NEAR(z.sx + ra * std::cos(end), 10.0, 1e-4) << a.bulge;
        EXPECT_NEAR(z.sy + ra * std::sin(end), 0.0, 1e-4) << a.bulge;
    }

    // The second of two POLYLINEs has no bulges: only lines.
    const auto two = importText(drawing(
        {}, polyline({{0, 0, 1}, {10, 0, 0}}, true) + "|" + polyline({{0, 0, 0}, {5, 5, 0}, {9, 0, 0}}, false)));
    EXPECT_EQ(kinds(two), (std::vector<int>{122, 101, 101}));

    // The POLYLINE's own point is no vertex, whatever it holds; a vertex at
    // the origin is one. A segment without length stays a line.
    const auto own = importText(drawing({}, polyline({{0, 0, 0}, {5, 0, 0.5}, {5, 0, 0}}, true, "7|7|3")));
    ASSERT_EQ(kinds(own), (std::vector<int>{101, 101}));
    EXPECT_EQ(own[0].sx, 0.0);
    EXPECT_EQ(own[0].ex, 5.0);
    EXPECT_EQ(own[1].sx, 5.0);
    EXPECT_EQ(own[1].ex, 5.0);
}

TEST(DxfEntityChains, PointsBeyondTheLimitAreDroppedOnce)
{
    // (A SPLINE's control points have no limit: its curve is stored in as
    // many chains as it needs.)
    std::string poly = "0|POLYLINE|66|1|10|0|20|0|30|0";
    for (int i = 0; i < 305; ++i)
        poly += "|0|VERTEX|10|" + std::to_string(i) + "|20|1";
    poly += "|0|SEQEND";
    const struct {
        std::string entity;
        std::size_t records;
        const char* message;
    } cases[] = {
        {lwpolyline(0, 305), 299,
         "ライトウェイトポリラインエラー処理\n\nライトウェイトポリライン制御点数DXFBYTEMAXを超えました"},
        {poly, 298, "ポリラインエラー処理\n\nポリライン制御点数DXFBYTEMAXを超えました"},
    };
    for (const auto& c : cases) {
        platform::RecordingResponder boxes;
        const auto figs = importText(drawing({}, c.entity));
        ASSERT_EQ(figs.size(), c.records) << c.message;
        // The first points stay, in order.
        for (std::size_t i = 0; i < figs.size(); ++i)
            ASSERT_EQ(figs[i].sx, static_cast<double>(i)) << c.message;
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message});
    }
}

TEST(DxfEntityGeometry, ExtrusionMirrorsEntitiesInTheirOwnPlane)
{
    const std::string down = "|210|0|220|0|230|-1";
    const struct {
        std::string entity;
        double sx;
        double ex;
    } cases[] = {
        // A LINE's and an MTEXT's points are world points.
        {"0|LINE|10|5|20|1|11|8|21|1" + down, 5, 8},
        {"0|MTEXT|10|5|20|1|40|2|1|A" + down, 5, 0},
        // So are a 3D polyline's.
        {"0|POLYLINE|70|8" + down + "|0|VERTEX|10|5|20|1|0|VERTEX|10|8|20|1|0|SEQEND", 5, 8},
        {"0|POLYLINE|70|0" + down + "|0|VERTEX|10|5|20|1|0|VERTEX|10|8|20|1|0|SEQEND", -5, -8},
        {"0|LINE|10|5|20|1|11|8|21|1|210|0|220|0|230|1", 5, 8},
        {"0|CIRCLE|10|5|20|1|40|2" + down, -5, 0},
        {"0|TEXT|10|5|20|1|40|2|1|A" + down, -5, 0},
        {"0|LWPOLYLINE|70|0|10|5|20|1|10|8|20|1" + down, -5, -5},
        {"0|SPLINE|70|8|10|5|20|1|10|8|20|1" + down, 5, 5},
    };
    for (const auto& c : cases) {
        const auto figs = importText(drawing({}, c.entity));
        ASSERT_FALSE(figs.empty()) << c.entity;
        EXPECT_NEAR(figs[0].sx, c.sx, Eps) << c.entity;
        EXPECT_NEAR(figs[0].ex, c.ex, Eps) << c.entity;
        EXPECT_NEAR(figs[0].sy, 1.0, Eps) << c.entity;
    }

    // An arc seen from below keeps running counter-clockwise.
    const auto arc = importText(drawing({}, "0|ARC|10|5|20|0|40|2|50|0|51|90" + down));
    ASSERT_EQ(arc.size(), 1u);
    EXPECT_NEAR(arc[0].sx, -5.0, Eps);
    EXPECT_NEAR(arc[0].r, 2.0, Eps);
    EXPECT_NEAR(std::fmod(arc[0].sa + 360.0, 360.0), 90.0, 1e-6);
    EXPECT_NEAR(std::fmod(arc[0].ea + 360.0, 360.0), 180.0, 1e-6);
}

TEST(DxfEntityGeometry, WrongPointCountsAreReportedAndSkipped)
{
    const struct {
        const char* entity;
        const char* message;
    } cases[] = {
        {"0|LINE|10|0|20|0|11|1|21|1|10|2|20|2", "線　未登録\n\n線登録において点の数が不一致です"},
        {"0|LINE|10|0|20|0", "線　未登録\n\n線登録において点の数が不一致です"},
        {"0|ARC|10|0|20|0|11|1|21|1|40|1", "円弧　未登録\n\n円弧　登録において点の数が不一致です"},
        {"0|CIRCLE|40|1", "円弧　未登録\n\n円弧　登録において点の数が不一致です"},
        {"0|TEXT|40|1|1|A", "テキスト　未登録\n\nテキスト　登録において点の数が不一致です"},
        {"0|MTEXT|10|0|20|0|11|1|21|0|11|2|21|0|1|A",
         "Ｍテキスト　未登録\n\nテキスト　登録において点の数が不一致です"},
    };
    for (const auto& c : cases) {
        platform::RecordingResponder boxes;
        const auto figs = importText(drawing({}, std::string(c.entity) + "|0|CIRCLE|10|9|20|9|40|1"));
        // The entity is skipped; the import goes on.
        EXPECT_EQ(kinds(figs), std::vector<int>{123}) << c.entity;
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message}) << c.entity;
    }
}

TEST(DxfEntityGeometry, ValuesOfArcsAndHeights)
{
    const auto figs = importText(drawing(
        {}, "0|ARC|10|1.5|20|-2|30|4|40|3.25|50|200|51|10|0|LINE|10|1|20|2|30|6|11|3|21|4|31|7"));
    ASSERT_EQ(figs.size(), 2u);
    EXPECT_EQ(figs[0].r, 3.25);
    EXPECT_EQ(figs[0].sa, 200.0);
    EXPECT_EQ(figs[0].ea, 10.0);
    // The first point's height goes to the spare value only.
    EXPECT_EQ(figs[0].dval, 4.0);
    EXPECT_EQ(figs[0].sz, 0.0);
    EXPECT_EQ(figs[1].dval, 6.0);
    EXPECT_EQ(figs[1].ez, 0.0);
    // Flags are never taken from the file.
    EXPECT_EQ(figs[1].flag1, 0u);
}

// The header of a file of another program: its version and code page
// (none when empty).
std::string header(const std::string& version, const std::string& codePage)
{
    std::string h = "0|SECTION|2|HEADER";
    if (!version.empty())
        h += "|9|$ACADVER|1|" + version;
    if (!codePage.empty())
        h += "|9|$DWGCODEPAGE|3|" + codePage;
    return h + "|0|ENDSEC|";
}

TEST(DxfEntityTexts, TextsOfOtherProgramsInTheirCodePages)
{
    const std::string expected = "穴あけφ10";
    const std::string cp932 = platform::cp932::encode(expected);
    const struct {
        const char* name;
        std::string header;
        std::string text;  // bytes as written in the file
    } cases[] = {
        {"R12 without a header", "", cp932},
        {"R12 of code page 932", header("AC1009", "ANSI_932"), cp932},
        {"R2000 without a code page", header("AC1015", ""), cp932},
        {"R2007 in UTF-8", header("AC1021", "ANSI_1252"), expected},
        {"R2018 in UTF-8", header("AC1032", ""), expected},
        {"R2000 with Unicode codes", header("AC1015", "ANSI_1252"), "\\U+7A74\\U+3042\\u+3051\\U+03c610"},
        {"R2000 with code page 932 codes", header("AC1015", "ANSI_1252"), "\\M+18C8A\\M+182A0\\M+182AF\\M+183D310"},
    };
    for (const auto& c : cases) {
        for (const char* kind : {"TEXT", "MTEXT"}) {
            const auto figs = importBytes(drawing({}, std::string("0|") + kind + "|10|0|20|0|40|1|1|" + c.text, c.header));
            ASSERT_EQ(figs.size(), 1u) << c.name << " " << kind;
            EXPECT_EQ(figs[0].str, c.name == std::string("R2000 with Unicode codes")
                                       ? "穴あ\\u+3051φ10"  // the code is upper case only
                                       : expected)
                << c.name << " " << kind;
        }
    }

    // A Western code page is read as such, and so are its layer names.
    const auto western = importBytes(drawing({"\xC4RGER|3|CONTINUOUS"}, "0|TEXT|8|\xC4RGER|10|0|20|0|40|1|1|\xD8" "10 \xB1" "0.1 \x80",
                                             header("AC1015", "ANSI_1252")));
    ASSERT_EQ(western.size(), 1u);
    EXPECT_EQ(western[0].str, "Ø10 ±0.1 €");
    EXPECT_EQ(western[0].color, ctb(3));
}

TEST(DxfEntityTexts, CharacterCodesThatNameNoCharacterStay)
{
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"\\U+D83D\\U+DE00!", "\xF0\x9F\x98\x80!"},     // a surrogate pair
        {"\\U+D83D!", "\\U+D83D!"},                     // half a pair
        {"\\U+12", "\\U+12"},                           // too short
        {"\\U+00G1", "\\U+00G1"},
        {"\\U+0000", "\\U+0000"},
        {"\\\\U+7A74", "\\\\U+7A74"},                   // an escaped backslash
        {"\\M+2A4A1", "\\M+2A4A1"},                     // another code page
        {"\\M+1A1A1", "\\M+1A1A1"},                     // no double byte
        {"\\M+18C", "\\M+18C"},
        {"a\\U+00e9\\U+00E9", "aéé"},
    };
    for (const auto& c : cases) {
        const auto figs = importText(drawing({}, "0|TEXT|10|0|20|0|40|1|1|" + c.text));
        ASSERT_EQ(figs.size(), 1u) << c.text;
        EXPECT_EQ(figs[0].str, c.expected) << c.text;
    }
}

TEST(DxfEntityTexts, AStyleNotInTheTableIsTheDefaultStyle)
{
    // The first style of the table writes vertically; a text naming a style
    // that is not there, or none, is written horizontally at its angle.
    const std::string styles =
        "0|SECTION|2|TABLES|0|TABLE|2|STYLE|70|1|0|STYLE|2|TATE|70|4|0|ENDTAB|0|ENDSEC|";
    for (const char* entity : {"TEXT|7|NOWHERE", "MTEXT|7|NOWHERE", "TEXT", "MTEXT|7|tate"}) {
        const auto figs = importText(drawing({}, std::string("0|") + entity + "|10|1|20|2|40|3|1|A|50|30", styles));
        ASSERT_EQ(figs.size(), 1u) << entity;
        EXPECT_NEAR(figs[0].sa, 30.0, Eps) << entity;
        EXPECT_EQ(figs[0].lwidth, 0) << entity;
    }
}

// The points of an arc at its start and end angles.
void expectArc(const ZUKEI& z, double cx, double cy, double x1, double y1, double x2, double y2)
{
    ASSERT_EQ(z.type, FigureKind::Arc);
    EXPECT_DOUBLE_EQ(z.r, 5.0);
    EXPECT_DOUBLE_EQ(z.sx, cx);
    EXPECT_DOUBLE_EQ(z.sy, cy);
    EXPECT_NEAR(cx + 5.0 * std::cos(z.sa * M_PI / 180.0), x1, 1e-9);
    EXPECT_NEAR(cy + 5.0 * std::sin(z.sa * M_PI / 180.0), y1, 1e-9);
    EXPECT_NEAR(cx + 5.0 * std::cos(z.ea * M_PI / 180.0), x2, 1e-9);
    EXPECT_NEAR(cy + 5.0 * std::sin(z.ea * M_PI / 180.0), y2, 1e-9);
}

TEST(DxfEntityChains, ASlotOutlineHasExactHalfCircles)
{
    // A closed slot 20 long and 10 wide: its last bulge closes it.
    const struct {
        const char* name;
        std::string entity;
    } cases[] = {
        {"POLYLINE", "0|POLYLINE|66|1|10|0|20|0|30|0|70|1|0|VERTEX|10|0|20|0|0|VERTEX|10|20|20|0|42|1|"
                     "0|VERTEX|10|20|20|10|0|VERTEX|10|0|20|10|42|1|0|SEQEND"},
        {"LWPOLYLINE", "0|LWPOLYLINE|90|4|70|1|10|0|20|0|10|20|20|0|42|1|10|20|20|10|10|0|20|10|42|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto figs = importText(drawing({}, c.entity));
        ASSERT_EQ(kinds(figs), (std::vector<int>{101, 122, 101, 122}));
        EXPECT_EQ(figs[0].ex, 20.0);
        expectArc(figs[1], 20.0, 5.0, 20.0, 0.0, 20.0, 10.0);
        EXPECT_EQ(figs[2].ex, 0.0);
        expectArc(figs[3], 0.0, 5.0, 0.0, 10.0, 0.0, 0.0);
    }
}

} // namespace
