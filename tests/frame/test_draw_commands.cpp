// The drawing, editing, display and text commands of the main frame sent
// through its command router: the command code, rubber band, step flags,
// sub-kinds and input labels each leaves, the switches with their check
// marks, the attribute colours and the commands sent on to the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

#include "core/CommandIds.h"
#include "core/DxfPropChooser.h"
#include "core/CommandModes.h"
#include "frame/InputBar.h"
#include "frame/TextBar.h"
#include "test_param_name.h"
#include "test_shell_fixture.h"

namespace {

// Values that no command sets, so "unchanged" can be seen.
constexpr int SentinelCode = 9999;
// Lies outside the bands the tables expect (0, 1, 2, 3 and 6), so a command that sets a band
// cannot be mistaken for one that leaves it.
constexpr std::int16_t SentinelBand = 99;
// Stands in the expected columns for "the command must not touch this". The test then compares
// with the value it wrote itself before the send, not with -1.
constexpr int Unchanged = -1;
const char* const SentinelLabel = "x";

// These globals outlive a fixture, so they are reset both before the frame is built and after it
// is gone. Band 2 with crtCommandFlg 102 is the pair that the zoom window command leaves.
void resetGlobals()
{
    qelCADCommandFlg = mode::None;
    beforeCommandFlg = mode::None;
    m_flgraver = 2;
    crtCommandFlg = 102;
    fx_mStPos = 0;
    fx_mPopMenu = 0;
    dm_Sel = dm_removeflg = 0;
}

// Gives each test its own frame and short helpers that send commands through its router. Tests
// write a known state, send, then read the globals, the settings and the bar fields.
class FrameCommands : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Comes before makeFrame, so the frame is not built on values left by an earlier test.
        resetGlobals();
        frame = makeFrame();
    }
    void TearDown() override
    {
        // The router was given the address of m_view, which belongs to this fixture, so it is
        // taken away while the frame still exists.
        frame->Router().setViewTable(nullptr);
        frame.reset();
        resetGlobals();
        ShellTest::TearDown();
    }

    SystemData& sd() { return frame->Settings(); }
    bool send(int id) { return frame->Router().send(id); }
    // Asking for a state can change one: for ContinuousLine with the option off it also clears
    // continuousStarted. Mind this when adding a check between two steps.
    bool checked(int id) { return frame->Router().state(id).checked; }
    // Reads a field of the input bar by its id, not only a label: the chamfer and radius tests
    // pass FieldB and FieldA.
    std::string label(int id) const { return frame->InputField(id)->Text(); }

    // Every step flag and label at a value no command leaves.
    void markState()
    {
        qelCADCommandFlg = SentinelCode;
        m_flgraver = SentinelBand;
        // The mode table expects 0 or no change here, so 1 tells the two apart.
        fx_mStPos = 1;
        frame->InputField(CInputBar::LabelA)->Write(SentinelLabel);
        frame->InputField(CInputBar::LabelB)->Write(SentinelLabel);
    }

    // A view table that records the commands that reach it.
    void recordViewCommands(std::initializer_list<int> ids)
    {
        // Each handler appends its own id, so reached holds the commands in the order they ran,
        // repeats included.
        for (int id : ids)
            m_view.add(id, [this, id] { reached.push_back(id); });
        frame->Router().setViewTable(&m_view);
    }

    // Members are destroyed in reverse order, m_view before frame. TearDown therefore resets the
    // frame by hand while the table still exists.
    std::unique_ptr<CMainFrame> frame;
    std::vector<int> reached;

private:
    platform::CommandTable m_view;
};

// ---- modes: code, rubber band, start point and labels

struct ModeCase {
    const char* name;
    int id;
    int code;            // command code afterwards
    int band;            // rubber-band kind, Unchanged when left alone
    int startPoint;      // fx_mStPos, Unchanged when left alone
    const char* labelA;  // input labels after relabelling; null: not relabelled
    const char* labelB;
    // An empty function, written {} in the table, means there is nothing more to check for that
    // row.
    std::function<void(CMainFrame&)> check;  // sub-kinds the command sets
};

// Lets gtest name a failing row by its name and id, since the struct holds a std::function and has
// no readable form of its own.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.id << ")";
}

class ModeCommands : public FrameCommands, public ::testing::WithParamInterface<ModeCase> {};

