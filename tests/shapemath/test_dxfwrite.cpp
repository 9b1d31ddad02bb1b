// The DXF record writer: colour numbers, the table block, the attribute
// lines and the five entity writers, line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace {

using Lines = std::vector<std::string>;

// The lines fill writes, checked to end in CR LF each.
Lines written(const std::function<void(platform::TextFile*)>& fill)
{
    // Calls share this one name in the working directory, so each call reads its lines back before
    // it returns.
    const std::string path = "dxfwrite_out.dxf";
    {
        // The inner scope closes and destroys the file before it is opened again for reading, so
        // no line is still waiting in a buffer.
        platform::TextFile file(path, platform::TextFile::Mode::Write);
        fill(&file);
        file.close();
    }
    // Binary mode keeps the CR LF pairs as they are; a text-mode read on Windows would turn them
    // into LF and the search below would find none.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Lines lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", from);
        EXPECT_NE(end, std::string::npos) << "line without CR LF at byte " << from;
        // Without this break, end + 2 would wrap round from npos to 1 and the scan would start
        // over without end.
        if (end == std::string::npos)
            break;
        lines.push_back(bytes.substr(from, end - from));
        // For "A\r\nB\r\n" from goes 0, 3, 6 and stops at the size, so the last CR LF adds no
        // empty line.
        from = end + 2;
    }
    return lines;
}

// Fields not set here are zero. Under mode 16 such a record gives the attribute values LAY-3, 1
// and CONTINUOUS.
ZUKEI record(int type)
{
    ZUKEI z{};
    z.type = type;
    z.layer = 3;
    z.color = 0x0000FF;
    return z;
}

// The value line that follows the first occurrence of code.
std::string valueAfter(const Lines& lines, const std::string& code)
{
    // The whole line must match, leading blanks included: " 40" finds neither "40" nor "  40".
    const auto it = std::find(lines.begin(), lines.end(), code);
    // A code that is absent or on the last line has no value; the marker text then fails the
    // caller's comparison and names the code, instead of reading past the end.
    if (it == lines.end() || it + 1 == lines.end())
        return "<missing " + code + ">";
    return *(it + 1);
}

