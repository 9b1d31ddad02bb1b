// The frame's dimension and symbol commands: the mode, the kind with its
// pick counts and the starting text of each, and the restart of a kind.
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"
#include "frame/TextBar.h"
#include "test_shell_fixture.h"
#include "view/DimensionTool.h"

namespace {

// One row of the table: the command to send and the state the frame must hold afterwards. The test
// compares code with qelCADCommandFlg, kind with dm_type, selCount with dm_SelCount, sel with
// dm_Sel and removeState with dm_removeflg. Rows are written as plain aggregates, so a change in
// the field order changes the meaning of each row.
struct KindCommand {
    int id;
    int code;
    int kind, selCount, sel, removeState;
    const char* text;
};

// gtest finds this by argument lookup and prints the id for a failing row instead of its raw
// bytes.
void PrintTo(const KindCommand& k, std::ostream* os)
{
    *os << k.id;
}

class DimensionCommands : public ShellTest, public ::testing::WithParamInterface<KindCommand> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        frame = makeFrame();
        qelCADCommandFlg = mode::None;
        // No row expects -1, so a command that leaves one of these four untouched fails the
        // comparison.
        dm_type = dm_SelCount = dm_Sel = dm_removeflg = -1;
    }
    void TearDown() override
    {
        // The frame was made after the base fixture was set up, so it goes before the base is torn
        // down.
        frame.reset();
        qelCADCommandFlg = mode::None;
        ShellTest::TearDown();
    }
    std::unique_ptr<CMainFrame> frame;
};

TEST_P(DimensionCommands, SetTheModeKindAndText)
{
    const KindCommand& k = GetParam();
    auto& dim = frame->Settings().DimensionStyle;
    // These starting values differ from the expected ones, so a reset by the command can be seen.
    dim.upperTolerance = "+1";
    dim.ToleranceText = "{old}";
    frame->Settings().TextStyle.TextAngle = 15.0;
    frame->Settings().CommandInputs.continuousStarted = 1;
    ASSERT_TRUE(frame->SendCommand(k.id));
    EXPECT_EQ(qelCADCommandFlg, k.code);
    EXPECT_EQ(dm_type, k.kind);
    EXPECT_EQ(dm_SelCount, k.selCount);
    EXPECT_EQ(dm_Sel, k.sel);
    EXPECT_EQ(dm_removeflg, k.removeState);
    EXPECT_EQ(frame->Settings().TextStyle.CurrentText, k.text);
    EXPECT_EQ(frame->TextBarField(CLineTextBar::TextField)->Text(), k.text);
    EXPECT_EQ(frame->Settings().CommandInputs.continuousStarted, 0);
    // Kinds 51 and 52 expect the angle 0.0, while 53 and 54 still hold the 15.0 set above.
    if (k.code == mode::Dimension) {
        // The tolerances start afresh, their fields show their labels.
        EXPECT_EQ(dim.upperTolerance, "");
        EXPECT_EQ(dim.ToleranceText, "");
        EXPECT_EQ(frame->TextBarField(CLineTextBar::UpperTolerance)->Text(), "上限");
        EXPECT_EQ(frame->TextBarField(CLineTextBar::LowerTolerance)->Text(), "下限");
    } else {
        // Arrows and balloons start level; the others keep the angle.
        EXPECT_DOUBLE_EQ(frame->Settings().TextStyle.TextAngle, k.kind <= 52 ? 0.0 : 15.0);
        EXPECT_EQ(m_flgraver, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DimensionCommands,
    ::testing::Values(KindCommand{cmd::DimensionMode, mode::Dimension, 11, 2, 0, 0, "Dim"},
                      KindCommand{cmd::AlignedDimension, mode::Dimension, 12, 2, 1, 0, "Dim"},
                      KindCommand{cmd::CumulativeDimension, mode::Dimension, 13, 1, 1, 0, "Dim"},
                      KindCommand{cmd::BaselineDimension, mode::Dimension, 14, 2, 1, 2, "Dim"},
                      KindCommand{cmd::DiameterDimension, mode::Dimension, 41, 1, 1, 0, "Dim"},
                      KindCommand{cmd::RadiusDimension, mode::Dimension, 42, 1, 1, 0, "Dim"},
                      KindCommand{cmd::AngleDimension, mode::Dimension, 81, 2, 1, 0, "Dim"},
                      KindCommand{cmd::RelativeCoordinateDimension, mode::Dimension, 93, 1, 0, 0, "Dim"},
                      KindCommand{cmd::CumulativeAlign, mode::Dimension, 115, 0, 0, 0, "Dim"},
                      KindCommand{cmd::SymbolArrow, mode::Symbol, 51, 1, 0, 0, "word"},
                      KindCommand{cmd::SymbolBalloon, mode::Symbol, 52, 1, 1, 0, "1"},
                      KindCommand{cmd::SymbolTriangle, mode::Symbol, 53, 1, 0, 0, ""},
                      KindCommand{cmd::SymbolRevisionTriangle, mode::Symbol, 54, 1, 0, 0, "1"}),
    [](const auto& info) { return std::to_string(info.param.id); });

// Shares only the set-up and clean-up. Its tests are plain TEST_F and get no parameter, so they
// must not call GetParam.
class DimensionKindCommands : public DimensionCommands {};

TEST_F(DimensionKindCommands, HorizontalKeepsTheCommandCode)
{
    // A code other than Dimension shows that this command sets the kind and pick count but leaves
    // the running command alone.
    qelCADCommandFlg = mode::Line;
    frame->SendCommand(cmd::HorizontalVerticalDimension);
    EXPECT_EQ(qelCADCommandFlg, mode::Line);
    EXPECT_EQ(dm_type, 11);
    EXPECT_EQ(dm_SelCount, 2);
}

TEST_F(DimensionKindCommands, RestartRunsTheSeriesKindsAgain)
{
    for (int kind : {12, 13, 14}) {
        // Back to 0 before each kind, so the 1 below comes from this restart and not from the one
        // before.
        dm_Sel = 0;
        RestartDimensionKind(kind);
        EXPECT_EQ(dm_type, kind);
        EXPECT_EQ(dm_Sel, 1);
    }
    // The other kinds are left alone. For 93, whose own command also leaves dm_Sel at 0, it is the
    // unchanged mode code that tells.
    dm_type = 41;
    dm_Sel = 0;
    qelCADCommandFlg = mode::None;
    for (int kind : {11, 41, 42, 81, 93}) {
        RestartDimensionKind(kind);
        EXPECT_EQ(dm_Sel, 0) << kind;
        EXPECT_EQ(qelCADCommandFlg, mode::None) << kind;
    }
}

} // namespace