// Writes the sentinels, sends the row's command and compares what is left. Because the sentinels
// go in first, a row proves both what a command sets and what it leaves alone.
TEST_P(ModeCommands, SetCodeBandFlagsAndLabels)
{
    const ModeCase& c = GetParam();
    markState();
    // Stops here if the router does not run the id; the comparisons below would then only report
    // the sentinels.
    ASSERT_TRUE(send(c.id));
    EXPECT_EQ(qelCADCommandFlg, c.code);
    // The Line row has band 1 and expects 1; the Edge row has Unchanged and expects the 99 written
    // by markState.
    EXPECT_EQ(m_flgraver, c.band == Unchanged ? SentinelBand : c.band);
    EXPECT_EQ(fx_mStPos, c.startPoint == Unchanged ? 1 : c.startPoint);
    // A null label means the text must still be "x", as for the Trim rows, whose command does not
    // relabel the bar.
    EXPECT_EQ(label(CInputBar::LabelA), c.labelA ? c.labelA : SentinelLabel);
    EXPECT_EQ(label(CInputBar::LabelB), c.labelB ? c.labelB : SentinelLabel);
    if (c.check)
        c.check(*frame);
}

// The picks of 384 go to reference figures; the chain starts anew.
void normalArcState(CMainFrame& f)
{
    // resetGlobals leaves dm_Sel at 0, so this 1 comes from the command. dm_removeflg and
    // fx_mPopMenu already start at 0 and are checked for staying there.
    EXPECT_EQ(dm_Sel, 1);
    EXPECT_EQ(dm_removeflg, 0);
    EXPECT_EQ(fx_mPopMenu, 0);
    EXPECT_EQ(f.Settings().CommandInputs.continuousStarted, 0);
}

// Builds the check for one selection command, which must store its code in beforeCommandFlg as
// well as in qelCADCommandFlg. The code is captured by value because the function is called long
// after this one has returned.
std::function<void(CMainFrame&)> selectionState(int code)
{
    return [code](CMainFrame& f) {
        EXPECT_EQ(beforeCommandFlg, code);
        EXPECT_EQ(fx_mPopMenu, 0);
        EXPECT_EQ(f.Settings().CommandInputs.continuousStarted, 0);
    };
}

// Both trim commands leave the same mode::Trim, so only trimMode, 1 or 2, tells which of them ran.
std::function<void(CMainFrame&)> trimMode(int mode)
{
    return [mode](CMainFrame& f) { EXPECT_EQ(f.Settings().CommandInputs.trimMode, mode); };
}

// The stored count and the field that shows it must agree: both are set to 1 as the command
// starts.
void moveOffsetState(CMainFrame& f)
{
    EXPECT_EQ(f.Settings().CommandInputs.inputCount, 1);
    EXPECT_EQ(f.InputField(CInputBar::FieldA)->Text(), "1");
}

// 7 is the value that the angle, diameter and radius commands also leave in measureDisplay; see
// MeasureDisplayAndItsChecks.
void propertyState(CMainFrame& f)
{
    EXPECT_EQ(f.Settings().SelectFilter.measureDisplay, 7);
}

void bendState(CMainFrame& f)
{
    const auto& in = f.Settings().CommandInputs;
    EXPECT_EQ(in.bendBaseIndex + in.bendCompanion1 + in.bendCompanion2, 0);
    // The prompt asks for the arc to unfold. The comparison is exact, including the full-width
    // space after the first word.
    EXPECT_EQ(f.StatusText(2), "板金　曲げ展開 / 展開する円弧を指示する");
}

void singleBoxState(CMainFrame& f)
{
    EXPECT_EQ(f.Settings().CommandInputs.multiTouchBits, 0u);
}

// Bit 1 marks the form with several boxes; it is also the bit behind that command's check mark.
void severalBoxesState(CMainFrame& f)
{
    EXPECT_EQ(f.Settings().CommandInputs.multiTouchBits, 1u);
}

// Entering text mode leaves only bit 1 on, the bit that carries the check mark of TextDraw, and
// opens the bar with the current text.
void textState(CMainFrame& f)
{
    EXPECT_EQ(f.Settings().TextStyle.optionBits, 1);
    EXPECT_FALSE(f.TextBarHolder()->isHidden());
    EXPECT_EQ(f.TextBarField(CLineTextBar::TextField)->Text(), f.Settings().TextStyle.CurrentText);
    // The height is padded on the left to three characters: 5 gives two spaces and the digit, 12
    // gives one space and two digits.
    EXPECT_EQ(f.TextBarField(CLineTextBar::SizeField)->Text(), "  5");
    EXPECT_EQ(f.Settings().CommandInputs.continuousStarted, 0);
}

void textPickState(CMainFrame& f)
{
    // Bits 2, 3 and 6 on; 1 and 5 off.
    EXPECT_EQ(f.Settings().TextStyle.optionBits, 0b100110);
}