// Colours hold red in the low byte. Sorted as plain integers, the rows with the same number lie
// side by side: 0x00FEFF gives 2, while 0x00FFFF, one step up in green, already gives 3.
TEST(DxfColour16, MapsColoursByTheExportRanges)
{
    const struct {
        int colour;
        int number;
    } cases[] = {
        {0x0000FF, 1},  {0x00FF00, 3},  {0x00FFFF, 3},  {0xFF0000, 5},  {0xFFFFFF, 7},
        {0xFFFF00, 7},  {-1, 7},        {0x00007F, 9},  {0x000080, 1},  {0x003FFF, 10},
        {0x00FEFF, 2},  {0x7FFFFF, 12}, {0x80007F, 13}, {0x80803F, 14}, {0x80807F, 8},
        {0xC0C0BF, 15}, {0xFEFFFF, 4},  {0xFF00FF, 5},  {0xFFFEFF, 6},  {0x000000, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gs_ExpdDxfColor16(c.colour), c.number) << std::hex << c.colour;
}

// The output is checked in order from its first line to its last, with at as the cursor: 8 lines
// of DIMSTYLE, 6 of LTYPE heading, the line types, 8 lines up to the layer heading, 16 layers and
// the closing ENDTAB.
TEST(DxfLtype, WritesTheDimstyleLineTypeAndLayerTables)
{
    const Lines lines = written([](platform::TextFile* f) { EXPECT_EQ(gs_ExpdDxfLtype(f), 1); });

    const Lines dimstyle = {"  0", "TABLE", "  2", "DIMSTYLE", " 70", "0", "  0", "ENDTAB"};
    ASSERT_GE(lines.size(), dimstyle.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8), dimstyle);

    const Lines ltypeHead = {"  0", "TABLE", "  2", "LTYPE", " 70", "10"};
    EXPECT_EQ(Lines(lines.begin() + 8, lines.begin() + 14), ltypeHead);

    // Each record: name, its description line code, description, its
    // group-72 code line and group 73.
    const struct {
        const char* name;
        // These two code lines are columns because their padding varies: DIVIDE has "72" without a
        // blank and PHANTOM " 3" with one. The comparison is by exact text, so a changed blank
        // fails.
        const char* code3;
        const char* description;
        const char* code72;
        const char* group73;
    } records[] = {
        {"CONTINUOUS", "  3", "Solid line", " 72", "0"},
        {"BORDER", "  3", "__ __ . __ __ .", " 72", "6"},
        {"CENTER", "  3", "____ _ ____ _", " 72", "4"},
        {"DASHDOT", "  3", "__ . __ . __ .", " 72", "4"},
        {"DASHED", "  3", "__ __ __ __ __", " 72", "2"},
        {"DIVIDE", "  3", "__ . . __ . .", "72", "6"},
        {"DOT", "  3", "..............", " 72", "4"},
        {"HIDDEN", "  3", "_ _ _ _ _ _ _", " 72", "2"},
        {"PHANTOM", " 3", "_____ _ _ _____ _ _", " 72", "6"},
        {"DASHEDOT", "  3", "__ . __ . __ .", " 72", "4"},
    };
    // The records start after the 8 DIMSTYLE lines and the 6 heading lines.
    std::size_t at = 14;
    for (const auto& r : records) {
        SCOPED_TRACE(r.name);
        Lines expected = {"  0", "LTYPE", "  2", r.name, " 70", "64", r.code3, r.description,
                          r.code72, "65", " 73", r.group73};
        // CONTINUOUS has 14 lines and the other nine records 12 each, so at ends at 14 + 14 + 108
        // = 136. The conversion to std::string makes this compare characters, not pointers.
        if (std::string(r.name) == "CONTINUOUS") {
            expected.push_back(" 40");
            expected.push_back("0");
        }
        // ASSERT leaves the test here, since the slice below would otherwise run past the end of a
        // short output.
        ASSERT_LE(at + expected.size(), lines.size());
        EXPECT_EQ(Lines(lines.begin() + at, lines.begin() + at + expected.size()), expected);
        at += expected.size();
    }
    ASSERT_LE(at + 8, lines.size());
    EXPECT_EQ(Lines(lines.begin() + at, lines.begin() + at + 8),
              (Lines{"  0", "ENDTAB", " 0", "TABLE", "  2", "LAYER", " 70", "16"}));
    at += 8;
    // Ten lines a layer take at from 144 to 304. The names run from LAY-0 to LAY-15, matching the
    // 16 in the table heading.
    for (int n = 0; n < 16; ++n) {
        const Lines expected = {"  0", "LAYER", " 2", "LAY-" + std::to_string(n), " 70", "0", " 62",
                                "7", "  6", "CONTINUOUS"};
        ASSERT_LE(at + expected.size(), lines.size());
        EXPECT_EQ(Lines(lines.begin() + at, lines.begin() + at + expected.size()), expected) << n;
        at += expected.size();
    }
    // The slice runs to the end of the output, so extra lines after the last ENDTAB fail too.
    EXPECT_EQ(Lines(lines.begin() + at, lines.end()), (Lines{"  0", "ENDTAB"}));
}

