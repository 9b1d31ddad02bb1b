// The command input fields of the attribute bar: relabelling per command,
// and the values typed into them stored where each command reads them.
#include <gtest/gtest.h>

#include <QTest>

#include "frame/InputBar.h"
#include "test_shell_fixture.h"
#include "core/CommandModes.h"

namespace {

// The fields store by the current command code, which is a global and outlives the frame. TearDown
// sets it back to None so that no code leaks into the next test.
class InputFields : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        frame = makeFrame();
    }
    void TearDown() override
    {
        qelCADCommandFlg = mode::None;
        frame.reset();
        ShellTest::TearDown();
    }

    std::string field(int id) const { return frame->InputField(id)->Text(); }
    SdCommandInputs& in() { return frame->Settings().CommandInputs; }

    // Relabels for code as a frame command does: the code first.
    void relabel(int code)
    {
        // What is written into a field is stored under the code held in this flag. With the old
        // code still in place, a value shown for the new command could land in the previous
        // command's setting.
        qelCADCommandFlg = code;
        frame->UpdateInputBar(code);
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(InputFields, StartLabels)
{
    EXPECT_EQ(field(CInputBar::LabelA), "角度");
    EXPECT_EQ(field(CInputBar::LabelB), "長さ");
    // The labels are edit fields as well, kept read-only so that typing cannot change them.
    EXPECT_TRUE(frame->InputField(CInputBar::LabelA)->isReadOnly());
    EXPECT_TRUE(frame->InputField(CInputBar::Relative)->isReadOnly());
}

TEST_F(InputFields, RelabellingPerCommand)
{
    auto& sd = frame->Settings();
    // A different value for each setting, so that a field filled from the wrong one shows up in
    // the table below.
    in().multiTouchShiftX = 1.5;
    in().multiTouchShiftY = -2.0;
    in().extendLength = 3.25;
    in().inputCount = 4;
    in().offsetDistance = 2.0;
    in().cornerRadius = 6.5;
    in().chamferSize = 0.75;
    in().rectangleSize = 8.0;
    sd.HatchSettings.angle = 45.0;
    sd.HatchSettings.zigzagAngle = 30.0;
    sd.NcSystemData.approachInLength = 20.0;
    sd.NcSystemData.approachInAngle = 90.0;

    // The rows run in order on one frame, and some depend on the row before. Edge fills only field
    // B, so field A still shows the 6.500 of the corner radius; code 500 fills neither and keeps
    // both texts of the normal arc. MoveCorrection shows a count of 1 although the stored count is
    // 4, and uses the same distance as Offset. Decimals vary by command: three for lengths, five
    // for hatch angles, two for the arc's angle.
    const struct {
        int code;
        const char* labelA;
        const char* a;
        const char* labelB;
        const char* b;
    } cases[] = {
        {mode::MultiTouch, "shiftX", "1.500", "shiftY", "-2.000"},
        {mode::Extend, "角度", "", "長さ", "3.250"},
        {mode::Offset, "回数", "4", "長さ", "2.000"},
        {mode::MoveCorrection, "回数", "1", "長さ", "2.000"},
        {mode::CornerR, "半径", "6.500", "長さ", ""},
        {mode::Edge, "角度", "6.500", "長さ", "0.750"},  // field A as it was
        {mode::Circle, "半径", "6.500", "長さ", ""},
        {mode::CrossLine, "角度", "0", "長さ", ""},
        {mode::Hatch, "角度", "45.00000", "長さ", ""},
        {mode::Zigzag, "角度", "30.00000", "長さ", "20"},
        {mode::Line, "角度", "", "長さ", ""},
        {mode::Rectangle, "角度", "", "長さ", "8.000"},
        {mode::NormalArc, "半径", "20.000", "角度", "90.00"},
        {500, "角度", "20.000", "長さ", "90.00"},  // any other: only the labels
    };
    for (const auto& c : cases) {
        relabel(c.code);
        EXPECT_EQ(field(CInputBar::LabelA), c.labelA) << c.code;
        EXPECT_EQ(field(CInputBar::FieldA), c.a) << c.code;
        EXPECT_EQ(field(CInputBar::LabelB), c.labelB) << c.code;
        EXPECT_EQ(field(CInputBar::FieldB), c.b) << c.code;
    }
}

TEST_F(InputFields, DivideModeRoundsToTheShownDecimals)
{
    // The fields cross over: the second distance is shown in field A and the first in field B.
    // Showing a value also stores its text again, so 1.23456 becomes "1.235" and the setting loses
    // the further decimals; 2.5 is not affected.
    in().divideDistance1 = 1.23456;
    in().divideDistance2 = 2.5;
    relabel(mode::Divide);
    EXPECT_EQ(field(CInputBar::LabelA), "距離");
    EXPECT_EQ(field(CInputBar::FieldA), "2.500");
    EXPECT_EQ(field(CInputBar::FieldB), "1.235");
    EXPECT_EQ(in().divideDistance1, 1.235);
    EXPECT_EQ(in().divideDistance2, 2.5);
}

TEST_F(InputFields, CrossLineClearsTheInputValue)
{
    relabel(mode::Extend);
    // Puts in a value other than 0 first, so that the zero below must come from the change to
    // CrossLine.
    frame->ShowInputValue(7.0);
    EXPECT_EQ(in().inputValue, 7.0);
    relabel(mode::CrossLine);
    EXPECT_EQ(in().inputValue, 0.0);
}

TEST_F(InputFields, ValueFieldStoresPerCommand)
{
    auto& sd = frame->Settings();
    // Each row sets just one of the two member pointers, depending on which settings structure the
    // command stores into; the loop picks the check by testing the first.
    const struct {
        int code;
        double SdCommandInputs::*field;
        double SdHatchSettings::*hatch;
    } cases[] = {
        {mode::MultiTouch, &SdCommandInputs::multiTouchShiftY, nullptr},
        {mode::Extend, &SdCommandInputs::extendLength, nullptr},
        {mode::Divide, &SdCommandInputs::divideDistance1, nullptr},
        {mode::Offset, &SdCommandInputs::offsetDistance, nullptr},
        {mode::MoveCorrection, &SdCommandInputs::offsetDistance, nullptr},
        {mode::Edge, &SdCommandInputs::chamferSize, nullptr},
        {mode::Rectangle, &SdCommandInputs::rectangleSize, nullptr},
        {mode::Hatch, nullptr, &SdHatchSettings::pitch1},
        {mode::Zigzag, nullptr, &SdHatchSettings::zigzagPitch},
    };
    double value = 1.0;
    for (const auto& c : cases) {
        // A new value for each row, from 2.0 to 10.0, so one left by an earlier row cannot pass.
        // This matters for Offset and MoveCorrection, which share a setting and get 5.0 and 6.0.
        value += 1.0;
        qelCADCommandFlg = c.code;
        frame->ShowInputValue(value);
        // The field shows five decimals, for example "2.00000", while the input value is stored
        // for every code in the table.
        EXPECT_EQ(field(CInputBar::FieldB), platform::formatC("%5.5f", value));
        EXPECT_EQ(in().inputValue, value) << c.code;
        if (c.field)
            EXPECT_EQ(in().*c.field, value) << c.code;
        else
            EXPECT_EQ(sd.HatchSettings.*c.hatch, value) << c.code;
    }
    // The chamfer's remembered value follows its size.
    qelCADCommandFlg = mode::Edge;
    frame->ShowInputValue(1.25);
    EXPECT_EQ(in().chamferMemory, 1.25);

    // Other codes keep only the input value; an empty field or a text that
    // is no number reads 0.
    qelCADCommandFlg = mode::Line;
    // Extend stored its value in the loop above; it must survive a value entered under a code with
    // no setting of its own.
    const double extend = in().extendLength;
    frame->ShowInputValue(9.0);
    EXPECT_EQ(in().inputValue, 9.0);
    EXPECT_EQ(in().extendLength, extend);
    for (const char* text : {"", "abc", "  "}) {
        // Stores 4.0 before each text, so the 0 is the result of reading that text and not a
        // leftover.
        frame->ShowInputValue(4.0);
        frame->InputField(CInputBar::FieldB)->Write(text);
        EXPECT_EQ(in().inputValue, 0.0) << text;
    }
}

TEST_F(InputFields, TypedFirstFieldStoresPerCommand)
{
    auto& sd = frame->Settings();
    QLineEdit* a = frame->InputField(CInputBar::FieldA);
    // Clears the field before typing, or the keys would add to the old text. The keys arrive one
    // by one and the field is stored after each, so "-4.5" passes through "-", "-4" and "-4."
    // before its final value.
    const auto type = [&](int code, const char* text) {
        qelCADCommandFlg = code;
        a->clear();
        QTest::keyClicks(a, QString::fromUtf8(text));
    };

    type(mode::CornerR, "12.5");
    EXPECT_EQ(in().cornerRadius, 12.5);
    EXPECT_EQ(in().inputText, "12.5");
    type(mode::Circle, "3");
    EXPECT_EQ(in().cornerRadius, 3.0);
    type(mode::MultiTouch, "-4.5");
    EXPECT_EQ(in().multiTouchShiftX, -4.5);
    type(mode::Divide, "7.25");
    EXPECT_EQ(in().divideDistance2, 7.25);
    // Offset keeps the text of field A, not a number. Hatch and zigzag angles go to their own
    // texts in the hatch settings, where "30,60" can hold more than one angle.
    type(mode::Offset, "3");
    EXPECT_EQ(in().inputText, "3");
    type(mode::Hatch, "30,60");
    EXPECT_EQ(sd.HatchSettings.angleText, "30,60");
    EXPECT_EQ(in().inputText, "3");  // the hatch keeps its own text
    type(mode::Zigzag, "15");
    EXPECT_EQ(sd.HatchSettings.zigzagAngleText, "15");
}

// A number typed beyond a double ("1e999", "-1e999") reaches no value a
// command reads: each keeps the last number read while the typing goes
// on, and the next number is taken.
TEST_F(InputFields, ATypedNumberBeyondADoubleReachesNoValue)
{
    QLineEdit* a = frame->InputField(CInputBar::FieldA);
    QLineEdit* b = frame->InputField(CInputBar::FieldB);
    const auto type = [&](QLineEdit* edit, int code, const char* text) {
        qelCADCommandFlg = code;
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    };
    // Typing passes through "1", "1e", "1e9" and "1e99" before the last key makes the number too
    // large for a double. The last one that fits stays in force, so the distance is 1e99 and not
    // infinity.
    type(b, mode::Offset, "1e999");
    EXPECT_EQ(in().offsetDistance, 1e99);
    EXPECT_EQ(in().inputValue, 1e99);
    type(b, mode::Extend, "-1e999");
    EXPECT_EQ(in().extendLength, -1e99);
    type(a, mode::CornerR, "1e999");
    EXPECT_EQ(in().cornerRadius, 1e99);
    // The stored text is held back in the same way, so a command that reads the text later does
    // not meet the oversized number either.
    EXPECT_EQ(in().inputText, "1e99");
    type(a, mode::Rectangle, "-1e999");
    EXPECT_EQ(in().inputText, "-1e99");
    // The held value does not block the field: a new number that fits replaces it.
    type(b, mode::Offset, "2.5");
    EXPECT_EQ(in().offsetDistance, 2.5);
    type(a, mode::CornerR, "4");
    EXPECT_EQ(in().cornerRadius, 4.0);
}

TEST_F(InputFields, CountAndRelativeCoordinates)
{
    EXPECT_EQ(frame->ShowInputCount(3), 1);
    EXPECT_EQ(field(CInputBar::FieldA), "3");
    // Both coordinates are shown with four decimals and filled up with blanks on the left.
    frame->ShowRelativeCoords(12.5, -3.0);
    EXPECT_EQ(field(CInputBar::Relative), "Relative   12.5000    -3.0000");
}

} // namespace
