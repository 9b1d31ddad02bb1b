// The checks that run before a tool line is stored, on the built-in list.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/messagebox.h"
#include "qeltool/ToolEditor.h"
#include "qeltool/ToolKinds.h"
#include "test_param_name.h"

namespace {

using platform::MbResult;

// The editor state without a window, started with the built-in list.
struct Editor : ToolEditor {
    Editor() { WriteBuiltInList(); }
    using ToolEditor::m_CoolantCode;
    using ToolEditor::m_CurLine;
    using ToolEditor::m_Fields;
    using ToolEditor::m_Lines;
    using ToolEditor::m_RecordMode;
    void select(int n) { SelectLine(n); }
};

// Line numbers of the built-in list: the banner takes 6 lines, then each
// kind two comments, its header and its record.
int recordLine(int kindIndex)
{
    return 6 + 4 * kindIndex + 4;
}

const std::string LevelQuestion =
    " 警告！！\n\n奨励値範囲外の設定があります\n\n OKボタンで再設定\nキャンセルボタンで強制設定\n\n";

TEST(ToolChecks, BuiltInListStartsTheEditor)
{
    Editor e;
    EXPECT_EQ(e.currentLine(), 57);
    EXPECT_EQ(e.line(56), "*");
    EXPECT_TRUE(e.line(57).empty());
    EXPECT_EQ(e.line(recordLine(2)).substr(0, 6), "TN   9");
    EXPECT_NE(e.line(recordLine(2)).find("PM   8"), std::string::npos);
    EXPECT_EQ(e.coolantCode(), 8);
}

TEST(ToolChecks, AllFieldsEmptyAskTheLevelAndThenRefuseTheFeed)
{
    Editor e;
    platform::RecordingResponder boxes;
    boxes.answer(MbResult::Cancel);
    e.OnConfirmLine();
    ASSERT_EQ(boxes.texts().size(), 2u);
    EXPECT_EQ(boxes.texts()[0], LevelQuestion + "\n ");
    EXPECT_EQ(boxes.texts()[1], "切削速度に誤りがあります\t\t  ");
    EXPECT_TRUE(e.line(57).empty());
}

TEST(ToolChecks, UnchangedRecordPassesAndIsStoredAgain)
{
    Editor e;
    platform::RecordingResponder boxes;
    e.select(recordLine(2));
    EXPECT_TRUE(e.recordMode());
    e.OnConfirmLine();
    // No box means that a record is not compared with itself: its own number 9 and diameter 8.60
    // don't count as duplicates.
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_EQ(e.line(recordLine(2)),
              "TN   9  DA   8.600  SL  90.000  GL  2.600  SE  755  FE  143  QQ  2.000  GD  73  PM  8  ST   2  LV 109  ");
}

TEST(ToolChecks, TapPitchWarnsButStores)
{
    Editor e;
    platform::RecordingResponder boxes;
    e.select(recordLine(6));
    e.OnConfirmLine();
    EXPECT_TRUE(boxes.texts().empty()) << "FE 150 / SE 100 is the peck of 1.5";
    // The pitch is the feed divided by the speed, 150 / 100 = 1.5, and no longer agrees with 1.25
    // in QQ. The message shows the computed pitch, and the line is stored with the new value all
    // the same.
    e.m_Fields.QQ = "1.25";
    e.OnConfirmLine();
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], " 警告！！\n\nタップ工具のピッチ判定エラー\n\n切削速度÷回転数 = ㍉込み量\n\n"
                                "pitch = 1.500000  \n\n feed =150.000000\n  rpm = 100.000000");
    EXPECT_NE(e.line(recordLine(6)).find("QQ  1.250"), std::string::npos);
}

TEST(ToolChecks, TapWithoutSpeedIsRefusedByTheSpeedRange)
{
    Editor e;
    platform::RecordingResponder boxes;
    e.select(recordLine(6));
    // With speed 0 there is no pitch to compute, and the pitch warning does not appear; the single
    // box is the one from the speed range.
    e.m_Fields.SE = "0";
    const std::string before = e.line(recordLine(6));
    e.OnConfirmLine();
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "回転数に誤りがあります\t\t  0");
    EXPECT_EQ(e.line(recordLine(6)), before);
}

struct CheckCase {
    const char* name;
    int line;            // the record selected
    const char* field;   // the field changed
    const char* value;
    std::string message; // the first box; OK to it keeps the line
};

class ConfirmChecks : public ::testing::TestWithParam<CheckCase> {};

// Gives the field by reference so that the caller can assign to it. A name without a branch here
// ends at LV, so a case for another field needs its own branch first.
std::string& field(ToolFields& f, const std::string& name)
{
    if (name == "TN")
        return f.TN;
    if (name == "DA")
        return f.DA;
    if (name == "ST")
        return f.ST;
    if (name == "SE")
        return f.SE;
    return f.LV;
}