const char* const Angle = "角度";
const char* const Length = "長さ";

// Several ids may lead to one command: the five Line rows send five different ids and expect the
// same result. A further entry for a command needs its own row, since a row tests only the id it
// names.
const ModeCase ModeCases[] = {
    {"Line", cmd::DrawLine, mode::Line, 1, 0, Angle, Length, {}},
    {"LinePopup", cmd::DrawPopupLine, mode::Line, 1, 0, Angle, Length, {}},
    {"LineTextPopup", cmd::TextPopupLine, mode::Line, 1, 0, Angle, Length, {}},
    {"LineResend", cmd::DimensionPopupLine, mode::Line, 1, 0, Angle, Length, {}},
    {"LineResendEd", cmd::CrossPopupLine, mode::Line, 1, 0, Angle, Length, {}},
    {"Rectangle", cmd::DrawRectangle, mode::Rectangle, 2, 0, Angle, Length, {}},
    {"RectangleTextPopup", cmd::TextPopupCircle, mode::Rectangle, 2, 0, Angle, Length, {}},
    {"Circle", cmd::DrawCircle, mode::Circle, 3, 0, "半径", Length, {}},
    {"CirclePopup", cmd::DrawPopupCircle, mode::Circle, 3, 0, "半径", Length, {}},
    {"CircleResend", cmd::DimensionPopupCircle, mode::Circle, 3, 0, "半径", Length, {}},
    {"CircleResendEd", cmd::CrossPopupCircle, mode::Circle, 3, 0, "半径", Length, {}},
    {"NormalArc", cmd::NormalArc, mode::NormalArc, 0, Unchanged, "半径", Angle, normalArcState},
    {"WindowSelect", cmd::SelectByWindow, mode::WindowSelect, 2, 0, nullptr, nullptr, selectionState(mode::WindowSelect)},
    {"AttributeSelect", cmd::SelectByAttribute, mode::AttributeSelect, 1, 0, nullptr, nullptr, selectionState(mode::AttributeSelect)},
    {"LineSelect", cmd::SelectByLine, mode::LineSelect, 1, 0, nullptr, nullptr, selectionState(mode::LineSelect)},
    {"Extend", cmd::Extend, mode::Extend, 1, 0, Angle, Length, {}},
    {"ExtendPopup", cmd::DrawPopupExtend, mode::Extend, 1, 0, Angle, Length, {}},
    {"Divide", cmd::Divide, mode::Divide, 1, 0, "距離", Length, {}},
    {"DividePopup", cmd::DrawPopupDivide, mode::Divide, 1, 0, "距離", Length, {}},
    {"Offset", cmd::Offset, mode::Offset, 1, 0, "回数", Length, {}},
    {"OffsetPopup", cmd::DrawPopupOffset, mode::Offset, 1, 0, "回数", Length, {}},
    {"MoveOffset", cmd::MoveOffset, mode::MoveCorrection, 1, 0, "回数", Length, moveOffsetState},
    {"CornerR", cmd::CornerR, mode::CornerR, 3, 0, "半径", Length, {}},
    {"CornerRPopup", cmd::DrawPopupCornerR, mode::CornerR, 3, 0, "半径", Length, {}},
    {"Edge", cmd::Edge, mode::Edge, Unchanged, Unchanged, Angle, Length, {}},
    {"EdgePopup", cmd::DrawPopupEdge, mode::Edge, Unchanged, Unchanged, Angle, Length, {}},
    {"Trim1", cmd::Trim1, mode::Trim, Unchanged, Unchanged, nullptr, nullptr, trimMode(1)},
    {"Trim1Popup", cmd::DrawPopupTrim1, mode::Trim, Unchanged, Unchanged, nullptr, nullptr, trimMode(1)},
    {"Trim2", cmd::Trim2, mode::Trim, Unchanged, Unchanged, nullptr, nullptr, trimMode(2)},
    {"Trim2Popup", cmd::DrawPopupTrim2, mode::Trim, Unchanged, Unchanged, nullptr, nullptr, trimMode(2)},
    {"CrossLine", cmd::CrossLine, mode::CrossLine, Unchanged, Unchanged, Angle, Length, {}},
    {"CrossLinePopup", cmd::DrawPopupCrossLine, mode::CrossLine, Unchanged, Unchanged, Angle, Length, {}},
    {"Cut", cmd::CutAtCross, mode::CutAtCross, Unchanged, Unchanged, nullptr, nullptr, {}},
    {"CutPopup", cmd::DrawPopupCutAtCross, mode::CutAtCross, Unchanged, Unchanged, nullptr, nullptr, {}},
    {"CutEd", cmd::CrossPopupCutAtCross, mode::CutAtCross, Unchanged, Unchanged, nullptr, nullptr, {}},
    {"DivideAtCross", cmd::DivideAtCross, mode::DivideAtCross, Unchanged, Unchanged, nullptr, nullptr, {}},
    {"DivideAtCrossPopup", cmd::DrawPopupDivideAtCross, mode::DivideAtCross, Unchanged, Unchanged, nullptr, nullptr, {}},
    {"DivideAtCrossEd", cmd::CrossPopupDivideAtCross, mode::DivideAtCross, Unchanged, Unchanged, nullptr, nullptr, {}},
    {"HiddenLine", cmd::HiddenLine, mode::HiddenLine, Unchanged, Unchanged, nullptr, nullptr, {}},
    {"HiddenLinePopup", cmd::DrawPopupHiddenLine, mode::HiddenLine, Unchanged, Unchanged, nullptr, nullptr, {}},
    {"HiddenLineEd", cmd::CrossPopupHiddenLine, mode::HiddenLine, Unchanged, Unchanged, nullptr, nullptr, {}},
    {"TouchMove", cmd::TouchMove, mode::TouchMove, 1, 0, Angle, Length, {}},
    {"MultiTouchOneBox", cmd::MultiTouchArea, mode::MultiTouch, 1, 0, "shiftX", "shiftY", singleBoxState},
    {"MultiTouchSeveralBoxes", cmd::MultiTouchSeveral, mode::MultiTouch, 1, 0, "shiftX", "shiftY", severalBoxesState},
    {"Property", cmd::DrawPopupProperty, mode::Property, Unchanged, Unchanged, nullptr, nullptr, propertyState},
    {"PropertyPopup", cmd::Property, mode::Property, Unchanged, Unchanged, nullptr, nullptr, propertyState},
    {"Bend", cmd::BendDevelop, mode::BendDevelop, Unchanged, Unchanged, nullptr, nullptr, bendState},
    {"Text", cmd::EnterTextMode, mode::Text, 6, Unchanged, nullptr, nullptr, textState},
    {"TextPick", cmd::TextDraw, mode::Text, 2, Unchanged, nullptr, nullptr, textPickState},
    {"TextChange", cmd::TextChange, mode::Text, 2, Unchanged, nullptr, nullptr, textPickState},
};

