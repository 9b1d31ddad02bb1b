// Whole class NC programs and tool lists, written by hand from the rules
// of the output: tool changes by level, cycles by class and depth, hole
// positions, heights, derived elements.
#include <gtest/gtest.h>

#include "classnc_run_fixture.h"

namespace {

const char* const Cancel = " M09\n M05\n\n";

TEST_F(ClassNcRun, DrillsOfTwoDiametersWithTheBuiltInTemplate)
{
    tools[5].GD = 81;      // the 5.1 drill drills with G81
    words[4] = 1;          // deep holes become G83 ...
    values[18] = 3.0;      // ... above depth / diameter 3
    maker.SetComment("TEST;SECOND");
    hole(1012, 5.1, 10.0, 10.0, 10.0);
    hole(1012, 8.6, 20.0, 30.0, 10.0);  // 20 / 8.6 within the ratio: G73
    hole(1012, 5.1, 10.0, 20.0, 10.0);
    hole(1012, 8.6, 40.0, 40.0, 10.0);  // deeper than 3 diameters: G83
    hole(1012, 5.1, 15.0, 30.0, 20.0);  // same drill, new depth

    ASSERT_EQ(run(), 1);
    const std::string expected =
        "(TEST)\n(SECOND)\n"
        "( SET USER BASE H=0.00)\n"
        // level 104: the 5.1 drill (tool 5), depth + GL 2.5
        "N1\nG91G28Z0T5\n M06\nG90 G00 G54 X0.0 Y0.0\nG43Z100.0 H 5 S1200\n M03\nM8\n"
        "(TOOL LEVEL  NO104)\n"
        "G81Z-12.5 R4.0 Q2.0 P30 F140 L0\n(DRILL D5.1 H0.00)\n"
        "X10.0 Y10.0\n"
        "X20.0\n"
        "G81Z-17.5 R4.0 Q2.0 P30 L0\n(DRILL D5.1 H0.00)\n"
        "X30.0 Y20.0\n"
        // level 109: the 8.6 drill (tool 9), depth + GL 2.6; 40 is through
        + std::string(Cancel) +
        "N2\nG91G28Z0T9\n M06\nG90 G00 G54 X30.0 Y20.0\nG43Z100.0 H 9 S755\n M03\nM8\n"
        "(TOOL LEVEL  NO109)\n"
        "G73Z-22.6 R4.0 Q2.0 P30 F143 L0\n(DRILL D8.6 H0.00)\n"
        "X30.0 Y10.0\n"
        "G83Z-42.6 R4.0 Q2.0 P30 L0\n(DRILL D8.6 H0.00)\n"
        "X40.0 Y10.0\n" +
        Cancel + "M30\n";
    EXPECT_EQ(program(), dosBytes(expected));
    // G81 times 15/100 per hole at depth 10, 20/100 at depth 15.
    EXPECT_EQ(slurp(path("tool.lst")),
              toolList("N1    TNO 5    DRILL D 5.10   SL 50.00  S1200   F 140         STM 0.00\n"
                       "N2    TNO 9    DRILL D 8.60   SL 90.00  S 755   F 143         STM 0.50\n"));
    EXPECT_EQ(boxes("高い順にお並び"), std::vector<std::string>{"高い順にお並び\n\n 1  h=0.000 \n"});
    EXPECT_EQ(boxes("  工具検出").size(), 2u);
    EXPECT_EQ(boxes("ＮＣデータ作成").size(), 1u);
}

TEST_F(ClassNcRun, ReamerAndTapsAtTwoHeights)
{
    hole(1014, 8.0, 15.0, 0.0, 0.0);            // reamer: tool 72, GL 8, G86
    hole(1015, 10.0, 20.0, 50.0, 0.0);          // tap: tool 86, G84
    hole(1015, 10.0, 20.0, 50.0, 50.0, -10.0);  // the same tap 10 lower

    ASSERT_EQ(run(), 1);
    const std::string expected =
        "( SET USER BASE H=0.00)\n"
        "N1\nG91G28Z0T72\n M06\nG90 G00 G54 X0.0 Y0.0\nG43Z100.0 H72 S300\n M03\nM8\n"
        "(TOOL LEVEL  NO303)\n"
        "G86Z-23.0 R4.0  P30 F85  L0\n(REAM D8.0 H0.00)\n"
        "X0.0 Y0.0\n" +
        std::string(Cancel) +
        "N2\nG91G28Z0T86\n M06\nG90 G00 G54 X0.0 Y0.0\nG43Z100.0 H86 S100\n M03\nM8\n"
        "(TOOL LEVEL  NO406)\n"
        "G84Z-20.0 R4.0  P30 F150 L0\n(TAPP D10.0 H0.00)\n"
        "X50.0 Y0.0\n"
        // the lower height: a new cycle block at its R level
        "G84Z-30.0 R-6.0  P30 L0\n(TAPP D10.0 H-10.00)\n"
        "X50.0 Y50.0\n" +
        Cancel + "M30\n";
    EXPECT_EQ(program(), dosBytes(expected));
    EXPECT_EQ(boxes("高い順にお並び"),
              std::vector<std::string>{"高い順にお並び\n\n 1  h=0.000 \n 2  h=-10.000 \n"});
    EXPECT_EQ(boxes("Z　Axis"), std::vector<std::string>{"Z　Axis　Max　Level =0.000"});
}

TEST_F(ClassNcRun, DerivedCentreDrillsAndChamfers)
{
    words[1] = 1 | 2;  // centre drills and chamfers
    values[1] = 3.0;   // first centre drill and its depth
    values[16] = 4.0;
    values[2] = 3.0;   // second centre drill and its depth
    values[17] = 5.0;
    values[3] = 6.0;   // holes up to this get the first
    values[6] = 10.0;  // chamfer tool up to usrd8, else usrd7
    values[7] = 25.0;
    values[8] = 12.0;
    hole(1012, 5.1, 10.0, 10.0, 10.0);
    hole(1012, 8.6, 20.0, 20.0, 10.0);

    ASSERT_EQ(run(), 1);
    const std::string expected =
        "( SET USER BASE H=0.00)\n"
        // level 1: the 3.0 centre drill (tool 1) at both holes, two depths
        "N1\nG91G28Z0T1\n M06\nG90 G00 G54 X0.0 Y0.0\nG43Z100.0 H 1 S800\n M03\nM8\n"
        "(TOOL LEVEL  NO  1)\n"
        "G81Z-4.0 R4.0  P30 F80  L0\n(CENTR D3.0 H0.00)\n"
        "X10.0 Y10.0\n"
        "G81Z-5.0 R4.0  P30 L0\n(CENTR D3.0 H0.00)\n"
        "X20.0 Y10.0\n" +
        std::string(Cancel) +
        "N2\nG91G28Z0T5\n M06\nG90 G00 G54 X20.0 Y10.0\nG43Z100.0 H 5 S1200\n M03\nM8\n"
        "(TOOL LEVEL  NO104)\n"
        "G73Z-12.5 R4.0 Q2.0 P30 F140 L0\n(DRILL D5.1 H0.00)\n"
        "X10.0 Y10.0\n" +
        Cancel +
        "N3\nG91G28Z0T9\n M06\nG90 G00 G54 X10.0 Y10.0\nG43Z100.0 H 9 S755\n M03\nM8\n"
        "(TOOL LEVEL  NO109)\n"
        "G73Z-22.6 R4.0 Q2.0 P30 F143 L0\n(DRILL D8.6 H0.00)\n"
        "X20.0 Y10.0\n" +
        Cancel +
        // level 271: the 10.0 chamfer tool (tool 68), depth half the hole
        "N4\nG91G28Z0T68\n M06\nG90 G00 G54 X20.0 Y10.0\nG43Z100.0 H68 S630\n M03\nM8\n"
        "(TOOL LEVEL  NO271)\n"
        "G81Z-2.55 R4.0  P30 F100 L0\n(MENMEN D10.0 H0.00)\n"
        "X10.0 Y10.0\n"
        "G81Z-4.3 R4.0  P30 L0\n(MENMEN D10.0 H0.00)\n"
        "X20.0 Y10.0\n" +
        Cancel + "M30\n";
    EXPECT_EQ(program(), dosBytes(expected));
    // The drawing's elements are as they were.
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(figures[1].type, 1012);
    EXPECT_EQ(figures[2].type, 1012);
}

} // namespace