TEST(DxfAttributes, LayerColourAndLineTypeLines)
{
    // Mode 0 writes the colour as hexadecimal text; the other modes here write the number from
    // gs_ExpdDxfColor16. The layer number goes into the name unchecked against the 16 layers of
    // the table, as 20 and -1 show, and line type 9 falls back to CONTINUOUS.
    const struct {
        int layer;
        COLORREF colour;
        int mode;
        int ltype;
        Lines expected;
    } cases[] = {
        {20, 0x8080FF, 0, 3, {"  8", "LAY-20", " 62", "0x8080ff", "  6", "DASHEDOT"}},
        {0, 0x0000FF, 16, 0, {"  8", "LAY-0", " 62", "1", "  6", "CONTINUOUS"}},
        {15, 0xFFFFFF, 256, 1, {"  8", "LAY-15", " 62", "7", "  6", "HIDDEN"}},
        {-1, 0x00FF00, 16, 2, {"  8", "LAY--1", " 62", "3", "  6", "DASHED"}},
        {4, 0x000000, 0, 4, {"  8", "LAY-4", " 62", "0x0", "  6", "DIVIDE"}},
        {4, 0xFF0000, 1, 9, {"  8", "LAY-4", " 62", "5", "  6", "CONTINUOUS"}},
    };
    for (const auto& c : cases) {
        ZUKEI z = record(FigureKind::Line);
        z.layer = c.layer;
        z.color = c.colour;
        z.ltype = c.ltype;
        const Lines lines =
            written([&](platform::TextFile* f) { EXPECT_EQ(gs_ExpdDxfatrr(f, &z, c.mode), 1); });
        EXPECT_EQ(lines, c.expected) << c.layer << " " << c.mode;
    }
}

TEST(DxfEntities, LineArcAndCircleLines)
{
    // Six different coordinates make a swapped axis or end point visible.
    ZUKEI line = record(FigureKind::Line);
    line.sx = 1.5;
    line.sy = -2.25;
    line.sz = 3.0;
    line.ex = 10.0;
    line.ey = 20.0;
    line.ez = -4.0;
    const Lines lineLines = written([&](platform::TextFile* f) { EXPECT_EQ(gs_ExpdDxfLine(f, &line, 16), 1); });
    // An entity starts with its bare name and ends with "  0", the code line that introduces the
    // name of whatever is written next.
    EXPECT_EQ(lineLines, (Lines{"LINE", "  8", "LAY-3", " 62", "1", "  6", "CONTINUOUS",
                                " 10", "1.5000000000000000", " 20", "-2.2500000000000000",
                                " 30", "3.0000000000000000", " 11", "10.0000000000000000",
                                " 21", "20.0000000000000000", " 31", "-4.0000000000000000", "  0"}));

    ZUKEI circle = record(FigureKind::Circle);
    circle.sx = 7.0;
    circle.sy = 8.0;
    circle.r = -2.5;
    const Lines circleLines =
        written([&](platform::TextFile* f) { EXPECT_EQ(gs_ExpdDxfCircle(f, &circle, 16), 1); });
    // The first 7 lines are the name and the six attribute lines. The radius -2.5 comes out as
    // 2.5.
    EXPECT_EQ(Lines(circleLines.begin() + 7, circleLines.end()),
              (Lines{" 10", "7.0000000000000000", " 20", "8.0000000000000000", " 30",
                     "0.0000000000000000", " 40", "2.5000000000000000", "  0"}));
    EXPECT_EQ(circleLines.front(), "CIRCLE");

    // Arcs are written counter-clockwise; a record is never changed.
    const struct {
        // A negative radius marks a clockwise arc, so its ends change places: 90 to -30 is written
        // as 330 to 90. Negative angles gain 360, as -90 becomes 270.
        double r, sa, ea;
        const char* radius;
        const char* start;
        const char* end;
    } arcs[] = {
        {-4.0, 90.0, -30.0, "4.0000000000000000", "330.0000000000000000", "90.0000000000000000"},
        {4.0, -90.0, 45.0, "4.0000000000000000", "270.0000000000000000", "45.0000000000000000"},
        {1.25, 10.0, 200.0, "1.2500000000000000", "10.0000000000000000", "200.0000000000000000"},
    };
    for (const auto& a : arcs) {
        ZUKEI arc = record(FigureKind::Arc);
        arc.r = a.r;
        arc.sa = a.sa;
        arc.ea = a.ea;
        // The writer gets a pointer to the record, so a copy is needed to show that the sign,
        // order and angle changes reach only the file.
        const ZUKEI before = arc;
        const Lines lines = written([&](platform::TextFile* f) { EXPECT_EQ(gs_ExpdDxfArc(f, &arc, 16), 1); });
        EXPECT_EQ(lines.front(), "ARC");
        EXPECT_EQ(valueAfter(lines, " 40"), a.radius);
        EXPECT_EQ(valueAfter(lines, " 50"), a.start);
        EXPECT_EQ(valueAfter(lines, " 51"), a.end);
        EXPECT_EQ(lines.back(), "  0");
        EXPECT_EQ(arc.r, before.r);
        EXPECT_EQ(arc.sa, before.sa);
        EXPECT_EQ(arc.ea, before.ea);
    }
}