INSTANTIATE_TEST_SUITE_P(Table, ModeCommands, ::testing::ValuesIn(ModeCases),
                         testparam::CaseName());

// The inputs the command cases read are set before each send.
class ModeCommandInputs : public FrameCommands {};

TEST_F(ModeCommandInputs, MultiTouchKeepsOtherBitsOnlyForSeveralBoxes)
{
    // Bit 3 is on beforehand. The several-box command adds bit 1 and keeps it, 0b100 to 0b101; the
    // one-box command then clears the whole word to 0.
    sd().CommandInputs.multiTouchBits = 0b100;
    ASSERT_TRUE(send(cmd::MultiTouchSeveral));
    EXPECT_EQ(sd().CommandInputs.multiTouchBits, 0b101u);
    ASSERT_TRUE(send(cmd::MultiTouchArea));
    EXPECT_EQ(sd().CommandInputs.multiTouchBits, 0u);
}

// A size of 0.05 is replaced by 5.0, while 0.1 itself is still accepted and 2.5 is kept. The limit
// thus lies above 0.05 and no higher than 0.1.
TEST_F(ModeCommandInputs, EdgeGivesTooSmallAChamferSizeTheDefault)
{
    struct Case {
        double before, after;
        const char* shown;
    };
    for (const Case& c : {Case{0.05, 5.0, "5.000"}, Case{2.5, 2.5, "2.500"}, Case{0.1, 0.1, "0.100"}}) {
        sd().CommandInputs.chamferSize = c.before;
        ASSERT_TRUE(send(cmd::Edge));
        EXPECT_DOUBLE_EQ(sd().CommandInputs.chamferSize, c.after) << c.before;
        // The field shows the size after the correction, with three decimals, so 0.05 appears as
        // "5.000".
        EXPECT_EQ(label(CInputBar::FieldB), c.shown);
    }
}

TEST_F(ModeCommandInputs, CornerRShowsTheRadiusAndTheBandOfTheCircleCommand)
{
    // The radius is only shown, as "7.500" with three decimals; the stored 7.5 must come through
    // the command unchanged.
    sd().CommandInputs.cornerRadius = 7.5;
    ASSERT_TRUE(send(cmd::DrawPopupCornerR));
    EXPECT_EQ(qelCADCommandFlg, mode::CornerR);
    EXPECT_EQ(label(CInputBar::FieldA), "7.500");
    EXPECT_DOUBLE_EQ(sd().CommandInputs.cornerRadius, 7.5);
}

