// Tool selection: the first tool of a kind and diameter, its level, its
// substitute, its data in the template and its line in the tool list.
#include <gtest/gtest.h>

#include "classnc/MachineTemplate.h"
#include "classnc/ToolTypeNames.h"
#include "toolfile/ToolTable.h"
#include "platform/messagebox.h"

namespace {

// Googletest builds a new fixture for each test, so a test may change records of the table, and
// the template and tool list start afresh.
class ToolSelection : public ::testing::Test {
protected:
    void SetUp() override { LoadDefaultToolTable(tools); }

    ToolTableArray tools{};
    MachineTemplate machine;
    ToolTypeNames list;
};

// A successful selection returns the tool number, fills the template, sets the current tool and
// appends one line to the list, whose lines count from 1.
TEST_F(ToolSelection, FirstLineOfARunWithTheBuiltInDrill)
{
    EXPECT_EQ(SelectTool(tools, machine, list, 2, 5.1, 104, 0), 5);
    ASSERT_EQ(list.m_ListCount, 1);
    const std::string expected = "N1    TNO 5    DRILL D 5.10   SL 50.00  S1200   F 140         STM 0.00 ";
    EXPECT_EQ(list.m_ListLines[1], expected);
    EXPECT_EQ(expected.size(), 71u);

    EXPECT_EQ(machine.Value(TemplateVar::TNo), 5.0);
    EXPECT_EQ(machine.Value(TemplateVar::Dia), 5.1);
    EXPECT_EQ(machine.Value(TemplateVar::QQQ), 2.0);
    // Both Kotei and DNo come out as 73, the GD value of tool 5.
    EXPECT_EQ(machine.Value(TemplateVar::Kotei), 73.0);
    EXPECT_EQ(machine.Value(TemplateVar::DNo), 73.0);
    EXPECT_EQ(machine.Value(TemplateVar::Pomp), 8.0);
    EXPECT_EQ(machine.GetRpm(), 1200.0);
    EXPECT_EQ(machine.GetFeed(), 140.0);
    const CurrentTool& c = list.GetCurrentTool();
    EXPECT_EQ(c.ST, 2);
    EXPECT_EQ(c.DA, 5.1);
    EXPECT_EQ(c.SL, 50.0);
    EXPECT_EQ(c.SE, 1200);
    EXPECT_EQ(c.LV, 104);
}

// The search stops at the first record with the kind and diameter, and only then is the level
// compared. The copy in slot 290 has the wanted level 7 but is never reached, because tool 5
// matches first with level 104.
TEST_F(ToolSelection, OnlyTheFirstToolOfKindAndDiameterCounts)
{
    tools[290] = tools[5];
    tools[290].LV = 7;
    EXPECT_EQ(SelectTool(tools, machine, list, 2, 5.1, 7, 0), -1);  // tool 5 has level 104
    EXPECT_EQ(list.m_ListCount, 0);
    EXPECT_EQ(list.FindTool(tools, machine, list, 2, 5.1, 104, 0), 5);
    EXPECT_EQ(list.FindTool(tools, machine, list, 2, 5.101, 104, 0), 0);  // no tolerance
    EXPECT_EQ(list.FindTool(tools, machine, list, 2, 8.6, 109, 1), 9);
    // A kind of 1050 is found only when the last argument is 1; with 0 the search gives 0, as for
    // a tool that does not exist.
    tools[291] = ToolRecord{1050, 6.0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 8};
    EXPECT_EQ(list.FindTool(tools, machine, list, 1050, 6.0, 3, 0), 0);
    EXPECT_EQ(list.FindTool(tools, machine, list, 1050, 6.0, 3, 1), 291);
}

// A missing tool gives -1 and no line as long as the level asked for differs from the kind. When
// both are 2 the result is 0 and the line is added, so passes at other levels do not repeat it.
TEST_F(ToolSelection, MissingToolIsListedOnlyInThePassOfItsKind)
{
    machine.SetTotalTime(1.5);
    EXPECT_EQ(SelectTool(tools, machine, list, 2, 7.3, 5, 0), -1);
    EXPECT_EQ(list.m_ListCount, 0);
    EXPECT_EQ(SelectTool(tools, machine, list, 2, 7.3, 2, 0), 0);
    ASSERT_EQ(list.m_ListCount, 1);
    EXPECT_EQ(list.m_ListLines[1], "N1     ***  TOOL NOT FOUND    DIA 7.30    *** ");
    // The template still takes the diameter asked for, while tool number, speed, feed and current
    // tool are cleared, so nothing remains of an earlier selection.
    EXPECT_EQ(machine.Value(TemplateVar::TNo), 0.0);
    EXPECT_EQ(machine.Value(TemplateVar::Dia), 7.3);
    EXPECT_EQ(machine.GetRpm(), 0.0);
    EXPECT_EQ(machine.GetFeed(), 0.0);
    EXPECT_EQ(list.GetCurrentTool().DA, 0.0);
    EXPECT_EQ(list.GetCurrentTool().GD, 0);
}

TEST_F(ToolSelection, SpeedAndFeedFactors)
{
    machine.SetValue(TemplateVar::SpeedRatio, 1.2);
    machine.SetValue(TemplateVar::FeedRatio, 0.8);
    // A tap's feed per turn has to stay at the thread's pitch, so one factor scales both: 150 /
    // 100 and 120 / 80 are both 1.5.
    SelectTool(tools, machine, list, 5, 10.0, 406, 0);  // tap: both follow the feed
    EXPECT_DOUBLE_EQ(machine.GetRpm(), 100 * 0.8);
    EXPECT_DOUBLE_EQ(machine.GetFeed(), 150 * 0.8);
    SelectTool(tools, machine, list, 2, 5.1, 104, 0);
    EXPECT_DOUBLE_EQ(machine.GetRpm(), 1200 * 1.2);
    EXPECT_DOUBLE_EQ(machine.GetFeed(), 140 * 0.8);
    // The current tool keeps the scaled speed, 1200 * 1.2 = 1440, but the feed as it stands in the
    // table.
    EXPECT_EQ(list.GetCurrentTool().SE, 1440);
    EXPECT_EQ(list.GetCurrentTool().FE, 140);  // unscaled
}

TEST_F(ToolSelection, CoolantCode)
{
    tools[5].PM = 0;
    SelectTool(tools, machine, list, 2, 5.1, 104, 0);
    EXPECT_EQ(machine.Value(TemplateVar::Pomp), 0.0);
    // A PM of 0 is passed on as 0, but -1 gives the code 8.
    tools[5].PM = -1;
    SelectTool(tools, machine, list, 2, 5.1, 104, 0);
    EXPECT_EQ(machine.Value(TemplateVar::Pomp), 8.0);
}

// Tool 9 is still the one found by kind, diameter and level; its USRT then replaces it in the
// result, the template and the list.
TEST_F(ToolSelection, SubstituteServesWhenItNamesATool)
{
    tools[9].USRT = 12;
    EXPECT_EQ(SelectTool(tools, machine, list, 2, 8.6, 109, 1), 12);
    EXPECT_EQ(machine.Value(TemplateVar::TNo), 12.0);
    EXPECT_EQ(list.m_ListLines[1].substr(0, 14), "N1    TNO 12  ");
    // With 1 as last argument these eight characters hold the D number; with 0 they stay blank.
    EXPECT_EQ(list.m_ListLines[1].substr(54, 8), " D  73  ");  // with the D number

    // None of these numbers names a tool, 4 being an empty slot inside the table. Selection then
    // falls back to tool 9 and shows one message quoting the number.
    for (int bad : {300, 4, 100000}) {
        tools[9].USRT = bad;
        // Made anew in each round, so the count covers this selection alone.
        platform::RecordingResponder boxes;
        EXPECT_EQ(SelectTool(tools, machine, list, 2, 8.6, 109, 1), 9) << bad;
        ASSERT_EQ(boxes.shown().size(), 1u) << bad;
        EXPECT_NE(boxes.shown()[0].text.find("（" + std::to_string(bad) + "）"), std::string::npos);
    }
}

// Selections beyond the capacity still run but add no line; they only mark the list as incomplete,
// which the report turns into a single message.
TEST_F(ToolSelection, ToolListKeepsItsFirst104Lines)
{
    for (int i = 0; i < 110; ++i)
        SelectTool(tools, machine, list, 2, 5.1, 104, 0);
    EXPECT_EQ(list.m_ListCount, ToolTypeNames::ToolListCapacity);
    EXPECT_EQ(list.m_ListLines[104].substr(0, 6), "N104  ");
    EXPECT_TRUE(list.IsToolListIncomplete());
    platform::RecordingResponder boxes;
    list.ReportIncompleteToolList();
    EXPECT_EQ(boxes.shown().size(), 1u);
}

} // namespace
