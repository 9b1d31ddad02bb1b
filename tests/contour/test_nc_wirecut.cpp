// The wire-cut writer's options and refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"

using nctest::Path;

namespace {

// Writes small wire-cut chains and compares the words in the file, or the message boxes raised,
// with expected text. A test collects figures in a Path, hands them to write() with a compensation
// type and option bits, then reads the result through text(). The two share the file name stored
// by write(), so text() has to come second. A refused chain makes write() return 0, and boxes
// holds the message that went with it.
class WireCut : public ::testing::Test {
protected:
    int write(Path& p, int compType, std::uint16_t bits)
    {
        SystemData sd = nctest::millingSettings();
        sd.NcSystemData.compensationType = compType;
        sd.NcSystemData.aCode18 = bits;
        NCDATAWC w;
        FillWireCutWriter(w, sd, 0, 0);
        file = nctest::workFile("wc.nc");
        // Removed before the run, so that output of an earlier test under the same name can't pass
        // for this one's.
        std::remove(file.c_str());
        const int written = w.MakeNcFile(file, p.table(), 1, p.last());
        if (written == 1) {
            nckeep::Check check;
            check.wireCut = true;
            nckeep::keep(file, check);
        }
        return written;
    }
    std::string text()
    {
        std::string all;
        for (const auto& l : readTextLines(file))
            all += l + "\n";
        return all;
    }
    std::string file;
    platform::RecordingResponder boxes;
};

TEST_F(WireCut, WithoutCompensationOnlyTheLineStartFramesTheChain)
{
    Path p;
    p.line(0, 0, 10, 0).line(10, 0, 10, 10);
    ASSERT_EQ(write(p, 0, 0), 1);
    const std::string t = text();
    EXPECT_NE(t.find("N1\nG00 X0.0 Y0.0\nM20\nM80\nM82\nM84\n\nG01 X10.0\n Y10.0\nM02\n%\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("G4"), std::string::npos);
    EXPECT_EQ(t.find("M00"), std::string::npos);
}

TEST_F(WireCut, RapidCancelFeedsAndBareCompensationWords)
{
    Path p;
    p.line(0, 0, 10, 0).line(10, 0, 10, 10);
    ASSERT_EQ(write(p, 2, 1 | 16), 1);  // G00 on the cancel, F words, no D
    const std::string t = text();
    EXPECT_NE(t.find("\nG42G01 X10.0F50\nM00\nM21\n\nG40G00 Y10.0\n"), std::string::npos) << t;
}

TEST_F(WireCut, UserCompensationEndsAfterTheLineEndWords)
{
    Path p;
    // The first two lines carry flag 0x1 and the third doesn't, so G41 opens on the first and G40
    // stands on the third.
    p.line(0, 0, 10, 0, 0x1).line(10, 0, 10, 10, 0x1).line(10, 10, 0, 10);
    ASSERT_EQ(write(p, 13, 4), 1);
    const std::string t = text();
    EXPECT_NE(t.find("\nG41D01G01 X10.0\n Y10.0\nM00\nM21\n\nG40G01 X0.0\n"), std::string::npos) << t;
}

TEST_F(WireCut, OneFigureChainIsCancelledWithoutLineEndWords)
{
    Path p;
    p.line(0, 0, 10, 0);
    ASSERT_EQ(write(p, 1, 0), 1);
    const std::string t = text();
    EXPECT_NE(t.find("\nG41G01 X10.0\nG40\nM02\n"), std::string::npos) << t;
}

TEST_F(WireCut, ArcChainStartIsApproachedByRapid)
{
    Path p;
    // The line ends at (40, 0) and the arc starts at (10, 0): the gap opens chain N2, and Y, still
    // 0, is left out of its rapid.
    p.line(30, 0, 40, 0).arc(0, 0, 10, 0, 90);
    ASSERT_EQ(write(p, 0, 0), 1);
    const std::string t = text();
    EXPECT_NE(t.find("N2\nG00 X10.0\nM20\n"), std::string::npos) << t;
}

TEST_F(WireCut, ArcAtACompensatedChainStartIsRefused)
{
    Path p;
    p.arc(0, 0, 10, 0, 90).line(0, 10, -10, 10);
    EXPECT_EQ(write(p, 1, 0), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("ラインの開始で円弧要素による補正入りが出来ない"), std::string::npos);
}

TEST_F(WireCut, UserCompensationStartsOnLinesOnly)
{
    Path p;
    // The first flagged figure is the arc, so compensation would have to begin there: the box
    // appears, yet the run still returns 1.
    p.line(20, 0, 10, 0).arc(0, 0, 10, 0, 90, 0x1).line(0, 10, 0, 20);
    ASSERT_EQ(write(p, 13, 0), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "線以外の図形では補正入りを行なうことは出来ません\n処理は続けます");
    EXPECT_EQ(text().find("G41"), std::string::npos);
}

TEST_F(WireCut, CompensatedArcsAfterTheStartRaiseNoMessage)
{
    Path p;
    p.line(20, 0, 10, 0, 0x1).arc(0, 0, 10, 0, 90, 0x1).arc(0, 0, 10, 90, 180, 0x1).line(-10, 0, -20, 0);
    ASSERT_EQ(write(p, 13, 0), 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_NE(text().find("G41G01 X10.0\n"), std::string::npos) << text();
}

} // namespace
