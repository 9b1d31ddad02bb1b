// The depth of a hole for its cycle: the through correction, the tool's
// non-cutting length, the through amount and the two checks that can stop
// the run.
#include <gtest/gtest.h>

#include "classnc/ClassNcMaker.h"
#include "classnc/MachineTemplate.h"
#include "classnc/ToolTypeNames.h"
#include "platform/messagebox.h"
#include "test_param_name.h"

namespace {

// One hole and what it must give. The plate's underside lies at top - plate and the hole's bottom
// at height - depth; how the two compare decides between through, blind and corrected.
struct DepthCase {
    const char* name;
    double top, height, plate, depth;
    // Matters for blind holes only: a depth of 20.5 stays 20.5 with it and becomes 22.5 without,
    // while a through hole adds the GL either way.
    bool atTip;
    double expected;       // GL 2 and through amount 1.5
    int corrected;         // CorrectThroughDepth's answer
    const char* firstBox;  // start of the first box, or ""
};

class HoleDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(HoleDepth, DepthForTheCycle)
{
    const DepthCase& c = GetParam();
    platform::RecordingResponder boxes;
    MachineTemplate machine;
    machine.m_PlateThickness = c.plate;
    machine.m_DepthAtTip = c.atTip ? 1 : 0;
    machine.m_DrillThrough = 1.5;
    ToolTypeNames list;
    list.SetCurrentGL(2.0);
    ClassNcMaker maker;
    maker.m_TopHeight = c.top;
    ZUKEI e{};
    e.ez = c.height;
    e.sz = c.depth;

    double d = c.depth;
    EXPECT_EQ(ClassNcMaker::CorrectThroughDepth(e, c.top, c.plate, d), c.corrected);
    // Drops whatever the direct call showed, so the boxes checked below come from HoleDepth alone.
    boxes.clear();
    int cancel = 1;
    EXPECT_DOUBLE_EQ(maker.HoleDepth(machine, list, e, cancel), c.expected);
    // A hole that no check stops leaves the caller's value as it was, hence the start at 1 rather
    // than 0.
    EXPECT_EQ(cancel, 1);
    const std::vector<std::string> shown = boxes.texts();
    if (*c.firstBox) {
        ASSERT_FALSE(shown.empty());
        // Only the start has to match, as the box may go on after it.
        EXPECT_EQ(shown[0].rfind(c.firstBox, 0), 0u) << shown[0];
    } else {
        EXPECT_TRUE(shown.empty());
    }
}

// With top 50 and plate 20 the underside is at 30. Depth 25 from 50 ends at 25 and is cut back to
// 20; 20.5 ends at 29.5, near enough to stay as drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoleDepth,
    ::testing::Values(
        DepthCase{"TooDeepBecomesThroughAtTheUnderside", 50, 50, 20, 25, false, 2 + 20 + 1.5, 1,
                  "深すぎる貫通指定量の矯正\nWork 20.000  WorkH 50.000   \nH 50.000   Z 25.000   NewZ 20.000 "},
        DepthCase{"WithinTheAllowanceIsBlindAtTheTip", 50, 50, 20, 20.5, true, 20.5, 0, ""},
        DepthCase{"WithinTheAllowanceIsBlindWithTheLength", 50, 50, 20, 20.5, false, 22.5, 0, ""},
        DepthCase{"ExactlyThroughGetsTheThroughAmount", 50, 50, 20, 20, true, 2 + 20 + 1.5, 0, ""},
        DepthCase{"ThroughFromALowerStep", 50, 40, 20, 10, true, 2 + 10 + 1.5, 0, ""},
        DepthCase{"BelowThePlateIsANote", 50, 20, 20, 5, true, 5, 0, "板厚設定があいまい"}),
    testparam::CaseName());

TEST(HoleDepthChecks, BothChecksAnsweredNoStopTheRun)
{
    platform::RecordingResponder boxes;
    // Answers are used in the order the boxes appear: No to the flute question, Ok to its notice,
    // No to the liner question.
    boxes.answer(platform::MbResult::No);
    boxes.answer(platform::MbResult::Ok);
    boxes.answer(platform::MbResult::No);
    MachineTemplate machine;
    machine.m_PlateThickness = 40.0;
    machine.m_FluteCheck = 1;
    machine.m_LinerCheck = 1;
    machine.m_LinerHeight = 1.0;
    ToolTypeNames list;
    list.SetCurrentGL(5.0);
    list.SetCurrentSL(30.0);
    ClassNcMaker maker;
    ZUKEI e{};
    // 45 exceeds both the flute's 30 and the liner's 1 + 40 = 41.
    e.sz = 40.0;  // through: 5 + 40 deep, past the flute and the liner
    int cancel = 0;
    EXPECT_DOUBLE_EQ(maker.HoleDepth(machine, list, e, cancel), 45.0);
    EXPECT_EQ(cancel, -1);
    // Comparing the whole list shows that the liner check still asks after the flute check was
    // refused.
    EXPECT_EQ(boxes.texts(),
              (std::vector<std::string>{
                  "有効刃長チェックエラー\n\n  刃長  30.00  <<    深さ 45.00   \n\n処理を続けますか？",
                  "ユーザーにより有効刃長チェックで処理キャンセルが選択されました",
                  "ライナーの高さが小さくテーブルに干渉する恐れがあります\n\n1.00 + 40.00  <<  45.00",
                  "ユーザーによりライナー高さチェックで処理キャンセルが選択されました"}));
}

} // namespace