namespace {

// Incremental cycles in the integer number modes: the words count
// hundredths or thousandths of a millimetre, and so do the increments
// built on what was written before.
struct IntegerModeCase {
    const char* name;
    double mode;
    const char* words;  // the cycle block and both positions
};

class IncrementalIntegerWords : public ClassNcRun, public ::testing::WithParamInterface<IntegerModeCase> {};

TEST_P(IncrementalIntegerWords, CentreDrillsInAnIncrementalCycle)
{
    values[19] = GetParam().mode;
    useTemplate([](std::vector<std::string>& lines) {
        for (std::string& line : lines)
            if (line == "G81Z%2.2<ZPOS> R%3.2<RREF>  P30 F%-4.0<FEED>L0")
                line = "G91" + line;
    });
    hole(1011, 3.0, 3.0, 5.0, 5.0);    // centre drill 1, 3 deep
    hole(1011, 3.0, 3.0, 15.0, 25.0);
    ASSERT_EQ(run(), 1);
    // The file's clearances are 185 and 5: R goes from the initial level
    // 185 to 5, Z from there to 3 below the face; the second hole lies
    // (10, 20) from the first.
    const std::string p = program();
    EXPECT_NE(p.find(dosBytes(GetParam().words)), std::string::npos) << p;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, IncrementalIntegerWords,
    ::testing::Values(IntegerModeCase{"Thousandths", 1000.0,
                                      "G91G81Z-8000 R-180000  P30 F80  L0\n(CENTR D3.0 H0.00)\n"
                                      "X5000 Y5000\nX10000 Y20000\n"},
                      IntegerModeCase{"Hundredths", 100.0,
                                      "G91G81Z-800 R-18000  P30 F80  L0\n(CENTR D3.0 H0.00)\n"
                                      "X500 Y500\nX1000 Y2000\n"}),
    [](const ::testing::TestParamInfo<IntegerModeCase>& info) { return std::string(info.param.name); });

// The deep-hole rule: a hole of exactly the ratio keeps G73, although
// 15.3 / 5.1 comes out a hair above 3 in floating point.
struct RatioCase {
    const char* name;
    double depth;
    const char* cycle;  // depth + GL 2.5 of the 5.1 drill
};

class DeepHoleRatio : public ClassNcRun, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(DeepHoleRatio, G83OnlyAboveTheRatio)
{
    words[4] = 1;
    values[18] = 3.0;
    hole(1012, 5.1, GetParam().depth, 0.0, 0.0);
    ASSERT_EQ(run(), 1);
    EXPECT_NE(program().find(GetParam().cycle), std::string::npos) << program();
}

INSTANTIATE_TEST_SUITE_P(Depths, DeepHoleRatio,
                         ::testing::Values(RatioCase{"AtTheRatio", 15.3, "G73Z-17.8 R4.0"},
                                           RatioCase{"AboveTheRatio", 15.4, "G83Z-17.9 R4.0"}),
                         [](const ::testing::TestParamInfo<RatioCase>& info) { return std::string(info.param.name); });

} // namespace
