// NC program import: blocks to lines and arcs in each plane, the word
// rules, and the import command around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/NcImport.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "rs274_moves.h"
#include "shapemath/shapemath.h"
#include "test_drawingfile_bytes.h"

namespace {

// A figure as the reader should make it: a line from (a, b) to (c, d),
// or an arc about (a, b) of radius r from sa to ea (degrees, counter-
// clockwise); heights from sz to ez.
struct Want {
    int type;
    double a, b, c, d;
    double r = 0, sa = 0, ea = 0;
    double sz = 0, ez = 0;
};

Want line(double x1, double y1, double x2, double y2, double sz = 0, double ez = 0)
{
    return {FigureKind::Line, x1, y1, x2, y2, 0, 0, 0, sz, ez};
}

Want arc(double cx, double cy, double r, double sa, double ea, double sz = 0, double ez = 0)
{
    return {FigureKind::Arc, cx, cy, 0, 0, r, sa, ea, sz, ez};
}

double angleDiff(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

void expectFigure(const ZUKEI& got, const Want& want)
{
    ASSERT_EQ(got.type, want.type);
    EXPECT_NEAR(got.sx, want.a, 1e-9);
    EXPECT_NEAR(got.sy, want.b, 1e-9);
    if (want.type == FigureKind::Line) {
        EXPECT_NEAR(got.ex, want.c, 1e-9);
        EXPECT_NEAR(got.ey, want.d, 1e-9);
    } else {
        EXPECT_NEAR(got.r, want.r, 1e-6);
        EXPECT_LT(angleDiff(got.sa, want.sa), 1e-6) << got.sa;
        // A full circle runs 360 degrees from its start.
        if (std::fabs(want.ea - want.sa) == 360.0)
            EXPECT_NEAR(got.ea - got.sa, 360.0, 1e-6);
        else
            EXPECT_LT(angleDiff(got.ea, want.ea), 1e-6) << got.ea;
    }
    EXPECT_EQ(got.sz, want.sz);
    EXPECT_EQ(got.ez, want.ez);
}

class NcImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ncimport::state().firstImportDone = true;
        settings.NcImportOptions.tn = 1000;
        settings.NcImportOptions.plane = 1;
    }

    // Runs the lines after a reset and returns the figures they added.
    std::vector<ZUKEI> run(const std::vector<std::string>& lines)
    {
        const int start = doc.GetFigureCount();
        doc.ReadNcBlock("NULL");
        for (const std::string& l : lines)
            doc.ReadNcBlock(l);
        return {doc.m_Figures.begin() + start + 1, doc.m_Figures.begin() + doc.GetFigureCount() + 1};
    }

    SystemData settings;
    CqelcadDoc doc{settings};
    platform::RecordingResponder boxes;
};

