// The text bar: the text, size, angle and layer fields stored per command,
// the tolerance texts, and the hidden commands that only typing can run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "frame/TextBar.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "test_shell_fixture.h"

namespace {

// The frame gets handlers that only note the command number in the sent list, so a test can see
// which commands a text has triggered without a drawing window.
class TextFields : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        frame = makeFrame();
        // Stand-ins for the drawing window's commands that the hidden
        // texts send.
        for (int id : {cmd::SystemValueDump, cmd::CreateContourNc, cmd::NcSystemExport})
            frame->Router().frame().add(id, [this, id] { sent.push_back(id); });
    }
    void TearDown() override
    {
        // Both are globals that decide where the fields store their values, so they must be reset
        // for the tests that follow.
        qelCADCommandFlg = mode::None;
        dm_type = 0;
        frame.reset();
        ShellTest::TearDown();
    }

    CBarEdit* field(int id) const { return frame->TextBarField(id); }
    // Enters the text through key events. That is the point of this helper: the hidden commands
    // run for typed text only, so SetTextBarText cannot replace it here.
    void type(const char* text)
    {
        field(CLineTextBar::TextField)->clear();
        QTest::keyClicks(field(CLineTextBar::TextField), QString::fromUtf8(text));
    }

    std::unique_ptr<CMainFrame> frame;
    std::vector<int> sent;
};

TEST_F(TextFields, HiddenCommandsRunOnlyWhenTyped)
{
    // A command must match from the first character and in the same case, so "Command=" and a
    // leading blank run nothing and stay as plain text. The dump is the one command here that
    // leaves its text in the field.
    const struct {
        const char* text;
        int command;  // 0: none
        bool cleared;
    } cases[] = {
        {"command=systemoffsetcl", cmd::CreateContourNc, true},
        {"command=systemclexport", cmd::NcSystemExport, true},
        {"command=systemviewvalue", cmd::SystemValueDump, false},
        {"Command=systemclexport", 0, false},
        {" command=systemclexport", 0, false},
    };
    for (const auto& c : cases) {
        // Put there by the program (a text taken from a drawing): stored,
        // never run.
        sent.clear();
        frame->SetTextBarText(c.text);
        EXPECT_TRUE(sent.empty()) << c.text;
        EXPECT_EQ(frame->Settings().TextStyle.CurrentText, c.text);
        EXPECT_EQ(field(CLineTextBar::TextField)->Text(), c.text);

        // Created after the text was set by the program, so it records only the boxes that the
        // typing brings up.
        platform::RecordingResponder boxes;
        type(c.text);
        // Each key changes the text, but the command must be sent once, when the text is complete.
        EXPECT_EQ(sent, c.command ? std::vector<int>{c.command} : std::vector<int>{}) << c.text;
        EXPECT_EQ(field(CLineTextBar::TextField)->Text(), c.cleared ? "" : c.text) << c.text;
        EXPECT_EQ(frame->Settings().TextStyle.CurrentText, c.cleared ? "" : c.text);
        if (c.command == cmd::SystemValueDump)
            EXPECT_EQ(boxes.texts(), std::vector<std::string>{"View Class SystemValue  log file out  OK"});
        else
            EXPECT_TRUE(boxes.shown().empty());
    }
}

TEST_F(TextFields, SystemValueDumpWithoutADrawingReportsNothing)
{
    // The new frame does not have the handlers that SetUp added to the first one, so the dump
    // command finds nobody to carry it out. The success message must not appear then.
    frame.reset();
    frame = makeFrame();  // nothing handles the dump
    platform::RecordingResponder boxes;
    type("command=systemviewvalue");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(field(CLineTextBar::TextField)->Text(), "command=systemviewvalue");
}

TEST_F(TextFields, AFailedSystemValueDumpIsNotReportedAsWritten)
{
    // Makes the dump fail as it would with a folder that cannot be written.
    frame->Router().frame().add(cmd::SystemValueDump, [] {
        throw platform::FileError(platform::FileError::Kind::NoAccess, "/nowhere/qelcadsystemviewvalue.log");
    });
    platform::RecordingResponder boxes;
    type("command=systemviewvalue");
    // Just one box, and it names the file: the error takes the place of the success message and
    // does not come on top of it.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("/nowhere/qelcadsystemviewvalue.log"), std::string::npos);
}

