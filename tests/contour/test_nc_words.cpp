// The word layer: numbers, modal suppression, comments and user blocks,
// short moves, arc words and the switches of F and Z words.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "nc_fixture.h"
#include "platform/messagebox.h"
#include "rs274_moves.h"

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

// An arc too short for its end to print apart from where the tool is
// moves it by less than the last digit: written, it would have no end
// words and a control would cut a whole turn round its centre. An arc a
// hair short of a whole turn is still cut as one.
TEST(NcWords, AnArcTooShortToPrintIsNoWholeTurn)
{
    for (const bool nearlyWhole : {false, true}) {
        NCDATA w;
        // Alone, as a figure of its own, no move is passed over as short.
        w.SetSingleFigure(true);
        NcTextOut out;
        w.OutWord(out, 'G', 0, 0);
        CULGEO start{FigureKind::Line, 0, 0, 0, 10, 0, 0, 0, 0, 0};
        w.OutElement(out, start, 2, 40);
        // Anticlockwise round (0, 0) at radius 10 from 0 degrees: 0.001
        // degree moves 0.00017 mm.
        CULGEO arc{FigureKind::Arc, 0, 0, 0, 0, 0, 0, 10, nearlyWhole ? 0.001 : 0.0,
                   nearlyWhole ? 0.0 : 0.001};
        w.OutElement(out, arc, 2, 40);
        CULGEO on{FigureKind::Line, 10, 0.00017, 0, 10, 5, 0, 0, 0, 0};
        w.OutElement(out, on, 2, 40);
        const std::string text = out.Text();
        EXPECT_EQ(text.find('I') != std::string::npos, nearlyWhole) << text;
        EXPECT_EQ(nctest::splitLines(text).back(), nearlyWhole ? "G01 Y5.0" : " Y5.0") << text;
    }
}

// A line too short to write leaves the tool short of the next arc's
// start. Where that point lies past the end of a short arc (seen from its
// centre), the arc cut from there would go nearly a whole turn round: the
// line is cut first. Short of the start, the arc takes up the line, as
// every short move is taken up by the next.
TEST(NcWords, AnArcAfterALeftOutLineKeepsItsSweep)
{
    struct Case {
        double r, sa, ea; // round (0, 0) at radius 10, 0.1 degree long
        double y;         // the line left out leads from (10, y)
        bool pastEnd;
    };
    const Case cases[] = {
        {-10.0, 0.1, 0.0, -0.012, true}, {10.0, 0.0, 0.1, 0.029, true},
        {-10.0, 0.1, 0.0, 0.045, false}, {10.0, 0.0, 0.1, -0.027, false},
    };
    if (!rs274::available())
        GTEST_SKIP() << rs274::Missing;
    for (const Case& c : cases) {
        const std::string what = "r " + std::to_string(c.r) + " from y " + std::to_string(c.y);
        NCDATA w;
        NcTextOut out;
        w.OutWord(out, 'G', 0, 0);
        CULGEO along{FigureKind::Line, 0, c.y, 0, 10, c.y, 0, 0, 0, 0};
        w.OutElement(out, along, 2, 40);
        CULGEO arc{FigureKind::Arc, 0, 0, 0, 0, 0, 0, c.r, c.sa, c.ea};
        const double sa = c.sa * std::numbers::pi / 180.0;
        CULGEO shortLine{FigureKind::Line, 10, c.y, 0, 10 * std::cos(sa), 10 * std::sin(sa), 0, 0, 0, 0};
        w.OutElement(out, shortLine, 2, 40);
        w.OutElement(out, arc, 2, 40);
        // The arc as a control cuts it: from where the blocks before left
        // the tool, round the centre its words give.
        const rs274::Run run = rs274::runAsControl(out.Text() + "M30\n");
        ASSERT_TRUE(run.taken) << what << "\n" << run.error;
        double sweep = -1.0;
        int lines = 0;
        for (const rs274::Move& m : run.moves) {
            if (m.kind == rs274::Move::Kind::Feed)
                ++lines;
            if (m.kind != rs274::Move::Kind::Arc)
                continue;
            const double from = std::atan2(m.from.y - m.cy, m.from.x - m.cx);
            const double to = std::atan2(m.to.y - m.cy, m.to.x - m.cx);
            sweep = std::fmod((m.turn > 0 ? to - from : from - to) + 4.0 * std::numbers::pi,
                              2.0 * std::numbers::pi) * 180.0 / std::numbers::pi;
        }
        EXPECT_GE(sweep, 0.0) << what << "\n" << out.Text();
        EXPECT_LT(sweep, 1.0) << what << "\n" << out.Text();
        EXPECT_EQ(lines, c.pastEnd ? 2 : 1) << what << "\n" << out.Text();
    }
}