// The lines behind two moves to the origin, which put three X or Y words
// on the counter before drawing.
std::vector<std::string> after(const std::vector<std::string>& tail)
{
    std::vector<std::string> all = {"G00 X0. Y0.", "X0."};
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

TEST_F(NcImport, BlocksBecomeLinesAndArcs)
{
    const struct {
        const char* name;
        int plane;
        std::vector<std::string> lines;
        std::vector<Want> figures;
    } cases[] = {
        {"the rapid move to the start draws nothing", 1, {"G00 X10. Y10.", "G01 X20."}, {line(10, 10, 20, 10)}},
        {"numbers without a point are divided by tn", 1, {"G00 X0 Y0", "G01 X10000"}, {line(0, 0, 10, 0)}},
        {"a point anywhere in the line means millimetres", 1, {"G00 X0 Y0", "G01 X10000 Y5."},
         {line(0, 0, 10000, 5)}},
        {"numbers are read whole", 1, {"G00 X0. Y0.", "G01 X-1234.5678 Y98765.4321012"},
         {line(0, 0, -1234.5678, 98765.4321012)}},
        {"clockwise by centre: the upper half circle", 1, after({"G02 X10. Y0. I5. J0."}),
         {arc(5, 0, 5, 0, 180)}},
        {"counter-clockwise by centre: the lower half circle", 1, after({"G03 X10. Y0. I5. J0."}),
         {arc(5, 0, 5, 180, 0)}},
        {"clockwise by radius takes the short way", 1, after({"G02 X5. Y5. R5."}), {arc(5, 0, 5, 90, 180)}},
        {"counter-clockwise by radius takes the short way", 1, after({"G03 X5. Y5. R5."}),
         {arc(0, 5, 5, 270, 0)}},
        {"a negative radius takes the long way", 1, after({"G03 X5. Y5. R-5."}),
         {arc(5, 0, 5, 180, 90)}},
        {"a centre block back to its start is a full circle", 1, after({"G02 X0. Y0. I5. J0."}),
         {arc(5, 0, 5, 180, 540)}},
        {"G17 beside G02 still gives a clockwise arc", 1, after({"G17 G02 X10. Y0. I5. J0."}),
         {arc(5, 0, 5, 0, 180)}},
        {"the motion code is modal", 1, after({"G01 X5.", "Y5."}), {line(0, 0, 5, 0), line(5, 0, 5, 5)}},
        {"a comment line changes nothing", 1, after({"(G01 X50. Y50.)", "G01 X5."}), {line(0, 0, 5, 0)}},
        {"D, E and percent are ignored letters", 1, after({"G01 X5.E3 D1 %"}), {line(0, 0, 5, 0)}},
        {"incremental words add to the previous block", 1, after({"G91 G01 X5. Y-2.", "X5."}),
         {line(0, 0, 5, -2), line(5, -2, 10, -2)}},
        {"a Z-only move is dropped, a ramp keeps both heights", 1,
         after({"G01 Z-3.", "X10. Z-5."}), {line(0, 0, 10, 0, -3, -5)}},
        {"XZ plane: the drawn y is the NC Z", 2, {"G00 X0. Y7. Z0.", "G01 X10. Y99. Z5."},
         {line(0, 0, 10, 5, 0, 5)}},
        {"YZ plane: the drawn x is the NC Y", 3, {"G00 X1. Y2. Z3.", "G01 X4. Y5. Z6."},
         {line(2, 3, 5, 6, 3, 6)}},
        {"YZ plane, incremental: Y5. moves 5 right of the previous NC Y", 3,
         {"G90 G00 X0. Y10. Z0.", "X0.", "G91 G01 Y5."}, {line(10, 0, 15, 0)}},
        {"XZ plane: rapid, arcs and a line in the drawn X and NC Z", 2,
         {"G00 X0. Y7. Z0.", "X0.", "G00 X5. Z5.", "G02 X10. Z0. R5.", "G01 X20.", "G03 X30. Z0. I5."},
         {line(0, 0, 5, 5, 0, 5), arc(5, 0, 5, 0, 90, 5, 0), line(10, 0, 20, 0), arc(25, 0, 5, 180, 0)}},
        {"YZ plane: rapid, arcs and a line in the NC Y and NC Z", 3,
         {"G00 X0. Y0. Z0.", "X0.", "G00 X9. Y5. Z5.", "G03 Y10. Z0. R5.", "G01 Y20.", "G02 Y30. Z0. I5."},
         {line(0, 0, 5, 5, 0, 5), arc(10, 5, 5, 180, 270, 5, 0), line(10, 0, 20, 0), arc(25, 0, 5, 0, 180)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.NcImportOptions.plane = c.plane;
        const std::vector<ZUKEI> got = run(c.lines);
        ASSERT_EQ(got.size(), c.figures.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            expectFigure(got[i], c.figures[i]);
    }
}

TEST_F(NcImport, CommentLinesAreRefused)
{
    doc.ReadNcBlock("NULL");
    EXPECT_EQ(doc.ReadNcBlock("(X10. Y10. G01)"), 0);
    EXPECT_EQ(doc.ReadNcBlock("G01 X10. Y10."), 1);
    EXPECT_EQ(ncimport::state().wordCounter, 2);
}

TEST_F(NcImport, FiguresTakeTheBlockCounterAsLayerAndTheMotionAsStyle)
{
    doc.ReadNcBlock("NULL");
    const int counter = ncimport::state().blockCounter;
    for (const char* l : {"N1 G00 X0. Y0.", "N2 X5.", "N3 G01 Y5.", "G00 X0."})
        doc.ReadNcBlock(l);
    ASSERT_EQ(doc.GetFigureCount(), 5);
    const struct {
        int slot;
        int layer;
        int ltype;
    } want[] = {{3, counter + 2, LineType::DashDot}, {4, counter + 3, LineType::Continuous},
                {5, counter + 3, LineType::DashDot}};
    for (const auto& w : want) {
        SCOPED_TRACE(w.slot);
        EXPECT_EQ(doc.m_Figures[w.slot].layer, w.layer);
        EXPECT_EQ(doc.m_Figures[w.slot].ltype, w.ltype);
    }
}

TEST_F(NcImport, OutOfRangeSettingsStillGiveSoundFigures)
{
    // A divisor of 0 reads whole millimetres instead of infinities, and a
    // counter past 16 bits is still the layer.
    settings.NcImportOptions.tn = 0;
    doc.ReadNcBlock("NULL");
    ncimport::state().blockCounter = 70000;
    for (const char* l : {"G00 X0 Y0", "G01 X10"})
        doc.ReadNcBlock(l);
    ASSERT_EQ(doc.GetFigureCount(), 3);
    expectFigure(doc.m_Figures[3], line(0, 0, 10, 0));
    EXPECT_EQ(doc.m_Figures[3].layer, 70000);
}

TEST_F(NcImport, WordsAsAControlReadsThem)
{
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Want> figures;
    } cases[] = {
        {"lower-case words", after({"g1 x5. y2.", "g02 x15. y2. i5. j0."}),
         {line(0, 0, 5, 2), arc(10, 2, 5, 0, 180)}},
        {"a comment behind the words", after({"G02 X10. Y0. I5. J0. (195 195)"}), {arc(5, 0, 5, 0, 180)}},
        {"the letters of a comment are no words", after({"G01 X5. (Y99 N3)", "G01 (FEED) Y5."}),
         {line(0, 0, 5, 0), line(5, 0, 5, 5)}},
        {"a semicolon comments to the line end", after({"G01 X5. ; Y99"}), {line(0, 0, 5, 0)}},
        {"G20 reads inches from its block on", after({"G20 G01 X1. Y0.5", "X2."}),
         {line(0, 0, 25.4, 12.7), line(25.4, 12.7, 50.8, 12.7)}},
        {"G21 reads millimetres again", after({"G20", "G01 X1.", "G21 X30."}),
         {line(0, 0, 25.4, 0), line(25.4, 0, 30, 0)}},
        {"inches without a point", after({"G20", "G01 X1000"}), {line(0, 0, 25.4, 0)}},
        {"an arc in inches", after({"G20 G02 X1. Y0. I0.5 J0."}), {arc(12.7, 0, 12.7, 0, 180)}},
        {"an arc by radius in inches", after({"G20 G02 X0.2 Y0.2 R0.2"}), {arc(5.08, 0, 5.08, 90, 180)}},
        {"plane and unit words leave the motion", after({"G01 X5.", "G17 G21", "Y5."}),
         {line(0, 0, 5, 0), line(5, 0, 5, 5)}},
        {"an arc in the XZ plane is followed, not drawn", after({"G18 G02 X10. Z0. I5. K0.", "G01 X20."}),
         {line(10, 0, 20, 0)}},
        {"G17 brings the arcs back", after({"G18", "G17 G02 X10. Y0. I5. J0."}), {arc(5, 0, 5, 0, 180)}},
        {"a line with a parameter changes nothing", after({"G01 X#1 Y5.", "X5."}), {line(0, 0, 5, 0)}},
        {"G words are read whole: G04, G10 and G28 are no G0, G1 or G2", after({"G01 X5.", "G04 P1.", "Y5.",
                                                                                 "G10 L2 P1 X0.", "X9.", "G28 Z0.", "Y0."}),
         {line(0, 0, 5, 0), line(5, 0, 5, 5), line(5, 5, 9, 5), line(9, 5, 9, 0)}},
        {"G0 to G3 in one or two digits and with a blank", after({"G2 X10. I5.", "G 1 X15.", "G00 X20.", "g3 x30. i5."}),
         {arc(5, 0, 5, 0, 180), line(10, 0, 15, 0), line(15, 0, 20, 0), arc(25, 0, 5, 180, 0)}},
        // The words of a dwell (X in seconds on some controls), of a data
        // setting and of a coordinate system set here are no point to go to.
        {"the axis words of G04, G10, G52 and G92 are no move",
         after({"G01 X5.", "G04 X1.5", "G10 L20 P1 X7. Y7.", "G52 X3. Y3.", "G92 X0. Y0.", "Y5."}),
         {line(0, 0, 5, 0), line(5, 0, 5, 5)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ZUKEI> got = run(c.lines);
        ASSERT_EQ(got.size(), c.figures.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            expectFigure(got[i], c.figures[i]);
    }

    // What each kind of line is taken as.
    const struct {
        const char* line;
        int taken;
    } lines[] = {
        {"(only a comment)", 0},
        {"; only a comment", 0},
        {"   ", 0},
        {"O0001", 1},
        {"O0001 (PROGRAM NAME)", 1},
        {"G01 X#1", CqelcadDoc::NcBlockPassedOver},
        {"#1 = [#2 * 2]", CqelcadDoc::NcBlockPassedOver},
        {"o100 sub", CqelcadDoc::NcBlockPassedOver},
        {"N20 O101 ENDWHILE", CqelcadDoc::NcBlockPassedOver},
        {"o<probe> call", CqelcadDoc::NcBlockPassedOver},
        {"G19 G03 Y5. Z5. J5.", CqelcadDoc::NcBlockPassedOver},
        {"G19 G01 Y5. Z5.", 1},
    };
    for (const auto& l : lines) {
        doc.ReadNcBlock("NULL");
        EXPECT_EQ(doc.ReadNcBlock(l.line), l.taken) << l.line;
    }
}

// A drilling cycle moves the tool at its own levels: its blocks draw no
// figure, and the move after the series starts where the control (LinuxCNC's
// rs274) leaves the tool, at the R level after G99 and at the level the
// series started at after G98; beside them the move before the series,
// drawn as ever.
TEST_F(NcImport, DrillingCyclesDrawNoMoveAndTheNextStartsAtTheirReturnLevel)
{
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Want> figures;
    } cases[] = {
        {"holes from below the R level, cancelled in the block of a rapid",
         after({"G01 X5. F100.", "G81 X10. Y10. Z-5. R2.", "X20.", "G80 G00 X30. Y10."}),
         {line(0, 0, 5, 0), line(20, 10, 30, 10, 2, 2)}},
        {"G99 returns to the R level", after({"G01 X5. Z-1. F100.", "G99 G83 X10. Y10. Z-5. R2. Q1.", "G80", "G00 X30."}),
         {line(0, 0, 5, 0, 0, -1), line(10, 10, 30, 10, 2, 2)}},
        {"G98 returns to where the series started",
         after({"G00 Z10.", "G01 X5. F100.", "G98 G81 X10. Y0. Z-5. R2.", "X15.", "G80", "G00 X20."}),
         {line(0, 0, 5, 0, 10, 10), line(15, 0, 20, 0, 10, 10)}},
        {"incremental R counts from where the series started",
         after({"G00 Z10.", "G91 G99 G81 X10. Y0. Z-8. R-7. F100.", "G90 G80", "G00 X20."}),
         {line(10, 0, 20, 0, 3, 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ZUKEI> got = run(c.lines);
        ASSERT_EQ(got.size(), c.figures.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            expectFigure(got[i], c.figures[i]);
        if (!rs274::available())
            continue;
        std::string program = "G21 G17 G90\n";
        for (const std::string& l : c.lines)
            program += l + "\n";
        std::vector<rs274::Move> moves;
        std::string refusal;
        ASSERT_TRUE(rs274::run(program + "M30\n", moves, refusal)) << refusal;
        ASSERT_FALSE(moves.empty());
        const rs274::Move& last = moves.back();
        const Want& want = c.figures.back();
        EXPECT_NEAR(last.from.x, want.a, 1e-9);
        EXPECT_NEAR(last.from.y, want.b, 1e-9);
        EXPECT_NEAR(last.from.z, want.sz, 1e-9);
    }
    if (!rs274::available())
        GTEST_SKIP() << "the figures are checked; the control's levels are not: rs274 (linuxcnc-uspace) is not installed";
}

TEST_F(NcImport, APlaneOrUnitWordBeforeTheMotionLeavesItRead)
{
    // A plane or unit word standing before the motion word of its block
    // ("G20 G2", "G17 G1") must not hide that motion: the arc is an arc,
    // the feed a feed, not the rapid before them.
    const struct {
        const char* name;
        std::vector<std::string> lines;
        Want figure;
        int style;
    } cases[] = {
        {"G20 before G2", after({"G20 G2 X1. Y0. I0.5 J0."}), arc(12.7, 0, 12.7, 0, 180), LineType::Continuous},
        {"G21 before G2", after({"G21 G2 X10. Y0. I5. J0."}), arc(5, 0, 5, 0, 180), LineType::Continuous},
        {"G17 before G1", after({"G17 G1 X5."}), line(0, 0, 5, 0), LineType::Continuous},
        {"G18 before G1, no blanks", after({"G18G1X5."}), line(0, 0, 5, 0), LineType::Continuous},
        {"G20 before G0", after({"G1 X0.", "G20 G0 X1."}), line(0, 0, 25.4, 0), LineType::DashDot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ZUKEI> got = run(c.lines);
        ASSERT_EQ(got.size(), 1u);
        expectFigure(got[0], c.figure);
        EXPECT_EQ(got[0].ltype, c.style);
    }
}

class NcImportFile : public NcImport {
protected:
    void SetUp() override
    {
        NcImport::SetUp();
        auto& ca = settings.CurrentAttributes;
        ca.grLstyle = 2;
        ca.grLlayer = 7;
        ca.grLwidth = 4;
        ca.grLcolr = 0x123456;
        settings.NcImportOptions.nccol = 0x0080FF;
        settings.NcImportOptions.lyr = 99;
        filebytes::spit("prog.ncl",
                        "%\r\nO0001\r\nG90 G00 X0. Y0.\r\nX0.\r\nG01 X10.\r\n"
                        "G02 X20. Y0. I5. J0.\r\nM30\r\n%\r\n");
    }

    // Imports program and holds its figures, in order, to the count moves
    // with a length in the plane a control (LinuxCNC's rs274) makes of it.
    void expectTheControlsMoves(const std::string& program, std::size_t count, const std::string& endBox);

    void expectAttributesKept()
    {
        const auto& ca = settings.CurrentAttributes;
        EXPECT_EQ(ca.grLstyle, 2);
        EXPECT_EQ(ca.grLlayer, 7);
        EXPECT_EQ(ca.grLwidth, 4);
        EXPECT_EQ(ca.grLcolr, 0x123456u);
    }
};

TEST_F(NcImportFile, AsksWithThePlaneAndTheFileName)
{
    const struct {
        int plane;
        const char* name;
    } planes[] = {{1, "XY　Plane"}, {2, "XZ　Plane"}, {3, "YZ　Plane"}};
    for (const auto& p : planes) {
        SCOPED_TRACE(p.plane);
        settings.NcImportOptions.plane = p.plane;
        boxes.clear();
        boxes.answer(platform::MbResult::No);
        EXPECT_EQ(doc.ImportNcFile("prog.ncl"), 0);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text,
                  std::string("ＮＣ　file　Convert　Start\n\n") + p.name + "\n\nFileName　：prog.ncl");
        EXPECT_EQ(boxes.shown()[0].buttons, platform::MbButtons::YesNo);
        EXPECT_EQ(doc.GetFigureCount(), 2);
    }
}

TEST_F(NcImportFile, ImportDrawsWithItsOwnAttributesAndRestoresTheUsers)
{
    EXPECT_EQ(doc.ImportNcFile("prog.ncl"), 1);
    EXPECT_EQ(boxes.texts().back(), "ＮＣ　file　inport end\n\n読み込んだ移動　2");
    ASSERT_EQ(doc.GetFigureCount(), 4);
    expectFigure(doc.m_Figures[3], line(0, 0, 10, 0));
    expectFigure(doc.m_Figures[4], arc(15, 0, 5, 0, 180));
    for (int slot : {3, 4}) {
        EXPECT_EQ(doc.m_Figures[slot].color, 0x0080FFu);
        EXPECT_EQ(doc.m_Figures[slot].lwidth, 1);
    }
    expectAttributesKept();
}

TEST_F(NcImportFile, TheEndBoxCountsTheMovesAndThePassedOverLines)
{
    // The same program runs on a control (LinuxCNC's rs274) with the same
    // moves, the two it evaluates aside.
    filebytes::spit("words.ncl", "%\r\nO0001 (SAMPLE)\r\nG21 G90 G17\r\ng0 x0 y0\r\nx0\r\n"
                                 "G01 X10. F100 (to the right)\r\ng1 y10. ; up\r\n#1 = 5\r\n"
                                 "o100 if [#1 GT 2]\r\nG02 X20. Y10. I5. J0. (195 195)\r\n"
                                 "o100 endif\r\nG01 X[#1 * 4]\r\nG20\r\nG01 X1. Y0.5\r\n"
                                 "G02 X1.4 Y0.9 R0.4\r\nG21 G01 X30.\r\nM30\r\n%\r\n");
    EXPECT_EQ(doc.ImportNcFile("words.ncl"), 1);
    EXPECT_EQ(boxes.texts().back(),
              "ＮＣ　file　inport end\n\n読み込んだ移動　6\n読み飛ばした行　4（最初は 8 行目：#1 = 5）");
    ASSERT_EQ(doc.GetFigureCount(), 8);
    expectFigure(doc.m_Figures[3], line(0, 0, 10, 0));
    expectFigure(doc.m_Figures[4], line(10, 0, 10, 10));
    expectFigure(doc.m_Figures[5], arc(15, 10, 5, 0, 180));
    expectFigure(doc.m_Figures[6], line(20, 10, 25.4, 12.7));
    expectFigure(doc.m_Figures[7], arc(35.56, 12.7, 10.16, 90, 180));
    expectFigure(doc.m_Figures[8], line(35.56, 22.86, 30, 22.86));

    // A long line is shown by its start.
    filebytes::spit("long.ncl", "G00 X0. Y0.\r\nG01 X#1 (" + std::string(80, 'A') + ")\r\n");
    doc.ImportNcFile("long.ncl");
    EXPECT_EQ(boxes.texts().back(), "ＮＣ　file　inport end\n\n読み込んだ移動　0\n読み飛ばした行　1（最初は 2 行目：G01 X#1 (" +
                                        std::string(51, 'A') + "...）");
}

TEST_F(NcImportFile, OnlyTheFirstImportOfTheRunAddsAxisLines)
{
    ncimport::state().firstImportDone = false;
    doc.ImportNcFile("prog.ncl");
    ASSERT_EQ(doc.GetFigureCount(), 6);
    expectFigure(doc.m_Figures[5], line(0, 100, 0, -100));
    expectFigure(doc.m_Figures[6], line(100, 0, -100, 0));

    doc.ImportNcFile("prog.ncl");
    EXPECT_EQ(doc.GetFigureCount(), 8);
    expectFigure(doc.m_Figures[7], line(0, 0, 10, 0));
}

TEST_F(NcImportFile, MissingFileRaisesAndRestoresTheAttributes)
{
    EXPECT_THROW(doc.ImportNcFile("missing.ncl"), platform::FileError);
    EXPECT_EQ(doc.GetFigureCount(), 2);
    expectAttributesKept();
}

TEST_F(NcImportFile, FullTableRefusesOnceAndKeepsReading)
{
    ncimport::state().firstImportDone = false;
    doc.m_FigureCount = FigureTable::AppendLimit;
    EXPECT_EQ(doc.ImportNcFile("prog.ncl"), 1);
    EXPECT_EQ(doc.GetFigureCount(), FigureTable::AppendLimit + 1);
    const std::vector<std::string> want = {"ＮＣ　file　Convert　Start\n\nXY　Plane\n\nFileName　：prog.ncl",
                                           FigureTable::FullMessage,
                                           "ＮＣ　file　inport end\n\n読み込んだ移動　1\n登録できなかった移動　1"};
    EXPECT_EQ(boxes.texts(), want);
    expectAttributesKept();
}

// A program with a dwell, offset and tool settings and a return to the
// reference point between its moves imports as the moves a control
// (LinuxCNC's rs274) makes of it: none is dropped, none is added.
TEST_F(NcImportFile, MovesAroundDwellsSettingsAndReturnsAreTheControlsMoves)
{
    const std::string program =
        "%\r\n(DWELL, SETTINGS AND A RETURN BETWEEN MOVES)\r\nG21 G90 G17\r\nG0 X0. Y0. Z5.\r\nX0.\r\n"
        "G1 Z-1. F200.\r\nG1 X20.\r\nG04 P0.5\r\nY10.\r\nG10 L2 P1 X0. Y0. Z0.\r\nG2 X30. Y20. I10. J0.\r\n"
        "G10 L1 P1 R2.\r\nX40. Y10. I0. J-10.\r\nG91 G28 Z0.\r\nG90 G0 Z5.\r\nX50.\r\nG04 P1.\r\nG1 Z-1.\r\n"
        "X60. Y0.\r\nM30\r\n%\r\n";
    expectTheControlsMoves(program, 6, "ＮＣ　file　inport end\n\n読み込んだ移動　6");
}

// A main program that calls a square of the same file twice, once for
// each of two places, the second time with a repeat count, imports as the
// moves the control makes of it: each square where it was called, as
// often as it was called, and nothing of the sub program's text itself.
TEST_F(NcImportFile, SubProgramsOfTheFileRunAsTheControlRunsThem)
{
    const std::string program =
        "%\r\nO1000 (MAIN)\r\nG21 G90 G17\r\nG0 X0. Y0. Z5.\r\nX0.\r\nX10. Y10.\r\nG1 Z-1. F100.\r\nM98 P2000\r\n"
        "G0 Z5.\r\nX50. Y10.\r\nG1 Z-1.\r\nM98 P2000 L2\r\nG0 Z5.\r\nM30\r\n"
        "O2000 (SQUARE)\r\nG91 G1 X10.\r\nY10.\r\nX-10.\r\nY-10.\r\nG90\r\nM99\r\n%\r\n";
    expectTheControlsMoves(program, 14, "ＮＣ　file　inport end\n\n読み込んだ移動　14");
}

// What a sub program call cannot run is named in the end box and nothing
// hangs: a program the file does not hold, one that calls itself for ever
// (it runs ten calls deep), and a repeat count no control would finish.
TEST_F(NcImportFile, CallsThatCannotRunAreNamedInTheEndBox)
{
    const struct {
        const char* program;
        int moves;
        std::string endBox;
    } cases[] = {
        {.program = "G0 X0. Y0.\r\nX0.\r\nG1 X5.\r\nM98 P3000 (IN THE MAIN FILE)\r\nX10.\r\nM30\r\n",
         .moves = 2,
         .endBox = "ＮＣ　file　inport end\n\n読み込んだ移動　2\n"
                   "ファイルにないサブプログラムの呼び出し　1（最初は 4 行目：M98 P3000 (IN THE MAIN FILE)）"},
        {.program = "G0 X0. Y0.\r\nX0.\r\nM98 P1\r\nM30\r\nO1\r\nG91 G1 X1.\r\nM98 P1\r\nG90\r\nM99\r\n",
         .moves = 10,
         .endBox = "ＮＣ　file　inport end\n\n読み込んだ移動　10\n"
                   "10 重を超えて呼べなかったサブプログラム　1（最初は 7 行目：M98 P1）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        filebytes::spit("calls.ncl", c.program);
        const int before = doc.GetFigureCount();
        ASSERT_EQ(doc.ImportNcFile("calls.ncl"), 1);
        EXPECT_EQ(doc.GetFigureCount() - before, c.moves);
        EXPECT_EQ(boxes.texts().back(), c.endBox);
    }

    // Two million blocks more than the file has lines, then the end.
    filebytes::spit("repeats.ncl", "G0 X0. Y0.\r\nX0.\r\nM98 P1 L99999999\r\nM30\r\nO1\r\n"
                                   "G91 G1 X1.\r\nX-1.\r\nG90 M99\r\n");
    ASSERT_EQ(doc.ImportNcFile("repeats.ncl"), 1);
    const std::string end = boxes.texts().back();
    EXPECT_NE(end.find("\nサブプログラムの繰り返しが多すぎるため、2000008 行を読んだところで止めました"),
              std::string::npos)
        << end;
}

void NcImportFile::expectTheControlsMoves(const std::string& program, std::size_t count, const std::string& endBox)
{
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    std::vector<rs274::Move> all;
    std::string refusal;
    ASSERT_TRUE(rs274::run(program, all, refusal)) << refusal;
    // The import leaves out what has no length in the plane.
    std::vector<rs274::Move> moves;
    for (const rs274::Move& m : all)
        if (m.planeLength() > 0.001)
            moves.push_back(m);
    ASSERT_EQ(moves.size(), count);

    filebytes::spit("program.ncl", program);
    ASSERT_EQ(doc.ImportNcFile("program.ncl"), 1);
    EXPECT_EQ(boxes.texts().back(), endBox);
    ASSERT_EQ(doc.GetFigureCount(), 2 + static_cast<int>(moves.size()));
    for (std::size_t n = 0; n < moves.size(); ++n) {
        SCOPED_TRACE(n);
        const rs274::Move& m = moves[n];
        const ZUKEI& f = doc.m_Figures[3 + n];
        double sx, sy, ex, ey;
        gs_GetPosSpEpGeo(&f, &sx, &sy, &ex, &ey);
        // An arc runs anticlockwise: a clockwise move ends at its start.
        const bool backwards = m.kind == rs274::Move::Kind::Arc && m.turn < 0;
        const rs274::Point& a = backwards ? m.to : m.from;
        const rs274::Point& b = backwards ? m.from : m.to;
        ASSERT_EQ(f.type, m.kind == rs274::Move::Kind::Arc ? FigureKind::Arc : FigureKind::Line);
        EXPECT_NEAR(sx, a.x, 1e-3);
        EXPECT_NEAR(sy, a.y, 1e-3);
        EXPECT_NEAR(ex, b.x, 1e-3);
        EXPECT_NEAR(ey, b.y, 1e-3);
        if (f.type == FigureKind::Arc) {
            EXPECT_NEAR(f.sx, m.cx, 1e-3);
            EXPECT_NEAR(f.sy, m.cy, 1e-3);
        }
        EXPECT_EQ(f.ltype, m.kind == rs274::Move::Kind::Traverse ? LineType::DashDot : LineType::Continuous);
        EXPECT_NEAR(f.sz, m.from.z, 1e-3);
        EXPECT_NEAR(f.ez, m.to.z, 1e-3);
    }
}

// A program of more moves than the table holds: what fits is stored, the
// table-full box comes once, and the end box counts the moves left out;
// a "NULL" line in the program resets the reader, not the counts.
TEST_F(NcImportFile, AnImportPastTheCapacityCountsTheMovesNotStored)
{
    constexpr int Lines = 200000;
    constexpr int NullAfter = 150000;
    std::string program = "G90 G00 X0. Y0.\r\nX0.\r\nG01\r\n";
    program.reserve(static_cast<std::size_t>(Lines) * 10);
    for (int k = 1; k <= Lines; ++k) {
        program += "X" + std::to_string(k) + ".\r\n";
        if (k == NullAfter)
            program += "NULL\r\n";
    }
    filebytes::spit("many.ncl", program);
    const int before = doc.GetFigureCount();
    ASSERT_EQ(doc.ImportNcFile("many.ncl"), 1);
    // After the reset the first two words are no move.
    const int moves = Lines - 2;
    const int stored = FigureTable::AppendLimit + 1 - before;
    EXPECT_EQ(doc.GetFigureCount(), FigureTable::AppendLimit + 1);
    const std::vector<std::string> texts = boxes.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), FigureTable::FullMessage), 1);
    EXPECT_EQ(texts.back(), platform::formatC("ＮＣ　file　inport end\n\n読み込んだ移動　%d\n登録できなかった移動　%d",
                                              stored, moves - stored));
    // The last stored move ends at X stored + 2: two words after the reset
    // made no move.
    expectFigure(doc.m_Figures[FigureTable::AppendLimit + 1], line(stored + 1, 0, stored + 2, 0));
    expectAttributesKept();
}

// A number that no drawing can hold (beyond a double, or beyond the
// thousandth of a millimetre a double holds, or an infinity or a NaN
// written out) refuses the file with its line, as a line too long for the
// text reader does; numbers up to that limit import.
TEST_F(NcImportFile, ANumberNoDrawingCanHoldRefusesTheFileByItsLine)
{
    const std::string digits(1000000, '9');
    const struct {
        const char* name;
        std::string block;
        bool refused;
    } cases[] = {
        {"an ordinary word", "G01 X123.456 Y7.", false},
        {"a million digits", "G01 X" + digits + " Y1.", true},
        {"a centre of a million digits", "G02 X10. Y0. I" + digits + " J0.", true},
        {"1e306 in inches", "G20 G01 X1" + std::string(306, '0') + ". Y1.", true},
        {"the limit itself", "G01 X1000000000000. Y1.", false},
        {"a millimetre past it", "G01 X1000000000001. Y1.", true},
        {"past it in inches", "G20 G01 X40000000000. Y1.", true},
        {"past it by adding up", "G91 G01 X600000000000.\r\nX600000000000.", true},
        {"an infinity", "G1Xinf", true},
        {"a NaN", "G1Xnan", true},
        {"a NaN for Y", "G01 X5. YNAN", true},
        {"minus Infinity", "G01 X-Infinity Y1.", true},
        {"an infinite centre", "G02 X10. Y0. I-inf J0.", true},
        {"a NaN radius", "G03 X10. Y0. Rnan", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        filebytes::spit("huge.ncl", "G90 G00 X0. Y0.\r\nX0.\r\n" + c.block + "\r\nG01 X5.\r\n");
        boxes.clear();
        if (!c.refused) {
            EXPECT_EQ(doc.ImportNcFile("huge.ncl"), 1);
            EXPECT_EQ(boxes.texts().back(), "ＮＣ　file　inport end\n\n読み込んだ移動　2");
            expectAttributesKept();
            continue;
        }
        try {
            doc.ImportNcFile("huge.ncl");
            ADD_FAILURE() << "imported";
        } catch (const platform::FileError& e) {
            EXPECT_EQ(e.kind(), platform::FileError::Kind::Format);
            const std::string line = c.block.substr(c.block.rfind('\n') + 1);
            const std::string shown = line.size() > 60 ? line.substr(0, 60) + "..." : line;
            const int number = c.block.find('\n') == std::string::npos ? 3 : 4;
            EXPECT_EQ(e.note(), platform::formatC("%d 行目に読めない数値があります（%s）", number, shown.c_str()));
        }
        // No end box: the import did not end.
        EXPECT_EQ(boxes.texts().size(), 1u);
        expectAttributesKept();
    }
}

// Arc blocks a control refuses (LinuxCNC's rs274): a radius short of
// half the chord, and an arc with neither a centre nor a radius. They are
// named in the end box and make no figure; the import goes on from their
// end point. Beside them, arcs the control runs come in as its arcs.
TEST_F(NcImportFile, ArcsAControlRefusesAreNamedInTheEndBox)
{
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    const struct {
        const char* block;
        const char* named;  // the end box line, none when the control runs it
    } cases[] = {
        {"G2 X2. Y0. R0.5", nullptr},
        {"G2 X2. Y0. R-0.7", nullptr},
        {"G3 X2. Y0. R0.4995", nullptr},
        {"G3 X2. Y0. I0.5", nullptr},
        {"G2 X2. Y0. R0.4", "半径が両端に届かない円弧"},
        {"G3 X2. Y0. R-0.4", "半径が両端に届かない円弧"},
        {"G2 X2. Y0. R0.000000001", "半径が両端に届かない円弧"},
        {"G3 X60.", "中心も半径もない円弧"},
        {"G2 X2. Y1.", "中心も半径もない円弧"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        const std::string program = std::string("G21 G90 G17\r\nG0 X0. Y0.\r\nX0.\r\nG1 X1. F100.\r\n") +
                                    c.block + "\r\nG1 X70. Y5.\r\nM2\r\n";
        std::vector<rs274::Move> all;
        std::string refusal;
        const bool runs = rs274::run(program, all, refusal);
        ASSERT_EQ(runs, c.named == nullptr) << refusal;

        filebytes::spit("arc.ncl", program);
        const int before = doc.GetFigureCount();
        boxes.clear();
        ASSERT_EQ(doc.ImportNcFile("arc.ncl"), 1);
        if (c.named) {
            // The line to the arc and the line from its end point.
            EXPECT_EQ(boxes.texts().back(),
                      std::string("ＮＣ　file　inport end\n\n読み込んだ移動　2\n") + c.named + "　1（最初は 5 行目：" +
                          c.block + "）");
            ASSERT_EQ(doc.GetFigureCount(), before + 2);
            expectFigure(doc.m_Figures[before + 1], line(0, 0, 1, 0));
            const std::string block = c.block;
            const double endX = platform::parseDouble(block.substr(block.find('X') + 1));
            const double endY = block.find("Y1.") != std::string::npos ? 1.0 : 0.0;
            expectFigure(doc.m_Figures[before + 2], line(endX, endY, 70, 5));
            continue;
        }
        EXPECT_EQ(boxes.texts().back(), "ＮＣ　file　inport end\n\n読み込んだ移動　3");
        std::vector<rs274::Move> moves;
        for (const rs274::Move& m : all)
            if (m.planeLength() > 0.001)
                moves.push_back(m);
        ASSERT_EQ(moves.size(), 3u);
        ASSERT_EQ(doc.GetFigureCount(), before + 3);
        const rs274::Move& m = moves[1];
        const ZUKEI& f = doc.m_Figures[before + 2];
        ASSERT_EQ(m.kind, rs274::Move::Kind::Arc);
        ASSERT_EQ(f.type, FigureKind::Arc);
        double sx, sy, ex, ey;
        gs_GetPosSpEpGeo(&f, &sx, &sy, &ex, &ey);
        // An arc runs anticlockwise: a clockwise move ends at its start.
        const rs274::Point& a = m.turn < 0 ? m.to : m.from;
        const rs274::Point& b = m.turn < 0 ? m.from : m.to;
        EXPECT_NEAR(sx, a.x, 1e-3);
        EXPECT_NEAR(sy, a.y, 1e-3);
        EXPECT_NEAR(ex, b.x, 1e-3);
        EXPECT_NEAR(ey, b.y, 1e-3);
        EXPECT_NEAR(f.sx, m.cx, 1e-3);
        EXPECT_NEAR(f.sy, m.cy, 1e-3);
    }
}

} // namespace