// ---- display commands

TEST_F(FrameCommands, RightButtonZoomsAWindowOrPans)
{
    // Pan goes first because resetGlobals already leaves 102 and band 2; a zoom window command
    // sent first would prove nothing.
    ASSERT_TRUE(send(cmd::PanMode));
    EXPECT_EQ(crtCommandFlg, 103);
    EXPECT_EQ(m_flgraver, 1);
    ASSERT_TRUE(send(cmd::ZoomWindowMode));
    EXPECT_EQ(crtCommandFlg, 102);
    EXPECT_EQ(m_flgraver, 2);
    // The second entries run the same commands.
    ASSERT_TRUE(send(cmd::PanAlias));
    EXPECT_EQ(crtCommandFlg, 103);
    ASSERT_TRUE(send(cmd::ZoomWindowAlias));
    EXPECT_EQ(crtCommandFlg, 102);
}

TEST_F(FrameCommands, SecondEntriesReachTheWindowsCommands)
{
    // Only the ids listed here are recorded. A command that is to reach some other id must have it
    // added, or reached stays empty.
    recordViewCommands({cmd::ViewAll, cmd::Redraw, cmd::PreviousScreen, cmd::MultiTouchClear});
    const struct {
        int id;
        int reaches;
    } cases[] = {{cmd::ViewAllAlias, cmd::ViewAll}, {cmd::RedrawAlias, cmd::Redraw}, {cmd::PreviousScreenAlias, cmd::PreviousScreen}, {cmd::MultiTouchArea, cmd::MultiTouchClear}, {cmd::MultiTouchSeveral, cmd::MultiTouchClear}, {cmd::MarkerDisplay, cmd::Redraw}};
    for (const auto& c : cases) {
        // Emptied for each row, so the comparison sees only what this send passed on.
        reached.clear();
        ASSERT_TRUE(send(c.id));
        // The whole list is compared: the expected command must arrive exactly once and no other
        // recorded one with it. The multi-touch commands send a clear and the marker switch a
        // redraw, besides their own work.
        EXPECT_EQ(reached, std::vector<int>{c.reaches}) << c.id;
    }
    // Without a window they reach nothing and still run.
    frame->Router().setViewTable(nullptr);
    EXPECT_TRUE(send(cmd::ViewAllAlias));
}

// ---- switches and check marks

struct SwitchCase {
    const char* name;
    int id;
    // Returns a reference so that the test can write the start value as well as read the result.
    // The lambdas spell out -> int& because a deduced return type would drop the reference.
    std::function<int&(SystemData&)> field;
};

void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.id << ")";
}

class SwitchCommands : public FrameCommands, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchCommands, FlipBetweenZeroAndOneWithTheCheckMark)
{
    const SwitchCase& c = GetParam();
    int& field = c.field(sd());
    // Puts the sentinel into the command code, which the last check then expects to find
    // untouched.
    markState();
    // The field is written directly for both starts, so the first check shows that the mark
    // follows the field and not the last send. From 0 the mark goes from off to on, from 1 from on
    // to off.
    for (int start : {0, 1}) {
        field = start;
        EXPECT_EQ(checked(c.id), start == 1);
        ASSERT_TRUE(send(c.id));
        EXPECT_EQ(field, 1 - start);
        EXPECT_EQ(checked(c.id), start == 0);
    }
    // A switch starts no command.
    EXPECT_EQ(qelCADCommandFlg, SentinelCode);
}

// The two ContinuousLine rows reach one field through two ids, so the main entry and the popup
// entry must flip the same switch.
const SwitchCase SwitchCases[] = {
    {"Line", cmd::FilterLine, [](SystemData& s) -> int& { return s.SelectFilter.Line; }},
    {"Arc", cmd::FilterArc, [](SystemData& s) -> int& { return s.SelectFilter.Arc; }},
    {"Circle", cmd::FilterCircle, [](SystemData& s) -> int& { return s.SelectFilter.Circle; }},
    {"Spline", cmd::FilterSpline, [](SystemData& s) -> int& { return s.SelectFilter.SpLine; }},
    {"Dimension", cmd::FilterArrow, [](SystemData& s) -> int& { return s.SelectFilter.Arrow; }},
    {"Text", cmd::FilterText, [](SystemData& s) -> int& { return s.SelectFilter.Text; }},
    {"SelectAgain", cmd::SelectAgain, [](SystemData& s) -> int& { return s.SelectFilter.SelectAgain; }},
    {"Marker", cmd::MarkerDisplay, [](SystemData& s) -> int& { return s.SelectFilter.MarkerDisplay; }},
    {"ContinuousLine", cmd::ContinuousLine, [](SystemData& s) -> int& { return s.CommandInputs.continuousLine; }},
    {"ContinuousLinePopup", cmd::DrawPopupContinuousLine, [](SystemData& s) -> int& { return s.CommandInputs.continuousLine; }},
};

