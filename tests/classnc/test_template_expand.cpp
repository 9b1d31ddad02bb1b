// Expansion of template lines: field formats applied by our own code, the
// modal suppression of unchanged words, number normalisation, the section
// emitters, the motion writers and the machining time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "classnc/MachineTemplate.h"
#include "classnc/NcFile.h"
#include "classnc_fixture.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "test_param_name.h"

namespace {

std::string expand(MachineTemplate& t, std::string line)
{
    t.ExpandTemplateLine(line);
    return line;
}

class TemplateOutput : public ClassNcFiles {
protected:
    // What the emitter writes, with its CR LF turned back into "\n".
    std::string output(const std::function<void(NcFile&)>& write)
    {
        const std::string file = path("out.nc");
        {
            platform::TextFile f(file, platform::TextFile::Mode::Write);
            NcFile nc(f);
            write(nc);
            nc.flush();
            f.close();
        }
        std::string text;
        for (char c : slurp(file))
            if (c != '\r')
                text += c;
        return text;
    }

    MachineTemplate t;
};

TEST(TemplateExpand, ToolChangeLinesOfTheBuiltInTemplate)
{
    MachineTemplate t;
    t.SetValue(TemplateVar::NSeq, 1);
    EXPECT_EQ(expand(t, "N%-4.0<NSEQ>"), "N1   \n");
    EXPECT_EQ(expand(t, "G91G28Z0T%-3.0<TNO>"), "G91G28Z0T11 \n");
    EXPECT_TRUE(t.IsIncremental());
    EXPECT_EQ(expand(t, "M06"), " M06\n");
    EXPECT_TRUE(t.IsIncremental());
    EXPECT_EQ(expand(t, "G90 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS> "), "G90 G00 G54 X0.0 Y0.0 \n");
    EXPECT_FALSE(t.IsIncremental());
    EXPECT_EQ(expand(t, "G43Z%4.2<WPOS> H%2.0<TNO> S%-4.0<RPM>"), "G43Z185.0 H11 S800 \n");
    EXPECT_EQ(expand(t, "M%-2.0<POMP>"), "M8 \n");
    EXPECT_EQ(expand(t, "(TOOL LEVEL  NO%3.0<TLVL>)"), "(TOOL LEVEL  NO 19)\n");
}

TEST(TemplateExpand, UnchangedPositionsAreLeftOut)
{
    MachineTemplate t;
    t.SetXPos(10.0);
    t.SetYPos(20.5);
    EXPECT_EQ(expand(t, "X%4.3<XPOS> Y%4.3<YPOS>"), "X10.0 Y20.5\n");
    EXPECT_EQ(expand(t, "X%4.3<XPOS> Y%4.3<YPOS>"), "\n");
    t.SetYPos(25.0);
    EXPECT_EQ(expand(t, "X%4.3<XPOS> Y%4.3<YPOS>"), "Y25.0\n");
    // Changes below a thousandth count as none.
    t.SetXPos(10.0004);
    EXPECT_EQ(expand(t, "X%4.3<XPOS> Y%4.3<YPOS>"), "\n");
    // In incremental mode a block without motion still says X0.
    expand(t, "G91");
    EXPECT_EQ(expand(t, "X%4.3<XPOS> Y%4.3<YPOS>"), "X0\n");
    t.SetXPos(15.0);
    EXPECT_EQ(expand(t, "X%4.3<XPOS> Y%4.3<YPOS>"), "X5.0 \n");
}

TEST(TemplateExpand, ALeftOutWordTakesTheWholeLastCharacterBeforeIt)
{
    MachineTemplate t;
    t.SetXPos(10.0);
    EXPECT_EQ(expand(t, "(位置%4.3<XPOS>)"), "(位置10.0)\n");
    EXPECT_EQ(expand(t, "(位置%4.3<XPOS>)"), "(位)\n");
    EXPECT_EQ(expand(t, "ｶ%4.3<XPOS>"), "\n");
}

TEST(TemplateExpand, CoolantIsAlwaysWrittenAndRestartsTheFeed)
{
    MachineTemplate t;
    t.SetFeed(8.0);
    EXPECT_EQ(expand(t, "M%-2.0<POMP>"), "M8 \n");
    EXPECT_EQ(expand(t, "G01F%-4.0<FEED>"), "G01F8   \n");  // equal to the coolant code
    EXPECT_EQ(expand(t, "G01F%-4.0<FEED>"), "G01\n");
    // No feed between two coolant words: the second M8 still stands.
    EXPECT_EQ(expand(t, "M%-2.0<POMP>"), "M8 \n");
    EXPECT_EQ(expand(t, "M%-2.0<POMP>"), "M8 \n");
    t.SetFeed(120.0);
    EXPECT_EQ(expand(t, "G01F%-4.0<FEED>"), "G01F120 \n");
    t.SetGCode(1.0);
    EXPECT_EQ(expand(t, "G%-2.0<GCODE>X1"), "G1 X1\n");
    EXPECT_EQ(expand(t, "G%-2.0<GCODE>X1"), "X1\n");
}

TEST(TemplateExpand, CountersCountDownAndATokenIsReplacedOnce)
{
    MachineTemplate t;
    EXPECT_EQ(expand(t, "N%4.0<MSEQ>"), "N2001\n");
    EXPECT_EQ(expand(t, "N%4.0<MSEQ>"), "N2000\n");
    EXPECT_EQ(expand(t, "N%4.0<MSEQ>N%4.0<MSEQ>"), "N1999N%4.0<MSEQ>\n");
    EXPECT_EQ(t.Value(TemplateVar::MSeq), 1998.0);
    EXPECT_EQ(expand(t, "X<UNKNOWN>"), " X<UNKNOWN>\n");
}

TEST(TemplateExpand, OnlyPlainFieldFormatsAreExpanded)
{
    // A ".mc" file's text in front of a token is never a printf format:
    // anything but "%", an optional "-", digit, ".", digit stays as it is.
    MachineTemplate t;
    for (const char* line : {"X%s<TNO>", "X%n<TNO>", "X%99.9<TNO>", "X%4.3d<TNO>", "X%-.3<TNO>",
                             "X4.3<TNO>", "%<TNO>", "<TNO>"}) {
        std::string expected = std::string(" ") + line + "\n";
        EXPECT_EQ(expand(t, line), expected) << line;
    }
    EXPECT_EQ(expand(t, "T%9.0<TNO>"), "T       11\n");
    EXPECT_EQ(expand(t, "T%-9.1<TNO>"), "T11.0     \n");
}

struct NormaliseCase {
    const char* name;
    const char* text;
    int mode;
    const char* result;
};

class Normalise : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(Normalise, Text)
{
    std::string text = GetParam().text;
    NormalizeNumberText(text, GetParam().mode);
    EXPECT_EQ(text, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    TemplateExpand, Normalise,
    ::testing::Values(NormaliseCase{"Mode0Trailing", "12.500", 0, "12.5"},
                      NormaliseCase{"Mode0KeepsPoint", "1.000", 0, "1."},
                      NormaliseCase{"Mode0Zero", "0.000", 0, "0."},
                      NormaliseCase{"Mode1KeepsOneDigit", "1.000", 1, "1.0"},
                      NormaliseCase{"Mode1Unchanged", "12.345", 1, "12.345"},
                      NormaliseCase{"Mode1Height", "185.00", 1, "185.0"},
                      NormaliseCase{"Mode1Zero", "0.000", 1, "0.0"},
                      NormaliseCase{"NoPoint", "20", 1, "20"},
                      NormaliseCase{"Empty", "", 1, ""},
                      NormaliseCase{"Hundredths", "12.345", 100, "1234"},
                      NormaliseCase{"Thousandths", "12.345", 1000, "12345"},
                      NormaliseCase{"ThousandthsNegative", "-0.0015", 1000, "-1"},
                      NormaliseCase{"OtherMode", "1.500", 7, "1.500"}),
    testparam::CaseName());

TEST(TemplateExpand, IsDifferentAtAThousandth)
{
    EXPECT_TRUE(IsDifferent(0.0, 0.001));
    EXPECT_TRUE(IsDifferent(0.001, 0.0));
    EXPECT_TRUE(IsDifferent(1.0, 1.002));
    EXPECT_FALSE(IsDifferent(1.0, 1.0009));
    EXPECT_FALSE(IsDifferent(0.0009, 0.0));
}

TEST_F(TemplateOutput, ToolChangeBlock)
{
    // The lines as the expansion makes them, less the blanks at their
    // ends: of a left-aligned last field ("N0   ") and of the line itself.
    EXPECT_EQ(output([&](NcFile& f) { t.WriteToolChangeBlock(f); }),
              "N0\nG91G28Z0T11\n M06\nG90 G00 G54 X0.0 Y0.0\nG43Z185.0 H11 S800\n M03\nM8\n"
              "(TOOL LEVEL  NO 19)\n");
    // The written X0.0 Y0.0 is the remembered position now.
    EXPECT_EQ(t.m_LastX, 0.0);
    EXPECT_EQ(t.m_LastY, 0.0);
    t.NoteToolChangePosition("G00 X12.5 Y-3.25\n");
    EXPECT_EQ(t.m_LastX, 12.5);
    EXPECT_EQ(t.m_SumY, -3.25);
    // Blanks and tabs an editor left behind a line stay out as well; a
    // line of blanks only is written empty.
    t.m_Lines[2] = "N%-4.0<NSEQ>  \t  ";
    t.m_Lines[4] = "M06 \t";
    t.m_Lines[9] = "   ";
    const std::string again = output([&](NcFile& f) { t.WriteToolChangeBlock(f); });
    EXPECT_EQ(again.substr(0, again.find("G90")), "N0\nG91G28Z0T11\n M06\n") << again;
    EXPECT_NE(again.find("M8\n\n(TOOL LEVEL"), std::string::npos) << again;
}

TEST_F(TemplateOutput, CancelBlock)
{
    t.SetG80OnCancel(true);
    EXPECT_EQ(output([&](NcFile& f) { t.WriteCancelBlock(f, 1012); }), "G80 M09\n M05\n\n");
    EXPECT_EQ(output([&](NcFile& f) { t.WriteCancelBlock(f, 2051); }), " M09\n M05\n\n");
}

struct CycleCase {
    const char* name;
    void (MachineTemplate::*write)(NcFile&);
    const char* text;
};

class CycleSection : public TemplateOutput, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CycleSection, WritesItsLinesAndLeavesOutTheUnchangedFeed)
{
    t.SetZDepth(2.5);  // <HLVL> 0 - 2.5 - base offset 10
    const std::string first = output([&](NcFile& f) { (t.*GetParam().write)(f); });
    EXPECT_EQ(first, GetParam().text);
    // The second hole at the same feed: no F word, the Z words again.
    const std::string second = output([&](NcFile& f) { (t.*GetParam().write)(f); });
    std::string expected = GetParam().text;
    expected.replace(expected.find(" F40  L0"), 8, " L0");
    EXPECT_EQ(second, expected);
}

INSTANTIATE_TEST_SUITE_P(
    TemplateOutput, CycleSection,
    ::testing::Values(
        CycleCase{"Center", &MachineTemplate::WriteCenterCycle, "G81Z-12.5 R5.0  P30 F40  L0\n(CENTR D20.0 H0.00)\n"},
        CycleCase{"Drill", &MachineTemplate::WriteDrillCycle, "G73Z-12.5 R5.0 Q4.5 P30 F40  L0\n(DRILL D20.0 H0.00)\n"},
        CycleCase{"Reamer", &MachineTemplate::WriteReamerCycle, "G73Z-12.5 R5.0  P30 F40  L0\n(REAM D20.0 H0.00)\n"},
        CycleCase{"Tap", &MachineTemplate::WriteTapCycle, "G84Z-12.5 R5.0  P30 F40  L0\n(TAPP D20.0 H0.00)\n"},
        CycleCase{"Boring", &MachineTemplate::WriteBoringCycle, "G73Z-12.5 R5.0 Q0.5 P30 F40  L0\n(BORNG D20.0 H0.00)\n"},
        CycleCase{"SDrill", &MachineTemplate::WriteSDrillCycle, "G73Z-12.5 R5.0 Q4.5 P30 F40  L0\n(SUPR DRL D20.0 H0.00)\n"},
        CycleCase{"Menmen", &MachineTemplate::WriteMenmenCycle, "G81Z-12.5 R5.0  P30 F40  L0\n(MENMEN D20.0 H0.00)\n"},
        CycleCase{"VMill", &MachineTemplate::WriteVMillCycle, "G81Z-12.5 R5.0  P30 F40  L0\n(V-MILL D20.0 H0.00)\n"},
        CycleCase{"TwoMill", &MachineTemplate::Write2MillCycle, "G73Z-12.5 R5.0 Q4.5 P30 F40  L0\n(2MILL D20.0 H0.00)\n"}),
    testparam::CaseName());

TEST_F(TemplateOutput, PositionRetractAndMillStartLines)
{
    t.SetOrigin(100.0, 50.0);
    EXPECT_EQ(output([&](NcFile& f) { t.WriteXYPos(f, 110.0, 70.5); }), "X10.0 Y20.5\n");
    EXPECT_EQ(t.GetXPos(), 110.0);
    EXPECT_EQ(output([&](NcFile& f) { t.WriteXYPos(f, 110.0, 70.5); }), "\n");
    EXPECT_EQ(output([&](NcFile& f) { t.WriteMlstBlock(f); }), "G00Z185.0\n\nZ5.0\n");
    // A clearance level is written again at the same level, and left out
    // only exactly 1.0 above the last Z.
    EXPECT_EQ(output([&](NcFile& f) { t.WriteRapidToMPos(f); }), "G00Z185.0\n");
    t.SetValue(TemplateVar::MPos, 186.0);
    EXPECT_EQ(output([&](NcFile& f) { t.WriteRapidToMPos(f); }), "G00\n");
}

TEST_F(TemplateOutput, DamagedSectionHeaderIsReportedAndWritesNothing)
{
    t.m_Lines[21] = "[DRIL:]";
    t.m_Lines[101] = "[XYPOS:] ";
    platform::RecordingResponder boxes;
    EXPECT_EQ(output([&](NcFile& f) {
                  t.WriteDrillCycle(f);
                  t.WriteXYPos(f, 1.0, 2.0);
              }),
              "");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, " Template Format ERR!!    [DRILL:] ");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MbIcon::Error);
    EXPECT_EQ(boxes.shown()[1].text, " Template Format ERR!!    [XYPOS:]  [XYPOS:] ");
    EXPECT_EQ(t.GetXPos(), 0.0);  // nothing set either
}

