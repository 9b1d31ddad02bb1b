// The grid settings dialog, which writes every typed value into the grid
// settings at once, and the modeless dimension-assist dialog with its six
// switches, opened by the frame's command.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/CommandIds.h"
#include "frame/ArrowAsist.h"
#include "frame/GridDialog.h"
#include "test_shell_fixture.h"

namespace {

class GridDialog : public ::testing::Test {
protected:
    void open()
    {
        dialog = std::make_unique<CGRID>(grid);
        dialog->show();
    }
    QLineEdit* edit(int id) const { return dialog->findChild<QLineEdit*>(QString::number(id)); }
    std::string text(int id) const { return edit(id)->text().toStdString(); }
    std::string label(int id) const
    {
        return dialog->findChild<QLabel*>(QString::number(id))->text().toStdString();
    }
    QRadioButton* radio(int id) const { return dialog->findChild<QRadioButton*>(QString::number(id)); }
    // Types a whole new text into the edit as the user does.
    void type(int id, const char* t)
    {
        edit(id)->selectAll();
        QTest::keyClicks(edit(id), QString::fromUtf8(t));
    }

    SdGridSettings grid;
    std::unique_ptr<CGRID> dialog;
};

TEST_F(GridDialog, ShowsTheLineGridWithItsLabels)
{
    open();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "DRID");
    EXPECT_TRUE(radio(1112)->isChecked());
    EXPECT_EQ(text(1116), "15");
    EXPECT_EQ(text(1117), "15");
    EXPECT_EQ(text(1118), "0");
    EXPECT_EQ(label(1217), "PitchX");
    EXPECT_EQ(label(1218), "PitchY");
    EXPECT_EQ(label(1219), "Angle");
    EXPECT_FALSE(dialog->findChild<QCheckBox*>("1114")->isChecked());
}

TEST_F(GridDialog, PitchXCarriesPitchYUntilPitchYIsTyped)
{
    open();
    type(1116, "20");
    EXPECT_DOUBLE_EQ(grid.pitchX, 20.0);
    EXPECT_DOUBLE_EQ(grid.pitchY, 20.0);
    EXPECT_EQ(text(1117), "20");
    type(1117, "5");
    EXPECT_DOUBLE_EQ(grid.pitchX, 20.0);
    EXPECT_DOUBLE_EQ(grid.pitchY, 5.0);
}

TEST_F(GridDialog, UnsetPitchYShowsPitchX)
{
    grid.pitchX = 12.5;
    grid.pitchY = 0.0;
    open();
    EXPECT_EQ(text(1117), "12.5");
    // Only the shown value; nothing was typed.
    EXPECT_DOUBLE_EQ(grid.pitchY, 0.0);
}

TEST_F(GridDialog, ArcGridShowsThirtyForAnUnsetAngularPitch)
{
    grid.arcPitch = 8.0;
    grid.startAngle = 45.0;
    open();
    radio(1113)->click();
    EXPECT_EQ(grid.kind, 1);
    EXPECT_EQ(label(1217), "Arc Pitch ");
    EXPECT_EQ(label(1218), "Pitch Angle");
    EXPECT_EQ(label(1219), "Start Angle");
    EXPECT_EQ(text(1116), "8");
    EXPECT_EQ(text(1117), "30");
    EXPECT_EQ(text(1118), "45");
    EXPECT_DOUBLE_EQ(grid.angle, 0.0);

    // Each edit of the arc grid has its own field.
    type(1116, "4");
    type(1117, "22.5");
    type(1118, "10");
    EXPECT_DOUBLE_EQ(grid.arcPitch, 4.0);
    EXPECT_DOUBLE_EQ(grid.angle, 22.5);
    EXPECT_DOUBLE_EQ(grid.startAngle, 10.0);
    EXPECT_DOUBLE_EQ(grid.pitchX, 15.0);
    radio(1112)->click();
    EXPECT_EQ(grid.kind, 0);
    EXPECT_EQ(label(1217), "PitchX");
}

TEST_F(GridDialog, LineGridAngleIsTheArcGridsAngularPitch)
{
    open();
    type(1118, "12");
    EXPECT_DOUBLE_EQ(grid.angle, 12.0);
    radio(1113)->click();
    EXPECT_EQ(text(1117), "12");
}

TEST_F(GridDialog, ANumberBeingTypedIsStoredAsReadAndLeftAsTyped)
{
    open();
    edit(1118)->clear();
    EXPECT_EQ(text(1118), "");
    EXPECT_DOUBLE_EQ(grid.angle, 0.0);
    QTest::keyClicks(edit(1118), "2.");
    EXPECT_EQ(text(1118), "2.");
    EXPECT_DOUBLE_EQ(grid.angle, 2.0);
    QTest::keyClicks(edit(1118), "5");
    EXPECT_DOUBLE_EQ(grid.angle, 2.5);
    edit(1116)->clear();
    EXPECT_DOUBLE_EQ(grid.pitchX, 0.0);
    EXPECT_EQ(text(1116), "");
}