// The limit itself is still written: 100000 stays and 100000.5 becomes 0, with the same rule below
// zero. Both end points are checked, and the record keeps its height.
TEST(DxfEntities, HeightsBeyondTheLimitAreWrittenAsZero)
{
    const struct {
        double z;
        const char* written;
    } cases[] = {
        {100000.0, "100000.0000000000000000"},
        {-100000.0, "-100000.0000000000000000"},
        {100000.5, "0.0000000000000000"},
        {-100001.0, "0.0000000000000000"},
    };
    for (const auto& c : cases) {
        ZUKEI line = record(FigureKind::Line);
        line.sz = c.z;
        line.ez = c.z;
        const Lines lines = written([&](platform::TextFile* f) { gs_ExpdDxfLine(f, &line, 16); });
        EXPECT_EQ(valueAfter(lines, " 30"), c.written) << c.z;
        EXPECT_EQ(valueAfter(lines, " 31"), c.written) << c.z;
        EXPECT_EQ(line.sz, c.z);
    }
}

TEST(DxfEntities, TextsOfBothLayouts)
{
    // Layout A: position sx/sy, height r (with its decimals), angle sa.
    ZUKEI own = record(FigureKind::Text);
    own.sx = 10.0;
    own.sy = 20.0;
    own.r = 2.5;
    own.sa = 30.0;
    own.str = "穴φ10";
    const Lines a = written([&](platform::TextFile* f) { EXPECT_EQ(gs_ExpdDxfText151(f, &own, 16), 1); });
    // The text is stored as UTF-8 and written as Shift-JIS, two bytes for each of the first two
    // characters. The literal is split before 10 because a hexadecimal escape would take those
    // digits in as well.
    EXPECT_EQ(a, (Lines{"TEXT", "  8", "LAY-3", " 62", "1", "  6", "CONTINUOUS", " 10",
                        "10.0000000000000000", " 20", "20.0000000000000000", " 30",
                        "0.0000000000000000", " 40", "2.5000000000000000", "  1",
                        "\x8c\x8a\x83\xd3" "10", " 50", "30.0000000000000000", "  0"}));

    // Layout B: position sa/ea, angle r, whole-number height lwidth.
    ZUKEI dim = record(FigureKind::Dimension);
    dim.sa = -3.0;
    dim.ea = 4.5;
    dim.r = 90.0;
    dim.lwidth = 11;
    dim.str = "R5";
    const Lines b = written([&](platform::TextFile* f) { EXPECT_EQ(gs_ExpdDxfText(f, &dim, 16), 1); });
    // The height is the bare integer 11 here, without the 16 decimals that layout A gives it.
    EXPECT_EQ(Lines(b.begin() + 7, b.end()),
              (Lines{" 10", "-3.0000000000000000", " 20", "4.5000000000000000", " 30",
                     "0.0000000000000000", " 40", "11", "  1", "R5", " 50", "90.0000000000000000", "  0"}));

    // The blanks at the end of a drawn text are part of it (they place a
    // text aligned to its right) and stay, unlike those of the file's own
    // lines.
    own.str = "穴 \t ";
    const Lines c = written([&](platform::TextFile* f) { EXPECT_EQ(gs_ExpdDxfText151(f, &own, 16), 1); });
    // The colour's value line is "1" and comes earlier, but only the code line "  1" with its two
    // blanks matches.
    EXPECT_EQ(valueAfter(c, "  1"), "\x8c\x8a \t ");
}

} // namespace
