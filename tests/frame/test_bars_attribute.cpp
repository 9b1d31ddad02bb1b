// The attribute bar: style, width, layer and height of new figures, the
// presets of "PartAtt.ini", and the "作図" toggle that shows the bar.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QApplication>

#include "core/CommandIds.h"
#include "frame/AttributeBar.h"
#include "frame/InputBar.h"
#include "platform/cp932.h"
#include "platform/messagebox.h"
#include "test_shell_fixture.h"

namespace {

// Each test gets its own main frame. The bar pointer is borrowed from that frame and is valid only
// until TearDown releases it; the frame goes first, while the shell set up by the base class still
// exists.
class AttributeBar : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        frame = makeFrame();
        bar = frame->AttributeBar();
    }
    void TearDown() override
    {
        frame.reset();
        ShellTest::TearDown();
    }

    // Returns a reference into the frame's settings, so a test sees each change at once and can
    // also set values behind the bar's back.
    SdCurrentAttributes& attr() { return frame->Settings().CurrentAttributes; }
    QComboBox* presets() const { return bar->Box(CLineAttriBar::PresetBox); }
    std::vector<std::string> presetItems() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < presets()->count(); ++i)
            items.push_back(presets()->itemText(i).toStdString());
        return items;
    }

    std::unique_ptr<CMainFrame> frame;
    CLineAttriBar* bar = nullptr;
};

TEST_F(AttributeBar, StartTextsOfTheBar)
{
    EXPECT_EQ(bar->LayerEdit()->Text(), "3");
    EXPECT_EQ(bar->HeightEdit()->Text(), "0");
    // The three boxes start with texts that are not taken from their lists: "USER" is none of the
    // four preset items below.
    EXPECT_EQ(presets()->currentText().toStdString(), "USER");
    EXPECT_EQ(bar->Box(CLineAttriBar::WidthBox)->currentText().toStdString(), "LineWidth");
    EXPECT_EQ(bar->Box(CLineAttriBar::StyleBox)->currentText().toStdString(), "LineStyle");
    EXPECT_EQ(presetItems(), (std::vector<std::string>{"ユーザー設定", "部品の名前", "その他", "属性設定名の登録"}));
    EXPECT_EQ(bar->Box(CLineAttriBar::StyleBox)->itemText(1).toStdString(), "破線 ─　─　─　");
    EXPECT_EQ(bar->Box(CLineAttriBar::WidthBox)->itemText(3).toStdString(), "太線2　━━━");
}

TEST_F(AttributeBar, StyleWidthLayerAndHeightFields)
{
    // The style is stored as the item index itself, the width as the index plus one: item 4 gives
    // style 4, item 2 gives width 3. An index of -1 leaves the stored value alone.
    bar->OnStyleSelChange(4);
    EXPECT_EQ(attr().grLstyle, 4);
    bar->OnWidthSelChange(2);  // the third item
    EXPECT_EQ(attr().grLwidth, 3);
    bar->OnStyleSelChange(-1);  // nothing chosen
    EXPECT_EQ(attr().grLstyle, 4);

    bar->LayerEdit()->Write("12");
    EXPECT_EQ(attr().grLlayer, 12);
    // Only the low 16 bits are kept: 70000 - 65536 = 4464.
    bar->LayerEdit()->Write("70000");  // 16 bits
    EXPECT_EQ(attr().grLlayer, 70000 & 0xFFFF);
    bar->LayerEdit()->Write("x");
    EXPECT_EQ(attr().grLlayer, 0);
    bar->HeightEdit()->Write("-2.75");
    EXPECT_EQ(attr().ZHeight, -2.75);
}