// A text that reads beyond a double as it is typed ("1e999", "-1e999")
// or that is no number leaves the pitch or angle it feeds at the last
// number read: no grid point lies at infinity.
TEST_F(GridDialog, ATextBeyondADoubleLeavesTheLastNumberRead)
{
    const struct {
        int field;
        const char* text;
        double SdGridSettings::*value;
        double read;  // the last number the typing read
    } cases[] = {
        {1116, "1e999", &SdGridSettings::pitchX, 1e99},
        {1117, "-1e999", &SdGridSettings::pitchY, -1e99},
        {1118, "1e999", &SdGridSettings::angle, 1e99},
        {1116, "inf", &SdGridSettings::pitchX, 20.0},
        {1116, "25", &SdGridSettings::pitchX, 25.0},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        type(c.field, "20");
        type(c.field, c.text);
        EXPECT_EQ(grid.*c.value, c.read);
        // The angle is shown again as taken; the pitches keep the text.
        if (c.field != 1118) {
            EXPECT_EQ(text(c.field), c.text);
        }
    }
}

TEST_F(GridDialog, GridUsedFollowsTheBoxAndOkCloses)
{
    open();
    auto* used = dialog->findChild<QCheckBox*>("1114");
    used->click();
    EXPECT_EQ(grid.used, 1);
    used->click();
    EXPECT_EQ(grid.used, 0);
    used->click();
    dialog->findChild<QPushButton*>("1")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(grid.used, 1);
}

// ---- dimension assist

class DimensionAssist : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        frame = makeFrame();
    }
    void TearDown() override
    {
        frame.reset();
        ShellTest::TearDown();
    }

    std::uint16_t flags() { return frame->Settings().DimensionStyle.assistFlags; }
    CArrowAsist* open()
    {
        EXPECT_TRUE(frame->Router().send(cmd::DimensionAssist));
        return m_pArrowAsist;
    }
    static std::vector<bool> boxes(CArrowAsist* d)
    {
        std::vector<bool> on;
        for (int id = 1091; id <= 1096; ++id)
            on.push_back(d->Box(id)->isChecked());
        return on;
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(DimensionAssist, OpensClearAndEachBoxSetsItsBit)
{
    frame->Settings().DimensionStyle.assistFlags = 0b111;
    CArrowAsist* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle().toStdString(), "寸法補助");
    EXPECT_EQ(flags(), 0);
    EXPECT_EQ(boxes(d), std::vector<bool>(6, false));
    EXPECT_EQ(d->Box(1095)->text().toStdString(), "矢印を無効にする");

    const struct {
        int box;
        std::uint16_t after;
    } clicks[] = {{1095, 0b10000}, {1094, 0b11000}, {1091, 0b11001}, {1096, 0b111001}, {1095, 0b101001}};
    for (const auto& c : clicks) {
        d->Box(c.box)->click();
        EXPECT_EQ(flags(), c.after) << c.box;
    }
}

TEST_F(DimensionAssist, CloseHidesAndKeepsTheFlagsAndAHiddenDialogIsReplaced)
{
    CArrowAsist* d = open();
    d->Box(1092)->click();
    EXPECT_EQ(open(), d);  // visible: the command leaves it alone
    EXPECT_EQ(flags(), 0b10);

    d->findChild<QPushButton*>("1006")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(m_pArrowAsist, d);
    EXPECT_EQ(flags(), 0b10);

    // Shown again the dialog is a fresh one with every switch off.
    CArrowAsist* fresh = open();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(flags(), 0);
    EXPECT_EQ(boxes(fresh), std::vector<bool>(6, false));
    EXPECT_EQ(frame->findChildren<CArrowAsist*>().size(), 1);

    // Esc hides it as well.
    fresh->Box(1093)->click();
    QTest::keyClick(fresh, Qt::Key_Escape);
    EXPECT_FALSE(fresh->isVisible());
    EXPECT_EQ(flags(), 0b100);
}

TEST_F(DimensionAssist, GoesWithTheMainWindowAndClearsTheFlags)
{
    open()->Box(1091)->click();
    EXPECT_EQ(flags(), 1);
    SystemData& settings = frame->Settings();
    frame.reset();
    EXPECT_EQ(m_pArrowAsist, nullptr);
    EXPECT_EQ(settings.DimensionStyle.assistFlags, 0);
}

} // namespace