TEST_F(TemplateOutput, ResetModalPositionWritesTheNextPositionAgain)
{
    t.SetXPos(5.0);
    t.SetYPos(6.0);
    expand(t, "X%4.3<XPOS> Y%4.3<YPOS>");
    t.ResetModalPosition();
    EXPECT_EQ(t.GetXPos(), 5.0);
    EXPECT_EQ(t.GetFeed(), 40.0);
    EXPECT_EQ(expand(t, "X%4.3<XPOS> Y%4.3<YPOS>"), "X5.0 Y6.0\n");
}

// The run makes every position word be written again after a cycle and
// before a tool change; the machine stays where the last absolute block
// put it, and a return of Z alone leaves X and Y there: an incremental
// line then counts from that place. A return that moves X and Y leaves
// them where the program does not know them.
struct KnownPlace {
    const char* name;
    std::vector<const char*> between;  // lines written between the two positions
    const char* expected;              // the incremental line, or nullptr when refused
};

class IncrementsAfterAnAbsoluteBlock : public ::testing::TestWithParam<KnownPlace> {};

TEST_P(IncrementsAfterAnAbsoluteBlock, CountFromWhereItPutTheMachine)
{
    MachineTemplate t;
    t.SetXPos(10.0);
    t.SetYPos(20.0);
    EXPECT_EQ(expand(t, "G90 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS> "), "G90 G00 G54 X10.0 Y20.0 \n");
    t.ResetModalPosition();
    for (const char* line : GetParam().between)
        expand(t, line);
    t.SetXPos(15.0);
    t.SetYPos(20.0);
    const std::string line = expand(t, "G91 X%4.3<XPOS> Y%4.3<YPOS>");
    if (GetParam().expected != nullptr) {
        EXPECT_EQ(line, GetParam().expected);
        EXPECT_EQ(t.PositionFault(), "");
    } else {
        EXPECT_NE(t.PositionFault().find("「G91 X%4.3<XPOS> Y%4.3<YPOS>」 : Y のインクリメンタルの移動量を数える元の位置が分かりません"),
                  std::string::npos)
            << t.PositionFault();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, IncrementsAfterAnAbsoluteBlock,
    ::testing::Values(KnownPlace{"AfterACycle", {}, "G91 X5.0 Y0.0\n"},
                      KnownPlace{"AfterAReturnOfZ", {"G91G28Z0T%-3.0<TNO>", "M06"}, "G91 X5.0 Y0.0\n"},
                      KnownPlace{"AfterAReturnOfEveryAxis", {"G91G28X0Y0Z0T%-3.0<TNO>", "M06"}, nullptr}),
    [](const ::testing::TestParamInfo<KnownPlace>& info) { return std::string(info.param.name); });

// A cycle section writes a cycle when one of its written lines starts one
// outside comments: the cycle code may stand as a number or as the field
// of <KOTEI> that the tool fills in.
TEST(TemplateExpand, ACycleSectionWritesACycleOnlyThroughAWordOutsideComments)
{
    const struct {
        const char* line;
        bool cycle;
    } cases[] = {
        {"G84Z%3.2<ZPOS> R%3.2<RREF>  P30 F%-4.0<FEED>L0", true},
        {"G%2.0<KOTEI>Z%3.2<ZPOS> R%3.2<RREF> Q%2.2<QQQ> P30 F%-4.0<FEED>L0", true},
        {"M29 S%-4.0<RPM> G84.2 Z%3.2<ZPOS> R%3.2<RREF> F%-4.0<FEED>", true},
        {"G66 P9010 Z%3.2<ZPOS>", true},
        {"(TAPP D%3.2<DIA> H%4.2<HLVL>)", false},
        {"(G84 TAP)", false},
        {"G80 G00 Z%3.2<RREF>", false},
        {"*G84Z%3.2<ZPOS> R%3.2<RREF>", false},
    };
    for (const auto& c : cases) {
        MachineTemplate t;
        for (int i = TemplateSections::Tapping.first; i <= TemplateSections::Tapping.last; ++i)
            t.m_Lines[static_cast<std::size_t>(i)].clear();
        t.m_Lines[static_cast<std::size_t>(TemplateSections::Tapping.first)] = c.line;
        EXPECT_EQ(t.SectionWritesCycle(TemplateSections::Tapping), c.cycle) << c.line;
    }
    EXPECT_TRUE(MachineTemplate().SectionWritesCycle(TemplateSections::Tapping));
}

TEST_F(TemplateOutput, MotionLines)
{
    ZUKEI line{};
    line.type = FigureKind::Line;
    line.sx = 0;
    line.sy = 0;
    line.ex = 30;
    line.ey = 40;
    line.ez = 5;  // depth
    line.ltype = 1;
    line.lwidth = 200;
    line.layer = 1;
    EXPECT_EQ(output([&](NcFile& f) { t.WriteMotionLine(f, line); }), "G1 X30.0Y40.0Z-15.0F200\n");

    ZUKEI arc{};
    arc.type = FigureKind::Arc;
    arc.r = 10;
    arc.sa = 0;
    arc.ea = 90;
    arc.ez = 5;
    arc.ltype = 3;
    arc.lwidth = 200;
    arc.layer = 2;
    EXPECT_EQ(output([&](NcFile& f) { t.WriteMotionLine(f, arc); }), "G3 X0.0Y10.0R10.0\n");
    EXPECT_EQ(arc.ea, 0.0);  // the record's end angle became its start angle
    EXPECT_EQ(t.Value(TemplateVar::IPos), -10.0);
    EXPECT_NEAR(t.Value(TemplateVar::JPos), 0.0, 1e-12);

    ZUKEI empty{};
    EXPECT_EQ(output([&](NcFile& f) { t.WriteMotionLine(f, empty); }), "");

    ZUKEI mill = line;
    mill.ex = 50;
    mill.layer = 0;
    EXPECT_EQ(output([&](NcFile& f) { t.WriteMillMotionLine(f, mill); }), "G1 X50.0Y40.0\n");
    EXPECT_EQ(mill.sx, 50.0);  // a mill line's start becomes its end
    mill.layer = 1;
    mill.ey = 45;
    EXPECT_EQ(output([&](NcFile& f) { t.WriteMillMotionLine(f, mill); }), "N2001Y45.0\n");
}

TEST(MachiningTime, MovesCountFromTheRememberedPosition)
{
    MachineTemplate t;
    ZUKEI rapid{};
    rapid.type = FigureKind::Line;
    rapid.ex = 100;
    rapid.ltype = 0;
    EXPECT_DOUBLE_EQ(t.AddMachiningTime(rapid), 0.025);

    ZUKEI feed{};
    feed.type = FigureKind::Line;
    feed.sx = 500;  // the record's start plays no part
    feed.ex = 100;
    feed.ey = 100;
    feed.ltype = 1;
    feed.lwidth = 200;
    EXPECT_DOUBLE_EQ(t.AddMachiningTime(feed), 0.5);

    ZUKEI plunge{};
    plunge.type = FigureKind::Line;
    plunge.sx = plunge.ex = 100;
    plunge.sy = plunge.ey = 100;
    plunge.sz = 0;
    plunge.ez = 12;
    plunge.ltype = 1;
    plunge.lwidth = 120;
    EXPECT_DOUBLE_EQ(t.AddMachiningTime(plunge), 0.1);
    EXPECT_DOUBLE_EQ(t.GetTotalTime(), 0.625);

    // A move without feed (after a missing tool) adds nothing.
    plunge.lwidth = 0;
    EXPECT_EQ(t.AddMachiningTime(plunge), 0.0);
    EXPECT_DOUBLE_EQ(t.GetTotalTime(), 0.625);
}

TEST(MachiningTime, CannedCycles)
{
    struct {
        int g;
        double peck, feed, minutes;
    } cases[] = {{83, 3.0, 100.0, 0.181}, {73, 3.0, 100.0, 0.16}, {81, 3.0, 100.0, 0.1},
                 {84, 3.0, 100.0, 0.1},   {80, 3.0, 100.0, 0.0},  {73, 0.0, 100.0, 0.1},
                 {83, -1.0, 100.0, 0.1},  {81, 3.0, 0.0, 0.0}};
    for (const auto& c : cases) {
        MachineTemplate t;
        t.ComputeCycleTime(c.g, 5.0, 5.0, c.feed, c.peck, 0.0, 0);
        EXPECT_NEAR(t.GetCycleTime(), c.minutes, 1e-12) << c.g << " " << c.peck << " " << c.feed;
    }
}

TEST(MachiningTime, AnyHoleDepthFromAFileGivesItsTime)
{
    // 1e17 mm in 3 mm pecks at 100 mm/min: a third of 1e17 pecks of 4 mm
    // each, about 1.33e15 minutes; an endless depth takes endless time.
    MachineTemplate t;
    t.ComputeCycleTime(73, 1e17, 0.0, 100.0, 3.0, 0.0, 0);
    EXPECT_NEAR(t.GetCycleTime() / (1e17 / 3.0 * 4.0 / 100.0), 1.0, 1e-9);
    t.ComputeCycleTime(83, 1e17, 0.0, 100.0, 3.0, 0.0, 0);
    EXPECT_GT(t.GetCycleTime(), 1e17 / 3.0 * 4.0 / 100.0);
    t.ComputeCycleTime(83, HUGE_VAL, 0.0, 100.0, 3.0, 0.0, 0);
    EXPECT_EQ(t.GetCycleTime(), HUGE_VAL);
}

} // namespace