TEST(NcWords, ArcLongerThanHalfCarriesNegativeR)
{
    NCDATA w;
    NcTextOut out;
    w.OutWord(out, 'G', 0, 0);
    CULGEO big{FigureKind::Arc, 0, 0, 0, 0, 0, 0, 10, 0, 270};
    w.OutElement(out, big, 1, 40);
    w.OutElement(out, big, 2, 40);
    CULGEO small{FigureKind::Arc, 0, 0, 0, 0, 0, 0, 10, 270, 0};
    w.OutElement(out, small, 2, 40);
    EXPECT_EQ(out.Text(), "G00 X10.0 Y0.0\nG03 X-0.0 Y-10.0 R-10.0F40\n X10.0 Y0.0 R10.0\n");
}

// Words one step of the last digit apart are all written; in incremental
// values the written steps add up to the positions an absolute program
// prints.
struct StepCase {
    const char* name;
    int incremental;
    std::vector<double> values;
    const char* text;
};

class AxisSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(AxisSteps, EveryStepIsWritten)
{
    const StepCase& c = GetParam();
    NCDATA w;
    w.m_Incremental = c.incremental;
    w.SetStartPoint(0.0, 0.0, 0.0);
    NcTextOut out;
    w.OutWord(out, 'G', 0, 0);
    for (double v : c.values)
        w.OutWord(out, 'X', v, 1);
    EXPECT_EQ(out.Text(), c.text);
    if (c.incremental != 0) {
        double sum = 0.0, step;
        std::string text = out.Text();
        for (std::size_t p = text.find('X'); p != std::string::npos; p = text.find('X', p + 1)) {
            ASSERT_EQ(std::sscanf(text.c_str() + p + 1, "%lf", &step), 1);
            sum += step;
        }
        EXPECT_NEAR(sum, c.values.back(), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, AxisSteps,
    ::testing::Values(StepCase{"AbsoluteDown", 0, {3.002, 3.001, 3.0, 2.999}, " X3.002 X3.001 X3.0 X2.999"},
                      StepCase{"AbsoluteUp", 0, {42.996, 42.997, 42.997, 42.998}, " X42.996 X42.997 X42.998"},
                      StepCase{"IncrementalUp", 1, {10.0, 10.001, 10.002, 10.003},
                               " X10.0 X0.001 X0.001 X0.001"},
                      StepCase{"IncrementalBack", 1, {-5.0, -5.001, -5.0, -4.999},
                               " X-5.0 X-0.001 X0.001 X0.001"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every printed arc ends on the circle its words give, as a control reads
// them; an R word is used only where the printed chord puts its centre on
// the arc's own.
TEST(NcWords, PrintedArcsEndOnTheirCircles)
{
    for (int format : {1, 0, 1000}) {
        // Format 1000 words are whole thousandths.
        const rs274::Dialect dialect{.unit = format == 1000 ? 0.001 : 1.0};
        // The arcs as the control cuts them, each from a rapid move to its
        // start, in one program.
        struct Drawn {
            double cx, cy, r, sa, sweep;
            bool ccw, byRadius;
        };
        std::vector<Drawn> drawn;
        std::string program;
        int rWords = 0, centreWords = 0;
        unsigned seed = 12345;
        const auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) % 100000) / 100000.0;
        };
        for (int k = 0; k < 400; ++k) {
            const double cx = 100.0 * next() - 50.0, cy = 100.0 * next() - 50.0;
            const double r = 0.5 + 30.0 * next();
            const double sa = 360.0 * next();
            // Many arcs close to a half circle, where R words move the centre.
            const double sweep = k % 2 == 0 ? 180.0 + (next() - 0.5) * 0.4 : 350.0 * next() + 5.0;
            const bool ccw = k % 3 != 0;
            CULGEO arc{FigureKind::Arc, cx, cy, 0, 0, 0, 0, ccw ? r : -r, sa,
                       std::fmod(ccw ? sa + sweep : sa - sweep + 360.0, 360.0)};
            NCDATA w;
            w.m_ArcFormat = format == 0 ? 0 : 1;
            w.m_NumberFormat = format == 0 ? 1 : format;
            NcTextOut out;
            w.OutWord(out, 'G', 0, 0);
            w.OutElement(out, arc, 1, 40);
            w.OutElement(out, arc, 2, 40);
            const auto lines = nctest::splitLines(out.Text());
            ASSERT_EQ(lines.size(), 2u) << out.Text();
            // Which words give the centre is told by the block's text.
            const bool byRadius = lines[1].find('R') != std::string::npos;
            ++(byRadius ? rWords : centreWords);
            drawn.push_back({cx, cy, r, arc.sa, sweep, ccw, byRadius});
            program += out.Text();
        }
        if (format == 1) {
            EXPECT_GT(rWords, 0);
            EXPECT_GT(centreWords, 0);
        }
        if (!rs274::available())
            continue;
        const rs274::Run run = rs274::runAsControl(program + "M30\n", dialect);
        ASSERT_TRUE(run.taken) << run.error;
        std::size_t k = 0;
        for (const rs274::Move& m : run.moves) {
            if (m.kind != rs274::Move::Kind::Arc)
                continue;
            ASSERT_LT(k, drawn.size());
            const Drawn& d = drawn[k++];
            const std::string where = "format " + std::to_string(format) + ", the arc from (" +
                                      std::to_string(m.from.x) + ", " + std::to_string(m.from.y) + ") about (" +
                                      std::to_string(m.cx) + ", " + std::to_string(m.cy) + ")";
            if (d.byRadius) {
                EXPECT_LE(std::hypot(m.cx - d.cx, m.cy - d.cy), 0.001 + rs274::ReportRounding) << where;
                continue;
            }
            const double rs = std::hypot(m.from.x - m.cx, m.from.y - m.cy);
            EXPECT_LE(std::fabs(std::hypot(m.to.x - m.cx, m.to.y - m.cy) - rs), 0.001) << where;
            // And the printed circle still runs through the arc's middle.
            const double mid = (d.sa + (d.ccw ? d.sweep : -d.sweep) / 2.0) * 3.141592653589793 / 180.0;
            const double mx = d.cx + d.r * std::cos(mid), my = d.cy + d.r * std::sin(mid);
            EXPECT_LE(std::fabs(std::hypot(mx - m.cx, my - m.cy) - rs), 0.002) << where;
        }
        EXPECT_EQ(k, drawn.size());
    }
    if (!rs274::available())
        GTEST_SKIP() << rs274::Missing;
}

TEST(NcWords, AHalfCircleByRWouldMoveItsCentreSoItGetsIAndJ)
{
    // The start prints as (59.429, 20.264), the end as (46.348, 42.036):
    // a half chord of 12.69977 with R 12.7 puts the centre 0.076 away.
    const double sx = 59.4291, sy = 20.2641, ex = 46.3481, ey = 42.0361;
    const double mx = (sx + ex) / 2.0, my = (sy + ey) / 2.0;
    const double half = std::hypot(ex - sx, ey - sy) / 2.0;
    const double r = 12.7004;
    const double h = std::sqrt(r * r - half * half);
    // The centre right of the chord: anticlockwise from the start that is
    // the longer way round.
    const double cx = mx + (ey - sy) / (2.0 * half) * h, cy = my - (ex - sx) / (2.0 * half) * h;
    const double sa = std::atan2(sy - cy, sx - cx) * 180.0 / 3.141592653589793;
    const double ea = std::atan2(ey - cy, ex - cx) * 180.0 / 3.141592653589793;
    CULGEO arc{FigureKind::Arc, cx, cy, 0, 0, 0, 0, r, std::fmod(sa + 360.0, 360.0), std::fmod(ea + 360.0, 360.0)};
    NCDATA w;
    NcTextOut out;
    w.OutWord(out, 'G', 0, 0);
    w.OutElement(out, arc, 1, 40);
    w.OutElement(out, arc, 2, 40);
    const auto lines = nctest::splitLines(out.Text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "G00 X59.429 Y20.264");
    EXPECT_EQ(lines[1].find(" R"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].rfind("G03 X46.348 Y42.036 I", 0), 0u) << lines[1];
}

TEST(NcWords, ACircleClosesAroundItsCentreFromThePrintedStart)
{
    NCDATA w;
    NcTextOut out;
    w.OutWord(out, 'G', 0, 0);
    // Starts at (10.0009, 5.0009), printed (10.0, 5.0): I from there.
    CULGEO circle{FigureKind::Circle, 5.0009, 5.0009, 0, 0, 0, 0, 5.0, 0, 360};
    w.OutElement(out, circle, 1, 40);
    w.OutElement(out, circle, 2, 40);
    EXPECT_EQ(out.Text(), "G00 X10.0 Y5.0\nG03 I-4.999 J0.001F40\n");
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