TEST_F(AttributeBar, DrawBarsToggleTogetherAndEachShowSetsLayerThree)
{
    // Values unlike the ones set on showing, so that hiding can be seen to leave the layer alone
    // and showing to put layer 3 and height 0 in place.
    attr().grLlayer = 8;
    attr().ZHeight = 4.0;
    frame->SendCommand(cmd::ToggleDrawBars);
    EXPECT_TRUE(frame->DrawToolBar()->isHidden());
    EXPECT_TRUE(frame->AttributeBarHolder()->isHidden());
    EXPECT_EQ(attr().grLlayer, 8);

    frame->SendCommand(cmd::ToggleDrawBars);
    EXPECT_FALSE(frame->DrawToolBar()->isHidden());
    EXPECT_FALSE(frame->AttributeBarHolder()->isHidden());
    EXPECT_EQ(attr().grLlayer, 3);
    EXPECT_EQ(attr().ZHeight, 0.0);
    EXPECT_EQ(frame->InputField(CInputBar::LabelA)->Text(), "角度");
}

TEST_F(AttributeBar, PresetLinesSetWhatTheyName)
{
    // The name takes 8 bytes in code page 932 and the letters 300 more, so " LAYR 9" starts at
    // byte 308. The list keeps 240 bytes of a line, and the keyword is lost.
    const std::string longName = "長い名前" + std::string(300, 'x');
    writeFile(work() + "partatt.ini",
              {"* 注釈 COLR 255 STYL 1", "赤い破線 COLR          255 STYL    1", "COLR 65280 LAYR 4",
               "ab LAYR", "全部 COLR 16711680 STYL 2 LAYR 17 WDTH 2", longName + " LAYR 9",
               "short"});
    // Focus on the box reads the file again and replaces the built-in items. Seven lines were
    // written and the one starting with "*" is left out, which gives six.
    bar->OnPresetSetFocus();
    const std::vector<std::string> items = presetItems();
    ASSERT_EQ(items.size(), 6u);  // the comment is never offered
    EXPECT_EQ(items[0], "赤い破線 COLR          255 STYL    1");
    EXPECT_EQ(platform::cp932::byteLength(items[4]), 240u);
    EXPECT_EQ(presets()->currentText().toStdString(), "menu select");

    // The rows build on each other, so their order matters: a preset changes only what it names,
    // and the rest stays from the row before. Row 0 sets colour 255 and style 1 and leaves layer 3
    // and width 0; row 1 then changes the layer to 4 and nothing else.
    const struct {
        int item;
        COLORREF colour;
        int style;
        int layer;
        int width;
    } cases[] = {
        {0, 255, 1, 3, 0},        // colour and style only
        {1, 255, 1, 4, 0},        // "COLR" at the start of the line does not count
        {2, 255, 1, 4, 0},        // 8 characters or fewer
        {3, 16711680, 2, 17, 2},
        {4, 16711680, 2, 17, 2},  // the keyword lies beyond the cut
        {5, 16711680, 2, 17, 2},
    };
    for (const auto& c : cases) {
        bar->OnPresetSelChange(c.item);
        EXPECT_EQ(attr().grLcolr, c.colour) << c.item;
        EXPECT_EQ(attr().grLstyle, c.style) << c.item;
        EXPECT_EQ(attr().grLlayer, c.layer) << c.item;
        EXPECT_EQ(attr().grLwidth, c.width) << c.item;
        // The layer field must follow the stored layer, also for presets that leave it unchanged.
        EXPECT_EQ(bar->LayerEdit()->Text(), std::to_string(c.layer)) << c.item;
    }
}

TEST_F(AttributeBar, MissingPresetFileKeepsTheList)
{
    platform::RecordingResponder boxes;
    bar->OnPresetSetFocus();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "クラスメニューファイルが存在しません(PartAtt.ini)");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MbIcon::Error);
    // The four built-in items stay in place, although the shown text has already changed to "menu
    // select".
    EXPECT_EQ(presetItems().size(), 4u);
    EXPECT_EQ(presets()->currentText().toStdString(), "menu select");

    // Focus that returns from a closed box does not ask again.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // The message box takes the focus away and hands it back when it closes. If that return
    // counted as a new request, closing the box would open the next one without end.
    QApplication::sendEvent(presets(), &back);
    EXPECT_EQ(boxes.shown().size(), 1u);
    QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
    // A click is a request by the user, so the file is looked for again and the message comes a
    // second time.
    QApplication::sendEvent(presets(), &click);
    EXPECT_EQ(boxes.shown().size(), 2u);
}

} // namespace