INSTANTIATE_TEST_SUITE_P(Table, SwitchCommands, ::testing::ValuesIn(SwitchCases),
                         testparam::CaseName());

TEST_F(FrameCommands, MarkerOnSwitchesTheDirectionDisplayOff)
{
    auto& f = sd().SelectFilter;
    // The marker starts off, so this send turns it on and must bring the direction display from 1
    // to 0.
    f.DirectionDisplay = 1;
    ASSERT_TRUE(send(cmd::MarkerDisplay));
    EXPECT_EQ(f.MarkerDisplay, 1);
    EXPECT_EQ(f.DirectionDisplay, 0);
    // Set again because the first send cleared it; without this the last check could not tell
    // "left alone" from "switched off".
    f.DirectionDisplay = 1;
    ASSERT_TRUE(send(cmd::MarkerDisplay));  // off again: the direction display stays
    EXPECT_EQ(f.DirectionDisplay, 1);
}

TEST_F(FrameCommands, ChainRestartsOnlyWithTheContinuousLineOn)
{
    auto& in = sd().CommandInputs;
    // Both start commands run even with the option off, but the flag then keeps its 1. Only with
    // continuousLine at 1 do they bring continuousStarted back to 0.
    for (int id : {cmd::ContinuousLineStart, cmd::DrawPopupContinuousLineStart}) {
        in.continuousLine = 0;
        in.continuousStarted = 1;
        ASSERT_TRUE(send(id));
        EXPECT_EQ(in.continuousStarted, 1) << id;
        in.continuousLine = 1;
        ASSERT_TRUE(send(id));
        EXPECT_EQ(in.continuousStarted, 0) << id;
    }
    // The check of the option off also ends a pending chain.
    in.continuousLine = 0;
    in.continuousStarted = 1;
    EXPECT_FALSE(checked(cmd::ContinuousLine));
    EXPECT_EQ(in.continuousStarted, 0);
}

TEST_F(FrameCommands, RectangleKindsChangeOnlyTheKind)
{
    // The stored kinds are 0, 1, 2 and 4, not a running index, so the table gives each value
    // explicitly.
    const struct {
        int id;
        std::uint16_t kind;
    } kinds[] = {{cmd::RectanglePin, 0}, {cmd::RectangleArcCentre, 1}, {cmd::RectangleArcLong, 2}, {cmd::RectangleOblong, 4}};
    markState();
    for (const auto& k : kinds) {
        ASSERT_TRUE(send(k.id));
        EXPECT_EQ(sd().CommandInputs.rectangleKind, k.kind);
        // After each send all four marks are asked for, so a mark left on the previous kind would
        // show as a failure.
        for (const auto& other : kinds)
            EXPECT_EQ(checked(other.id), other.id == k.id) << k.id << " " << other.id;
    }
    EXPECT_EQ(qelCADCommandFlg, SentinelCode);
    EXPECT_EQ(m_flgraver, SentinelBand);
}

TEST_F(FrameCommands, MultiTouchChecks)
{
    // Bit 1 stands for several boxes and bit 2 for the release on reset. The one-box command is
    // checked when bit 1 is off, which is why its mark and that of the several-box command change
    // places.
    auto& bits = sd().CommandInputs.multiTouchBits;
    ASSERT_TRUE(send(cmd::MultiTouchArea));
    EXPECT_TRUE(checked(cmd::MultiTouchArea));
    EXPECT_FALSE(checked(cmd::MultiTouchSeveral));
    ASSERT_TRUE(send(cmd::MultiTouchSeveral));
    EXPECT_FALSE(checked(cmd::MultiTouchArea));
    EXPECT_TRUE(checked(cmd::MultiTouchSeveral));
    EXPECT_FALSE(checked(cmd::MultiTouchReleaseOnReset));
    ASSERT_TRUE(send(cmd::MultiTouchReleaseOnReset));
    // The release switch works on bit 2 alone: 0b01 becomes 0b11 and, with the second send, 0b01
    // again.
    EXPECT_EQ(bits, 0b11u);
    EXPECT_TRUE(checked(cmd::MultiTouchReleaseOnReset));
    ASSERT_TRUE(send(cmd::MultiTouchReleaseOnReset));
    EXPECT_EQ(bits, 0b01u);
    EXPECT_FALSE(checked(cmd::MultiTouchReleaseOnReset));
}

