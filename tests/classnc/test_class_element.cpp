// The class element record and its attribute text: the fixed-width column
// block of milling features, counted in code page 932 bytes.
#include <gtest/gtest.h>

#include <string>

#include "classnc/ClassElement.h"
#include "platform/cp932.h"
#include "test_param_name.h"

namespace {

// The class-menu line of a counterbore as the class menus give it.
const std::string MenuLine = "円切削      （inside） MD10.0";

// The defaults equal the values that ReadAttr puts in for missing columns, such as PK 0.1, SX 100
// and FE 33, so a test sets only the column it is about and the rest come back unchanged.
struct Columns {
    double PK = 0.1, zPick = 0.5, SX = 100.0, SY = 50.0;
    int FE = 33, AR = 1;
    double LE = 50.0;
    int UP = 0, TY = 0;
    double LV = 0.0, spare1 = 0.0, spare2 = 0.0;
    int FN = 0, TP = 0;
    double taperRate = 0.0;
    int SRW = 0, cutAreaUp = 0, topAroundUse = 0;
    double topZPick = 0.0, topPitch = 0.0;
    int topCount = 0;
    double topValue = 0.0;
};

// Turns the named columns into the long positional constructor call. The constructor's order is
// not the order of the text columns: zPick comes before PK, and the topAround values come before
// LE. Swapped neighbours of the same type would still compile, so keep the two lists in step by
// hand.
ClassElement makeElement(int code, const Columns& c, const std::string& text, double diameter = 20.0,
                         double MD = 10.0)
{
    // The fixed values come back in the figure test: height 5.0, class number 301, tool kind 66,
    // depth 12.0, place 40.0 and 30.0, tool level 651, and the angles 15.0 and 60.0.
    return ClassElement(5.0, 301, 66, code, diameter, 12.0, 40.0, 30.0, 651, MD, c.zPick, c.PK, c.AR,
                        c.topZPick, c.topPitch, c.topCount, c.cutAreaUp, c.topAroundUse, c.topValue,
                        15.0, 60.0, c.LE, c.UP, c.TY, c.SRW, c.FN, c.TP, c.taperRate, c.LV, c.FE, c.SX,
                        c.SY, c.spare1, c.spare2, text);
}

// Cuts one column out of the figure's text by byte position. Start counts from 0, and a start
// beyond the end of the text makes substr throw.
std::string column(const ZUKEI& z, std::size_t start, std::size_t width)
{
    // The text is encoded first because the offsets count code page 932 bytes, where a full-width
    // character takes two, unlike in the string as it is held.
    return platform::cp932::encode(z.str).substr(start, width);
}

// One column: the value set, its written characters, the value read back.
struct ColumnCase {
    const char* name;
    std::size_t start, width;
    // Plain function pointers are enough, since the lambdas in the table capture nothing.
    void (*set)(Columns&);
    // Holds the full column width including the padding blanks, so a value that fills too few
    // characters shows up as well.
    const char* written;
    // Returns double for every column so that one table serves both kinds of getter; the integer
    // getters are cast in the lambdas.
    double (*read)(const ClassElement&);
    // Differs from the value set when the text was cut or when the reader replaces a value outside
    // the column's range.
    double readBack;
};

// The columns follow each other without gaps: each start is the previous start plus its width,
// from 0 up to 102 + 7 = 109, the block length. Too long a number is cut on the right, not
// rounded: 12345.678 leaves "12345.6" in seven characters, and FE 123456 reads back as 12345.
// Writing does not check ranges, reading does: PK 0.004 is written as "0.00" and comes back as
// 0.1, LE 0.5 as 50.0, LV -45.5 as 0.0. A new or widened column moves every start after it.
const ColumnCase ColumnCases[] = {
    {"PK", 0, 7, [](Columns& c) { c.PK = 2.5; }, "2.50   ", [](const ClassElement& e) { return e.GetPK(); }, 2.5},
    {"PKTiny", 0, 7, [](Columns& c) { c.PK = 0.004; }, "0.00   ", [](const ClassElement& e) { return e.GetPK(); }, 0.1},
    {"zPick", 7, 7, [](Columns& c) { c.zPick = 1.25; }, "1.25   ", [](const ClassElement& e) { return e.GetZPick(); }, 1.25},
    {"zPickZero", 7, 7, [](Columns& c) { c.zPick = 0.0; }, "0.00   ", [](const ClassElement& e) { return e.GetZPick(); }, 0.5},
    {"SX", 14, 7, [](Columns& c) { c.SX = 12345.678; }, "12345.6", [](const ClassElement& e) { return e.GetSX(); }, 12345.6},
    {"SXZero", 14, 7, [](Columns& c) { c.SX = 0.0; }, "0.00   ", [](const ClassElement& e) { return e.GetSX(); }, 100.0},
    {"SY", 21, 7, [](Columns& c) { c.SY = 30.0; }, "30.00  ", [](const ClassElement& e) { return e.GetSY(); }, 30.0},
    {"SYZero", 21, 7, [](Columns& c) { c.SY = 0.0; }, "0.00   ", [](const ClassElement& e) { return e.GetSY(); }, 50.0},
    {"FE", 28, 5, [](Columns& c) { c.FE = 33; }, "33   ", [](const ClassElement& e) { return double(e.GetFE()); }, 33},
    {"FESixDigits", 28, 5, [](Columns& c) { c.FE = 123456; }, "12345", [](const ClassElement& e) { return double(e.GetFE()); }, 12345},
    {"FEZero", 28, 5, [](Columns& c) { c.FE = 0; }, "0    ", [](const ClassElement& e) { return double(e.GetFE()); }, 33},
    {"AR", 33, 5, [](Columns& c) { c.AR = 3; }, "3    ", [](const ClassElement& e) { return double(e.GetAR()); }, 3},
    {"ARZero", 33, 5, [](Columns& c) { c.AR = 0; }, "0    ", [](const ClassElement& e) { return double(e.GetAR()); }, 1},
    {"LE", 38, 6, [](Columns& c) { c.LE = 33.0; }, "33.00 ", [](const ClassElement& e) { return e.GetLE(); }, 33.0},
    {"LEBelowOne", 38, 6, [](Columns& c) { c.LE = 0.5; }, "0.50  ", [](const ClassElement& e) { return e.GetLE(); }, 50.0},
    {"UP", 44, 3, [](Columns& c) { c.UP = 1; }, "1  ", [](const ClassElement& e) { return double(e.GetUP()); }, 1},
    {"UPTwo", 44, 3, [](Columns& c) { c.UP = 2; }, "2  ", [](const ClassElement& e) { return double(e.GetUP()); }, 0},
    {"TY", 47, 3, [](Columns& c) { c.TY = 2; }, "2  ", [](const ClassElement& e) { return double(e.GetTY()); }, 2},
    {"TYNegative", 47, 3, [](Columns& c) { c.TY = -1; }, "-1 ", [](const ClassElement& e) { return double(e.GetTY()); }, 0},
    {"LV", 50, 7, [](Columns& c) { c.LV = -12.5; }, "-12.50 ", [](const ClassElement& e) { return e.GetLV(); }, -12.5},
    {"LVBelowLimit", 50, 7, [](Columns& c) { c.LV = -45.5; }, "-45.50 ", [](const ClassElement& e) { return e.GetLV(); }, 0.0},
    {"spareValue1", 57, 7, [](Columns& c) { c.spare1 = -3.0; }, "-3.00  ", [](const ClassElement& e) { return e.GetSpareValue1(); }, -3.0},
    {"spareValue2", 64, 7, [](Columns& c) { c.spare2 = 7.25; }, "7.25   ", [](const ClassElement& e) { return e.GetSpareValue2(); }, 7.25},
    {"FN", 71, 2, [](Columns& c) { c.FN = 1; }, "1 ", [](const ClassElement& e) { return double(e.GetFN()); }, 1},
    {"FNTwo", 71, 2, [](Columns& c) { c.FN = 2; }, "2 ", [](const ClassElement& e) { return double(e.GetFN()); }, 0},
    {"TP", 73, 2, [](Columns& c) { c.TP = 1; }, "1 ", [](const ClassElement& e) { return double(e.GetTP()); }, 1},
    {"TPTwo", 73, 2, [](Columns& c) { c.TP = 2; }, "2 ", [](const ClassElement& e) { return double(e.GetTP()); }, 0},
    {"taperRate", 75, 5, [](Columns& c) { c.taperRate = 0.1; }, "0.10 ", [](const ClassElement& e) { return e.GetTaperRate(); }, 0.1},
    {"taperRateNegative", 75, 5, [](Columns& c) { c.taperRate = -0.5; }, "-0.50", [](const ClassElement& e) { return e.GetTaperRate(); }, 0.0},
    {"SRW", 80, 2, [](Columns& c) { c.SRW = 1; }, "1 ", [](const ClassElement& e) { return double(e.GetSRW()); }, 1},
    {"SRWNegative", 80, 2, [](Columns& c) { c.SRW = -1; }, "-1", [](const ClassElement& e) { return double(e.GetSRW()); }, 0},
    {"cutAreaUp", 82, 2, [](Columns& c) { c.cutAreaUp = 1; }, "1 ", [](const ClassElement& e) { return double(e.GetCutAreaUp()); }, 1},
    {"topAroundUse", 84, 2, [](Columns& c) { c.topAroundUse = 1; }, "1 ", [](const ClassElement& e) { return double(e.GetTopAroundUse()); }, 1},
    {"topAroundZPick", 86, 7, [](Columns& c) { c.topZPick = 3.0; }, "3.00   ", [](const ClassElement& e) { return e.GetTopAroundZPick(); }, 3.0},
    {"topAroundPitch", 93, 7, [](Columns& c) { c.topPitch = 1.5; }, "1.50   ", [](const ClassElement& e) { return e.GetTopAroundPitch(); }, 1.5},
    {"topAroundCount", 100, 2, [](Columns& c) { c.topCount = 4; }, "4 ", [](const ClassElement& e) { return double(e.GetTopAroundCount()); }, 4},
    {"topAroundValue", 102, 7, [](Columns& c) { c.topValue = 15.0; }, "15.00  ", [](const ClassElement& e) { return e.GetTopAroundValue(); }, 15.0},
};

class AttributeColumn : public ::testing::TestWithParam<ColumnCase> {};

// Runs once for each row of the table: set one column, write the block into a figure, check the
// characters, then read the figure into a fresh element.
TEST_P(AttributeColumn, RoundTripsThroughTheFigure)
{
    const ColumnCase& c = GetParam();
    Columns values;
    c.set(values);
    ClassElement written = makeElement(2051, values, MenuLine);
    ZUKEI z{};
    ASSERT_EQ(written.MakeAttrText(&z), 1);
    EXPECT_EQ(column(z, c.start, c.width), c.written);
    // The menu line follows the block whole, its full-width characters
    // counted as two bytes.
    EXPECT_EQ(platform::cp932::midBytes(z.str, ClassElement::BlockBytes, 200), MenuLine);
    // Block and menu line together stay below the 200-byte limit here, so nothing is cut and the
    // lengths simply add up.
    EXPECT_EQ(platform::cp932::byteLength(z.str), ClassElement::BlockBytes + platform::cp932::byteLength(MenuLine));

    // A new element, so the value checked below can only have come through the figure and not from
    // the element that wrote it.
    ClassElement read;
    ASSERT_EQ(read.ReadAttr(&z), 1);
    EXPECT_DOUBLE_EQ(c.read(read), c.readBack);
    // The element keeps the whole text, block included, and not just the menu line. The
    // get-and-place test at the end builds on this.
    EXPECT_EQ(read.GetText(), z.str);
}

INSTANTIATE_TEST_SUITE_P(ClassElement, AttributeColumn, ::testing::ValuesIn(ColumnCases),
                         testparam::CaseName());

TEST(ClassElement, FigureFieldsAreExchangedBothWays)
{
    // Diameter 0 with a tool diameter of 12.0 is the pair that makes a hole class below 1100 take
    // the tool diameter; here r has to stay 0.
    ClassElement e = makeElement(2052, Columns{}, MenuLine, 0.0, 12.0);
    ZUKEI z{};
    e.MakeAttrText(&z);
    // A class element travels in the fields of an ordinary figure: layer holds the class number,
    // ltype the tool kind, lwidth the tool level, ez the height, sz the depth and ey the tool
    // diameter. Both directions must agree on this mapping.
    EXPECT_EQ(z.type, 2052);
    EXPECT_EQ(z.sx, 40.0);
    EXPECT_EQ(z.sy, 30.0);
    EXPECT_EQ(z.sz, 12.0);
    EXPECT_EQ(z.ey, 12.0);
    EXPECT_EQ(z.ez, 5.0);
    EXPECT_EQ(z.r, 0.0);  // a milling feature keeps its diameter of 0
    EXPECT_EQ(z.sa, 15.0);
    EXPECT_EQ(z.ea, 60.0);
    EXPECT_EQ(z.ltype, 66);
    EXPECT_EQ(z.lwidth, 651);
    EXPECT_EQ(z.layer, 301);

    ClassElement r;
    r.ReadAttr(&z);
    EXPECT_EQ(r.GetClassCode(), 2052);
    EXPECT_EQ(r.GetX(), 40.0);
    EXPECT_EQ(r.GetY(), 30.0);
    EXPECT_EQ(r.GetDepth(), 12.0);
    EXPECT_EQ(r.GetMD(), 12.0);
    EXPECT_EQ(r.GetHeight(), 5.0);
    EXPECT_EQ(r.GetAN(), 15.0);
    EXPECT_EQ(r.GetAngle2(), 60.0);
    EXPECT_EQ(r.GetToolKind(), 66);
    EXPECT_EQ(r.GetToolLevel(), 651);
    EXPECT_EQ(r.GetClassNumber(), 301);
}

TEST(ClassElement, EmptyOrShortTextOfAMillingFeatureReadsTheReplacements)
{
    // The second text holds exactly the first two columns, 7 + 7 = 14 bytes, so PK and zPick are
    // read from it and every later column is missing.
    for (const std::string& text : {std::string(), std::string("2.50   1.00   ")}) {
        ZUKEI z{};
        // The code has to be set by hand, because ReadAttr parses the columns for a milling class
        // but not for a hole class.
        z.type = 2051;
        z.str = text;
        ClassElement e;
        e.ReadAttr(&z);
        EXPECT_DOUBLE_EQ(e.GetPK(), text.empty() ? 0.1 : 2.5);
        EXPECT_DOUBLE_EQ(e.GetZPick(), text.empty() ? 0.5 : 1.0);
        EXPECT_EQ(e.GetSX(), 100.0);
        EXPECT_EQ(e.GetSY(), 50.0);
        EXPECT_EQ(e.GetFE(), 33);
        EXPECT_EQ(e.GetAR(), 1);
        EXPECT_EQ(e.GetLE(), 50.0);
        EXPECT_EQ(e.GetUP(), 0);
        EXPECT_EQ(e.GetTY(), 0);
        EXPECT_EQ(e.GetLV(), 0.0);
        EXPECT_EQ(e.GetFN(), 0);
        EXPECT_EQ(e.GetTP(), 0);
        EXPECT_EQ(e.GetTaperRate(), 0.0);
        EXPECT_EQ(e.GetSRW(), 0);
        EXPECT_EQ(e.GetTopAroundValue(), 0.0);
        // Reading does not fill the text up to the block length; it stays as it was found, even
        // when empty.
        EXPECT_EQ(e.GetText(), text);
    }
}

TEST(ClassElement, HoleClassKeepsItsTextAndColumnFields)
{
    const std::string line = "M6     P1.0    DZZ18     UDD 5.1        UDIZ4.0";
    Columns c;
    // 7.0 is neither the default nor a replacement value, so finding it after the read proves that
    // the column was left alone.
    c.PK = 7.0;
    ClassElement e = makeElement(1015, c, line, 6.0);
    ZUKEI z{};
    e.MakeAttrText(&z);
    // A hole class writes its line bare, with no column block in front.
    EXPECT_EQ(z.str, line);

    ZUKEI other{};
    other.type = 1015;
    other.str = "2.00   3.00   ";  // never parsed for a hole class
    // Reads into the element already in use, not a new one: the text is replaced while PK keeps
    // its old value.
    e.ReadAttr(&other);
    EXPECT_EQ(e.GetPK(), 7.0);
    EXPECT_EQ(e.GetText(), other.str);
}

TEST(ClassElement, HoleWithoutDiameterTakesTheToolDiameter)
{
    // Both elements have diameter 0 and tool diameter 8.5; only the class code decides whether the
    // tool diameter steps in.
    ZUKEI drill{};
    makeElement(1012, Columns{}, "ドリル", 0.0, 8.5).MakeAttrText(&drill);
    EXPECT_EQ(drill.r, 8.5);
    ZUKEI bolt{};
    makeElement(1131, Columns{}, "M8", 0.0, 8.5).MakeAttrText(&bolt);
    EXPECT_EQ(bolt.r, 0.0);  // from code 1100 on the diameter stays
}

TEST(ClassElement, NewFeatureTextIsTheBlockAndTheMenuLineCutTo200Bytes)
{
    ZUKEI z{};
    makeElement(2051, Columns{}, "ABCDEFGHIJK").MakeAttrText(&z);
    // 109 bytes of block plus 11 of menu line.
    EXPECT_EQ(z.str.size(), 120u);
    EXPECT_EQ(z.str.substr(109), "ABCDEFGHIJK");

    // A menu line of 120 bytes: block and line are cut to 200 bytes, and a
    // full-width character that would be split is left out.
    const std::string full = std::string(90, 'a') + "穴" + std::string(28, 'b');
    // 90 + 2 + 28 = 120 bytes of line. After the block 200 - 109 = 91 bytes are left: the 90
    // letters fit, the one byte remaining cannot hold the two-byte character, and the result ends
    // at 199.
    ZUKEI cut{};
    makeElement(2051, Columns{}, full).MakeAttrText(&cut);
    EXPECT_EQ(platform::cp932::byteLength(cut.str), 199u);
    // The block is plain ASCII, so 109 is the right offset in the unencoded string too.
    EXPECT_EQ(cut.str.substr(109), std::string(90, 'a'));
}

TEST(ClassElement, GetAndPlaceKeepsTheMenuLineBehindTheBlock)
{
    // An element's text copied back into a new element (get element, then
    // place) carries the old block; the menu line behind it stays whole.
    Columns first;
    // The two PK values differ so that the old block and the new one can be told apart in the
    // result.
    first.PK = 2.0;
    ZUKEI z{};
    makeElement(2051, first, MenuLine).MakeAttrText(&z);
    ClassElement read;
    read.ReadAttr(&z);

    Columns second;
    second.PK = 3.0;
    ZUKEI again{};
    // The text passed in already starts with a block. The new block must take its place: a second
    // one in front would push the menu line away from byte 109.
    makeElement(2051, second, read.GetText()).MakeAttrText(&again);
    EXPECT_EQ(column(again, 0, 7), "3.00   ");
    EXPECT_EQ(platform::cp932::midBytes(again.str, ClassElement::BlockBytes, 200), MenuLine);
}

} // namespace
