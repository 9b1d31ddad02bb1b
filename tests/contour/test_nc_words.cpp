// The word layer: numbers, modal suppression, comments and user blocks,
// short moves, arc words and the switches of F and Z words.
#include <gtest/gtest.h>

#include "nc_fixture.h"
#include "platform/messagebox.h"

using nctest::Path;

namespace {

struct NumberCase {
    const char* name;
    int format;
    double value;
    const char* word;
};

class AxisWord : public ::testing::TestWithParam<NumberCase> {};

TEST_P(AxisWord, FormatsTheValue)
{
    const NumberCase& c = GetParam();
    NCDATA w;
    w.m_NumberFormat = c.format;
    NcTextOut out;
    w.OutWord(out, 'X', 0, 0);
    w.OutWord(out, 'X', c.value, 1);
    EXPECT_EQ(out.Text(), c.word);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, AxisWord,
    ::testing::Values(NumberCase{"Whole", 1, 10.0, " X10.0"}, NumberCase{"TwoDecimals", 1, 10.25, " X10.25"},
                      NumberCase{"TinyNegative", 1, -0.0004, " X-0.0"},
                      NumberCase{"CutNotRounded", 1, 1.23456, " X1.234"},
                      NumberCase{"Hundred", 1, 100.0, " X100.0"},
                      NumberCase{"FormatZeroWhole", 0, 10.0, " X10."},
                      NumberCase{"FormatZeroDecimals", 0, 10.25, " X10.25"},
                      NumberCase{"Format100", 100, 12.345, " X1234"},
                      NumberCase{"Format1000", 1000, -1.5, " X-1500"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NcWords, RepeatedWordsAreLeftOutButBlocksStillEnd)
{
    NCDATA w;
    NcTextOut out;
    w.OutWord(out, 'G', 0, 0);
    CULGEO a{FigureKind::Line, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    CULGEO b{FigureKind::Line, 1, 0, 0, 1, 5, 0, 0, 0, 0};
    w.OutElement(out, a, 1, 40);
    w.OutElement(out, a, 2, 40);
    w.OutElement(out, b, 2, 40);
    EXPECT_EQ(out.Text(), "G00 X0.0 Y0.0\nG01 X1.0F40\n Y5.0\n");
}

TEST(NcWords, CommentsAndUserBlocksSplitAtSemicolons)
{
    NCDATA w;
    NcTextOut out;
    w.OutComment(out, "A;B");
    w.OutComment(out, "");
    w.OutText(out, "M05;M30;%");
    w.OutText(out, "M00;");
    w.OutText(out, "");
    EXPECT_EQ(out.Text(), "(A)\n(B)\nM05\nM30\n%\nM00\n\n\n");
}

TEST(NcWords, ShortLinesAreSkippedUnlessAlone)
{
    for (int single : {0, 1}) {
        NCDATA w;
        w.SetSingleFigure(single == 1);
        NcTextOut out;
        w.OutWord(out, 'G', 0, 0);
        CULGEO start{FigureKind::Line, 0, 0, 0, 10, 0, 0, 0, 0, 0};
        w.OutElement(out, start, 2, 40);
        CULGEO line{FigureKind::Line, 10, 0, 0, 10.02, 0, 0, 0, 0, 0};
        w.OutElement(out, line, 2, 40);
        // An arc whose end is as close is written.
        CULGEO arc{FigureKind::Arc, 0, 0, 0, 0, 0, 0, 10.02, 0, 0.1};
        w.OutElement(out, arc, 2, 40);
        const auto lines = nctest::splitLines(out.Text());
        ASSERT_EQ(lines.size(), single == 1 ? 3u : 2u) << out.Text();
        EXPECT_EQ(lines.back().substr(0, 3), "G03");
    }
}

TEST(NcWords, ArcLongerThanHalfCarriesNegativeR)
{
    NCDATA w;
    NcTextOut out;
    w.OutWord(out, 'G', 0, 0);
    CULGEO big{FigureKind::Arc, 0, 0, 0, 0, 0, 0, 10, 0, 200};
    w.OutArcCentre(out, big);
    CULGEO small{FigureKind::Arc, 0, 0, 0, 0, 0, 0, 10, 0, 90};
    w.OutArcCentre(out, small);
    EXPECT_EQ(out.Text(), " R-10.0 R10.0");
}

TEST(NcWords, SwitchedOffFeedAndHeightWordsDisappear)
{
    NCDATA w;
    w.m_FOutput = 0;
    w.m_ZOutput = 0;
    NcTextOut out;
    w.OutWord(out, 'G', 0, 0);
    w.OutRapidZ(out, 50);
    w.OutZ(out, 10);
    w.OutFeedZ(out, -5, 1, 200);
    CULGEO cut{FigureKind::Line, 0, 0, 0, 10, 0, 0, 0, 0, 0};
    w.OutElement(out, cut, 2, 40);
    EXPECT_EQ(out.Text(), "G01 X10.0 Y0.0\n");
}

TEST(NcWords, TimeIsReportedInSeconds)
{
    NCDATA w;
    ZUKEI line{};
    gs_SetDxfLine_line(&line, 0, 0, 100, 0);
    EXPECT_DOUBLE_EQ(w.AddLengthTime(&line, 50, 2), 120.0);
    EXPECT_DOUBLE_EQ(w.TotalLength(), 100.0);
}

TEST(NcWords, IncrementalDriftIsReported)
{
    platform::RecordingResponder boxes;
    NCDATA w;
    w.m_Incremental = 1;
    w.m_Decimals = 0;  // cuts every decimal: 0.6 steps drift
    NcTextOut out;
    w.OutWord(out, 'G', 0, 0);
    w.OutWord(out, 'X', 0.6, 1);
    w.OutWord(out, 'X', 1.2, 1);
    w.OutWord(out, 'X', 1.8, 1);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_NE(boxes.shown().front().text.find("X軸 インクリ　誤差大"), std::string::npos);
}

TEST(NcWords, DNumberHasTwoOrThreeDigits)
{
    NCDATA w;
    NcTextOut out;
    w.OutWord(out, 'D', 7, 1);
    w.OutWord(out, 'D', 123, 1);
    EXPECT_EQ(out.Text(), "D07D123");
}

} // namespace