TEST_P(ConfirmChecks, StopTheConfirmation)
{
    const CheckCase& c = GetParam();
    Editor e;
    platform::RecordingResponder boxes;
    e.select(c.line);
    field(e.m_Fields, c.field) = c.value;
    const std::string before = e.line(c.line);
    e.OnConfirmLine();
    // Just the first box is compared, as later checks may add more. In every case the line must
    // stay as it was.
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts().front(), c.message);
    EXPECT_EQ(e.line(c.line), before);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, ConfirmChecks,
    ::testing::Values(
        CheckCase{"DuplicateToolNumber", recordLine(2), "TN", "3",
                  "重複した工具番号（TNO）が検出されました\n現在の工具番号の変更をお勧めします"},
        CheckCase{"LevelOutsideTheFinishingRange", recordLine(11), "LV", "720",
                  LevelQuestion + "[FIN 1:]\n LV651～ 700 "},
        CheckCase{"KindWithoutLevelRow", recordLine(2), "ST", "6", LevelQuestion + "\n "},
        CheckCase{"DrillUnderTheCarbideHeader", recordLine(1), "ST", "2",
                  "確定は同一工具の位置に行うことをお勧めします"},
        CheckCase{"SpeedOutOfRange", recordLine(2), "SE", "5", "回転数に誤りがあります\t\t  5"}),
    testparam::CaseName());

TEST(ToolChecks, DuplicateDiameterOfTheSameKindAsks)
{
    Editor e;
    platform::RecordingResponder boxes;
    e.select(recordLine(2));
    e.m_CurLine = recordLine(2) + 1;  // the same drill again, on the comment below it
    // A new number keeps the duplicate number question from coming first, so the one box is about
    // the diameter.
    e.m_Fields.TN = "10";
    e.OnConfirmLine();
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "同一種類で同一工具径　（DA）が検出されました\n現在の工具径の変更をお勧めします");
    EXPECT_EQ(e.line(recordLine(2) + 1), "*");
}

TEST(ToolChecks, CancelForcesTheValueAndLevelsInRangePass)
{
    Editor e;
    platform::RecordingResponder boxes;
    e.select(recordLine(11));
    // The upper end of the range belongs to it: 700 passes without a question, while 720 is stored
    // only because Cancel forces it.
    e.m_Fields.LV = "700";
    e.OnConfirmLine();
    EXPECT_TRUE(boxes.texts().empty());
    e.m_Fields.LV = "720";
    boxes.answer(MbResult::Cancel);
    e.OnConfirmLine();
    EXPECT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(e.line(recordLine(11)).find("LV 720"), std::string::npos);
}

TEST(ToolChecks, SeveralBadValuesNameTheLast)
{
    Editor e;
    platform::RecordingResponder boxes;
    e.select(recordLine(2));
    // Speed and level are both out of range, yet a single error box follows the level question. It
    // names the level, the later of the two, so the speed goes unmentioned.
    e.m_Fields.SE = "5";
    e.m_Fields.LV = "3000";
    boxes.answer(MbResult::Cancel);  // the level question
    e.OnConfirmLine();
    ASSERT_EQ(boxes.texts().size(), 2u);
    EXPECT_EQ(boxes.texts()[1], "工具レベル番号に誤りがあります  3000");
}

TEST(ToolChecks, ToolNumber501PassesTheRanges)
{
    Editor e;
    platform::RecordingResponder boxes;
    e.select(recordLine(2));
    // 501 is accepted as a tool number, but the free numbers offered still end at 500.
    e.m_Fields.TN = "501";
    e.OnConfirmLine();
    EXPECT_TRUE(boxes.texts().empty());
    const std::vector<int> free = e.FreeToolNumbers();
    EXPECT_EQ(free.back(), 500);
    EXPECT_EQ(std::count(free.begin(), free.end(), 9), 1) << "9 is free once its line took 501";
}

TEST(ToolChecks, CommentLineIsStoredAsTyped)
{
    Editor e;
    platform::RecordingResponder boxes;
    e.select(recordLine(2));
    // The leading "*" decides: the text is stored as it stands, although the other fields still
    // hold the drill, and record mode ends.
    e.m_Fields.editor = "* 予備のドリル";
    e.OnConfirmLine();
    EXPECT_EQ(boxes.texts().front(), "コメント文に編修されました");
    EXPECT_FALSE(e.recordMode());
    EXPECT_EQ(e.line(recordLine(2)), "* 予備のドリル");
}

TEST(ToolChecks, DeleteAndInsertShiftTheLines)
{
    Editor e;
    platform::RecordingResponder boxes;
    // 500 is the last line. The insert there pushes "last" out of the list, and the delete has
    // nothing below to move up, so the line ends empty.
    e.m_Lines[500] = "last";
    e.select(500);
    e.OnInsertLine();
    EXPECT_EQ(e.line(500), "*");
    e.OnDeleteLine();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"項目　削除"});
    EXPECT_TRUE(e.line(500).empty());
    e.select(1);
    e.OnDeleteLine();
    EXPECT_EQ(e.line(1), BuiltInToolList()[1]);
}

TEST(ToolChecks, SpeedCalculationLeavesRecordModeOff)
{
    Editor e;
    platform::RecordingResponder boxes;
    e.select(recordLine(2));
    e.m_Fields.DA = "5";
    e.OnCalcSpeed();
    EXPECT_EQ(e.fields().SE, "1401");
    EXPECT_EQ(e.fields().FE, " 112");
    EXPECT_NE(e.fields().editor.find("SE 1401  FE  112"), std::string::npos);
    EXPECT_FALSE(e.recordMode());
    // No speed can be worked out for diameter 0. One box reports it and the earlier result of 1401
    // stays; the count of 1 also shows that the first calculation raised none.
    e.m_Fields.DA = "0";
    e.OnCalcSpeed();
    EXPECT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(e.fields().SE, "1401");
}

} // namespace