TEST_F(TextFields, CommandHelpIsDrawnAndTheFieldEmptied)
{
    // As with the other commands, a text set by the program brings up no help.
    frame->SetTextBarText("command=systemhelp");
    EXPECT_TRUE(frame->CommandHelpLines().empty());

    type("command=systemhelp");
    EXPECT_EQ(field(CLineTextBar::TextField)->Text(), "");
    const std::vector<std::string> lines = frame->CommandHelpLines();
    // The heading and one line for each of the three commands.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "SYSTEM COMAND HELP LIST");
    EXPECT_EQ(lines[1], "command=systemclexport    輪郭ＮＣデータパラメータ　エクスポート");
    EXPECT_EQ(lines[3], "command=systemviewvalue   作図パラメータ　エクスポート");

    // Working in the drawing area again removes it.
    QTest::mouseClick(frame->MdiArea()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(frame->CommandHelpLines().empty());
}

TEST_F(TextFields, TextModeRewritesTheAngleAsAWholeNumber)
{
    auto& text = frame->Settings().TextStyle;
    qelCADCommandFlg = mode::Text;
    // A fraction is needed to show the order of steps. The first key writes the stored 12.5 into
    // the angle field and only then cuts the setting to 12, so the field shows "12.500" while the
    // setting is already 12.0. The next key brings the field up to date with "12.000".
    text.TextAngle = 12.5;
    text.wdsie = 7;
    text.TextLayer = 42;
    type("A");
    EXPECT_EQ(field(CLineTextBar::AngleField)->Text(), "12.500");
    EXPECT_EQ(text.TextAngle, 12.0);
    EXPECT_EQ(field(CLineTextBar::SizeField)->Text(), "7");
    EXPECT_EQ(field(CLineTextBar::LayerField)->Text(), "42");
    // Characters beyond ASCII arrive as key events with their text.
    for (const QChar ch : QString::fromUtf8("部品")) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field(CLineTextBar::TextField), &key);
    }
    EXPECT_EQ(text.CurrentText, "A部品");
    EXPECT_EQ(field(CLineTextBar::AngleField)->Text(), "12.000");

    // In text mode these fields write to the text style; in dimension mode, tested below, the same
    // fields write to the dimension style.
    field(CLineTextBar::SizeField)->Write("9");
    field(CLineTextBar::LayerField)->Write("120");
    EXPECT_EQ(text.wdsie, 9);
    EXPECT_EQ(text.TextLayer, 120);
}

TEST_F(TextFields, DimensionModeUsesTheDimensionStyle)
{
    auto& dim = frame->Settings().DimensionStyle;
    auto& text = frame->Settings().TextStyle;
    qelCADCommandFlg = mode::Dimension;
    dim.arrow5 = 11;
    dim.DimensionLayer = 9;
    dim.DimensionTextAngle = 30.25;
    text.TextAngle = 0.0;
    // A text set by the program refreshes the other fields too. Unlike text mode, dimension mode
    // keeps the fraction of its angle, and it leaves the text style's angle alone while dm_type is
    // 0.
    frame->SetTextBarText("Dim");
    EXPECT_EQ(field(CLineTextBar::SizeField)->Text(), "11");
    EXPECT_EQ(field(CLineTextBar::LayerField)->Text(), "9");
    EXPECT_EQ(field(CLineTextBar::AngleField)->Text(), "30.250");
    EXPECT_EQ(dim.DimensionTextAngle, 30.25);
    EXPECT_EQ(text.TextAngle, 0.0);

    // The relative-coordinate dimension also takes the text angle, whole.
    dm_type = 93;
    field(CLineTextBar::AngleField)->Write("45.75");
    // One entry is stored twice: the dimension keeps 45.75, and the text angle gets 45, cut off
    // and not rounded to 46.
    EXPECT_EQ(dim.DimensionTextAngle, 45.75);
    EXPECT_EQ(text.TextAngle, 45.0);

    field(CLineTextBar::SizeField)->Write("14");
    EXPECT_EQ(dim.arrow5, 14);
    // Still the start value, since the size went to the dimension style.
    EXPECT_EQ(text.wdsie, 5);

    // Other codes store the text only.
    qelCADCommandFlg = mode::Line;
    // With the Line code the size has no place to go, so arrow5 must keep its 14.
    field(CLineTextBar::SizeField)->Write("20");
    frame->SetTextBarText("plain");
    EXPECT_EQ(dim.arrow5, 14);
    EXPECT_EQ(text.CurrentText, "plain");
}

TEST_F(TextFields, ToleranceTextInInlineForm)
{
    auto& dim = frame->Settings().DimensionStyle;
    // With both tolerance fields empty nothing is built and the earlier text stays, so callers can
    // still read the last one.
    dim.ToleranceText = "previous";
    frame->BuildToleranceText(mode::Dimension);
    EXPECT_EQ(frame->GetToleranceText(), "previous");

    QTest::keyClicks(field(CLineTextBar::LowerTolerance), QStringLiteral("0.1"));
    EXPECT_EQ(dim.lowerTolerance, "0.1");
    // The height in the text is half the size: 11 / 2 gives "5.500". The empty upper tolerance
    // leaves only the blank before "^", and the lower one follows after two blanks.
    dim.arrow5 = 11;
    frame->BuildToleranceText(mode::Dimension);
    EXPECT_EQ(frame->GetToleranceText(), "{\\H5.500;\\S ^  0.1;}");

    QTest::keyClicks(field(CLineTextBar::UpperTolerance), QStringLiteral("+0.2"));
    // The code passed in chooses the size: mode::Text takes the text style's 5, which gives
    // "2.500", where the dimension style's 11 would give "5.500" again. The fraction must survive
    // the halving of an odd size.
    frame->Settings().TextStyle.wdsie = 5;
    frame->BuildToleranceText(mode::Text);
    EXPECT_EQ(frame->GetToleranceText(), "{\\H2.500;\\S +0.2^  0.1;}");
}

TEST_F(TextFields, ShowAndHideTheTextBar)
{
    frame->ShowTextBar(0);
    EXPECT_TRUE(frame->TextBarHolder()->isHidden());
    frame->ShowTextBar(1);
    EXPECT_FALSE(frame->TextBarHolder()->isHidden());
    // The toggle works from the current state, so after ShowTextBar(1) it hides the bar.
    frame->SendCommand(cmd::ToggleTextBar);
    EXPECT_TRUE(frame->TextBarHolder()->isHidden());
}

} // namespace