TEST_F(FrameCommands, MeasureDisplayAndItsChecks)
{
    const int ids[] = {cmd::MeasureLineAngle, cmd::MeasureCircleDiameter, cmd::MeasureArcRadius, cmd::MeasurePerimeter, cmd::MeasureFigureNumber, cmd::MeasureNone};
    // The rows run in order on one frame, so each starts from the value the row before left. That
    // is how the repeated perimeter row shows that 8 stays 8.
    const struct {
        int id;
        std::uint16_t value;
        std::vector<int> checkedIds;
    } cases[] = {
        {cmd::MeasurePerimeter, 8, {cmd::MeasurePerimeter}},
        {cmd::MeasurePerimeter, 8, {cmd::MeasurePerimeter}},  // the perimeter stays, it does not toggle
        {cmd::MeasureFigureNumber, 32, {cmd::MeasureFigureNumber}},
        {cmd::MeasureNone, 0, {}},
        {cmd::MeasureLineAngle, 7, {cmd::MeasureLineAngle, cmd::MeasureCircleDiameter, cmd::MeasureArcRadius}},
        {cmd::MeasureCircleDiameter, 7, {cmd::MeasureLineAngle, cmd::MeasureCircleDiameter, cmd::MeasureArcRadius}},
        {cmd::MeasureArcRadius, 7, {cmd::MeasureLineAngle, cmd::MeasureCircleDiameter, cmd::MeasureArcRadius}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(send(c.id));
        EXPECT_EQ(sd().SelectFilter.measureDisplay, c.value) << c.id;
        // Asks for all the measure commands after each send. The value 7 gives three marks at
        // once, and MeasureNone expects no mark even on itself.
        for (int id : ids) {
            const bool expected = std::find(c.checkedIds.begin(), c.checkedIds.end(), id) != c.checkedIds.end();
            EXPECT_EQ(checked(id), expected) << c.id << " then " << id;
        }
    }
}

// ---- text options

TEST_F(FrameCommands, TextOptionSwitchesAndTheirChecks)
{
    auto& ts = sd().TextStyle;
    // Size, colour and angle each switch on their own bit together with bit 5, but switching off
    // clears only their own. For size, 0b000000 becomes 0b010100 and then 0b010000.
    const struct {
        int id;
        std::uint16_t before, after;
        std::int16_t band;  // Unchanged when the command leaves it
    } cases[] = {
        {cmd::TextSizeChange, 0b000000, 0b010100, Unchanged},   // size: bits 3 and 5 on
        {cmd::TextSizeChange, 0b010100, 0b010000, Unchanged},   // then only bit 3 off
        {cmd::TextColourChange, 0b000000, 0b011000, Unchanged},   // colour: bits 4 and 5
        {cmd::TextColourChange, 0b011000, 0b010000, Unchanged},
        {cmd::TextAngleChange, 0b000000, 0b110000, Unchanged},   // angle: bits 6 and 5
        {cmd::TextAngleChange, 0b110000, 0b010000, Unchanged},
        {cmd::TextOptionBit7, 0b0000001, 0b1000001, Unchanged}, // bit 7 toggles
        {cmd::TextOptionBit7, 0b1000001, 0b0000001, Unchanged},
        {cmd::TextBulkSizeChange, 0b000001, 0b010001, 2},           // bulk size change on: window band
        {cmd::TextBulkSizeChange, 0b010001, 0b000001, 6},           // off: text band
    };
    for (const auto& c : cases) {
        // Each row writes its own start bits, so the rows do not depend on one another.
        ts.optionBits = c.before;
        m_flgraver = SentinelBand;
        ASSERT_TRUE(send(c.id));
        EXPECT_EQ(ts.optionBits, c.after) << c.id << " from " << c.before;
        EXPECT_EQ(m_flgraver, c.band == Unchanged ? SentinelBand : c.band) << c.id;
    }
    EXPECT_EQ(qelCADCommandFlg, mode::Text);  // from the bulk size change

    const struct {
        int id;
        int bit;
    } checks[] = {{cmd::TextDraw, 1}, {cmd::TextChange, 2}, {cmd::TextSizeChange, 3}, {cmd::TextColourChange, 4}, {cmd::TextAngleChange, 6}, {cmd::TextOptionBit7, 7}, {cmd::TextBulkSizeChange, 5}};
    for (const auto& c : checks) {
        // Bits are counted from 1, so bit 3 is the mask 1 << 2, or 0b000100. With a single bit on,
        // exactly one of the commands may show its mark.
        ts.optionBits = static_cast<std::uint16_t>(1u << (c.bit - 1));
        for (const auto& other : checks)
            EXPECT_EQ(checked(other.id), other.id == c.id) << c.id << " " << other.id;
    }
}

// Starts from the state a real text command leaves, bit 1 on and band 6, not from a sentinel. The
// pick must clear bit 1 while it switches on bits 2, 3 and 6.
TEST_F(FrameCommands, TextPickAfterTextLeavesTheBoxBandAndTakeBits)
{
    ASSERT_TRUE(send(cmd::EnterTextMode));
    EXPECT_EQ(m_flgraver, 6);
    ASSERT_TRUE(send(cmd::TextDraw));
    EXPECT_EQ(m_flgraver, 2);
    EXPECT_EQ(sd().TextStyle.optionBits, 0b100110);
}

TEST_F(FrameCommands, TextModeShowsTheBarWithTextAndHeight)
{
    // Hidden first, so the command has to show the bar. isHidden reports the bar's own setting,
    // which does not depend on the main window being on screen.
    frame->TextBarHolder()->hide();
    sd().TextStyle.CurrentText = "ABC";
    sd().TextStyle.wdsie = 12;
    ASSERT_TRUE(send(cmd::EnterTextMode));
    EXPECT_FALSE(frame->TextBarHolder()->isHidden());
    EXPECT_EQ(frame->TextBarField(CLineTextBar::TextField)->Text(), "ABC");
    EXPECT_EQ(frame->TextBarField(CLineTextBar::SizeField)->Text(), " 12");
    // Filling the size field must not write a changed height back into the settings.
    EXPECT_EQ(sd().TextStyle.wdsie, 12);
}

TEST_F(FrameCommands, VerticalWritingToggles)
{
    // A reference into the settings, so it follows both sends: 0 to 1 and back to 0, with the
    // check mark in step.
    auto& v = sd().TextStyle.VerticalWriting;
    EXPECT_FALSE(checked(cmd::VerticalWriting));
    ASSERT_TRUE(send(cmd::VerticalWriting));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(checked(cmd::VerticalWriting));
    ASSERT_TRUE(send(cmd::VerticalWriting));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(checked(cmd::VerticalWriting));
}

// ---- attribute colours

TEST_F(FrameCommands, AttributeColoursSetTheColourOfNewFigures)
{
    // A COLORREF is 0x00bbggrr with red in the lowest byte, so red is 0x0000ff and blue 0xff0000.
    // Writing these in the usual RGB order would swap the two.
    const struct {
        int id;
        COLORREF colour;
    } cases[] = {{cmd::AttributeRed, 0x0000ff}, {cmd::AttributePurple, 0xff00ff}, {cmd::AttributeYellow, 0x00ffff}, {cmd::AttributeBlue, 0xff0000},
                 {cmd::AttributeGreen, 0x006600}, {cmd::AttributeYellowGreen, 0x00ff00}, {cmd::AttributeGrey, 0x444444}, {cmd::AttributeWhite, 0xffffff}};
    for (const auto& c : cases) {
        ASSERT_TRUE(send(c.id));
        EXPECT_EQ(sd().CurrentAttributes.grLcolr, c.colour) << c.id;
    }
}

TEST_F(FrameCommands, ColourDialogStartsAtTheCurrentColourAndCancelKeepsIt)
{
    // Records the colour the dialog would open with at each call. The responder answers in place
    // of the dialog, so the test needs no user.
    std::vector<COLORREF> offered;
    std::optional<COLORREF> answer = 0x123456;
    const auto previous = dxfprop::setColourResponder([&](COLORREF initial) {
        offered.push_back(initial);
        return answer;
    });
    sd().CurrentAttributes.grLcolr = 0x00ff00;
    ASSERT_TRUE(send(cmd::AttributeColour256));
    EXPECT_EQ(sd().CurrentAttributes.grLcolr, 0x123456u);
    // An empty answer stands for Cancel. The responder holds answer by reference, so it sees the
    // change without being set again.
    answer.reset();
    ASSERT_TRUE(send(cmd::AttributeColour256));
    EXPECT_EQ(sd().CurrentAttributes.grLcolr, 0x123456u);
    // The second call starts at 0x123456, the colour chosen in the first, and not at the 0x00ff00
    // set at the beginning.
    EXPECT_EQ(offered, (std::vector<COLORREF>{0x00ff00, 0x123456}));
    // The responder refers to offered and answer, which end with this test, so the earlier one is
    // put back.
    dxfprop::setColourResponder(previous);
}

} // namespace
