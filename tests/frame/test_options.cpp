// The options sheet over a settings store: what each page writes back on
// OK, what Cancel and unshown pages leave alone, refused entries, the
// colour and font choices, and the save after the sheet closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/DxfPropChooser.h"
#include "core/SystemData.h"
#include "frame/DxfPropSheet.h"
#include "platform/messagebox.h"
#include "platform/profile.h"

namespace {

// Drives a CDxfPropSheet through its own controls, looked up by page index and by a number used as
// the object name, and compares the SystemData behind it before and after OnOK, OnCancel or
// OnApplyNow. OptionsSheet tests share a store, a message recorder and a ChoiceScript; the
// script's queues have to be filled before a swatch or font field gets focus, because the focus
// event itself asks for the answer. Tests that need other starting settings build a second sheet,
// or alter the store before a page is first shown. OptionsCommand runs the modal command instead,
// with the profile moved to a temporary folder, and reloads the settings to see what was saved.
enum PageIndex { Sel, Tolr, Col, Arrow, Def, ComvNc, Comv, Optmz, BitsA, BitsB };

// Answers the colour and font dialogs from queues (cancel once empty) and
// records what each was opened on.
class ChoiceScript {
public:
    // Installs responders that capture this, so the object has to stay in place while they are in
    // force. The responders returned by the set calls are kept for the destructor to put back.
    ChoiceScript()
    {
        m_colour = dxfprop::setColourResponder([this](COLORREF initial) -> std::optional<COLORREF> {
            colourOpenedOn.push_back(initial);
            if (colours.empty())
                return std::nullopt;
            // Copied out before pop_front, which destroys the queued element. A queued nullopt
            // plays a cancelled dialog in the middle of a sequence, whereas an empty queue cancels
            // whatever comes after it.
            const std::optional<COLORREF> c = colours.front();
            colours.pop_front();
            return c;
        });
        m_font = dxfprop::setFontResponder(
            [this](const dxfprop::FontChoice& initial) -> std::optional<dxfprop::FontChoice> {
                fontOpenedOn.push_back(initial);
                if (fonts.empty())
                    return std::nullopt;
                const std::optional<dxfprop::FontChoice> f = fonts.front();
                fonts.pop_front();
                return f;
            });
    }
    // Puts the earlier responders back, so that no later dialog calls into a destroyed script.
    ~ChoiceScript()
    {
        dxfprop::setColourResponder(m_colour);
        dxfprop::setFontResponder(m_font);
    }

    std::deque<std::optional<COLORREF>> colours;
    std::deque<std::optional<dxfprop::FontChoice>> fonts;
    std::vector<COLORREF> colourOpenedOn;
    std::vector<dxfprop::FontChoice> fontOpenedOn;

private:
    dxfprop::ColourResponder m_colour;
    dxfprop::FontResponder m_font;
};

// The focus the user gives a field by clicking it.
void userFocus(QWidget* w)
{
    // The event goes straight to the widget and is handled before sendEvent returns. The
    // application's focus does not move, so the same field can be "clicked" twice in a row and the
    // window need not be active.
    QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(w, &event);
}

// Every setting the pages edit, as one comparable text.
std::string edited(const SystemData& s)
{
    // Used to show that a cancelled or refused sheet wrote nothing. A setting left out of this
    // text could change without those tests noticing, so a newly edited setting belongs here too.
    std::ostringstream o;
    const SdSelectFilter& f = s.SelectFilter;
    o << f.Line << f.Arc << f.Circle << f.PolyLine << f.SpLine << f.Arrow << f.Text << f.Kind124
      << f.Layer << f.Color << f.LineStyle << f.Width << f.SelectAgain << ' ';
    o << s.Tolerances.leg1 << ' ' << s.Tolerances.leg2 << ' ' << s.Tolerances.leg3 << ' ';
    // Colour cells count from 1 to 15; index 0 is not compared.
    for (int k = 1; k <= 15; ++k)
        o << s.ColourTable.ctb[static_cast<std::size_t>(k)] << ',';
    o << s.ColourTable.exportColourMode << ' ';
    const SdDimensionStyle& d = s.DimensionStyle;
    // The commas keep neighbouring numbers apart: without them 1 and 12 would read the same as 11
    // and 2.
    o << d.arrow1 << ',' << d.arrow2 << ',' << d.arrow3 << ',' << d.arrow4 << ',' << d.arrow5 << ','
      << d.arrow7 << ',' << d.arrow8 << ',' << d.txcol << ' ';
    o << s.TextStyle.TextColour << ',' << s.TextStyle.wdsie << ',' << s.TextStyle.TextFontFace << ','
      << s.DisplayColours.bkcol << ',' << s.DisplayColours.selcol << ' ';
    const SdNcImportOptions& nc = s.NcImportOptions;
    o << nc.plane << ',' << nc.lyr << ',' << nc.lyfg << ',' << nc.nccol << ' ';
    const SdDxfImportFilter& x = s.DxfImportFilter;
    o << x.Line << x.Arc << x.Circle << x.PolyLine << x.SpLine << x.Dimension << x.Text << x.Point
      << x.Ninth << ',' << x.mask << ' ';
    o << s.OptionWords[6] << ',' << s.OptionWords[11] << ',' << s.OptionWords[12] << ','
      << s.OptionWords[13] << ',' << s.NcSystemData.fuzzyJoinMax;
    return o.str();
}

class OptionsSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sheet is built on a store with default values, and some pages take their copies at
        // this moment. A test that changes the store afterwards has to know whether its page reads
        // on building or on showing.
        sheet = std::make_unique<CDxfPropSheet>(" オプション", store);
        sheet->show();
    }

    template <class W>
    W* control(int page, int id)
    {
        // A missing control is recorded as a failure with its page and id. EXPECT is used because
        // the fatal ASSERT macros cannot stand in a function that returns a value.
        W* w = sheet->Page(page)->findChild<W*>(QString::number(id));
        EXPECT_NE(w, nullptr) << "page " << page << " control " << id;
        return w;
    }
    QLineEdit* edit(int page, int id) { return control<QLineEdit>(page, id); }
    QCheckBox* box(int page, int id) { return control<QCheckBox>(page, id); }
    // A refused page change is a failure here, so entries made on the page being left must be
    // valid. Tests that expect a refusal call SetActivePage themselves.
    void go(int page) { ASSERT_TRUE(sheet->SetActivePage(page)); }

    // Members are destroyed in reverse order, so the sheet goes first, while the store it refers
    // to and both responders still exist.
    SystemData store;
    platform::RecordingResponder messages;
    ChoiceScript choices;
    std::unique_ptr<CDxfPropSheet> sheet;
};

TEST_F(OptionsSheet, HasTheTenPagesInTabOrderWithThePartCaptions)
{
    EXPECT_EQ(sheet->windowTitle().toStdString(), " オプション");
    // The captions stand in the order of PageIndex, which the other tests use to pick a page.
    const char* const captions[] = {"参照", "許容誤差", "色", "寸法線", "文字", "NC変換",
                                    "変換要素", "最適化", "システム詳細", "クラス詳細"};
    ASSERT_EQ(sheet->Tabs()->count(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(sheet->Tabs()->tabText(i).toStdString(), captions[i]);
    EXPECT_EQ(sheet->ActiveIndex(), 0);
    // Showing the sheet counts as showing its first page, so the selection page takes part in
    // every OK without a go call.
    EXPECT_TRUE(sheet->Page(Sel)->WasShown());
    EXPECT_FALSE(sheet->Page(Tolr)->WasShown());
}

TEST_F(OptionsSheet, AllTenTabsShowAtOnce)
{
    // Tab rectangles are only meaningful once the window has been laid out and exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    const QTabBar* tabs = sheet->Tabs()->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString();
    EXPECT_FALSE(sheet->Tabs()->usesScrollButtons());
}

TEST_F(OptionsSheet, CancelAfterChangingEveryPageLeavesTheStore)
{
    const std::string before = edited(store);
    // One colour for each of the four swatches visited below. The queue being empty at the end
    // proves that all four dialogs really opened and were answered.
    choices.colours = {0x111111, 0x222222, 0x333333, 0x444444};
    choices.fonts = {dxfprop::FontChoice{"IPAMincho", 120, 0x00FF00}};

    box(Sel, 1137)->setChecked(false);
    go(Tolr);
    // The typed values are valid ones, since a bad entry would stop the move to the next page.
    edit(Tolr, 1145)->setText("2.5");
    go(Col);
    userFocus(control<CDxfColourSwatch>(Col, 1161));
    box(Col, 1091)->click();
    go(Arrow);
    edit(Arrow, 1124)->setText("8");
    userFocus(control<CDxfColourSwatch>(Arrow, 1130));
    go(Def);
    userFocus(control<CDxfColourSwatch>(Def, 1135));
    userFocus(control<CDxfFocusField>(Def, 1140));
    go(ComvNc);
    control<QRadioButton>(ComvNc, 1128)->click();
    userFocus(control<CDxfColourSwatch>(ComvNc, 1131));
    go(Comv);
    control<QPushButton>(Comv, 1235)->click();
    go(Optmz);
    box(Optmz, 1093)->click();
    edit(Optmz, 1225)->setText("0.2");
    go(BitsA);
    box(BitsA, 1092)->click();
    go(BitsB);
    box(BitsB, 1093)->click();
    EXPECT_TRUE(choices.colours.empty());

    sheet->OnCancel();
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_EQ(edited(store), before);
}

TEST_F(OptionsSheet, ToleranceValuesWinOverTheSelectionPageCopies)
{
    // The selection page was shown when the sheet opened, so it writes on OK as well; the values
    // typed here must still be the ones left in the store.
    go(Tolr);
    edit(Tolr, 1145)->setText("2.5");
    // Blanks before or after a number are accepted, and so is exponent form: "5e-2 " gives 0.05.
    // The comparisons are exact, so the text must convert to the same double as the literal.
    edit(Tolr, 1146)->setText(" 0.02");
    edit(Tolr, 1147)->setText("5e-2 ");
    ASSERT_TRUE(sheet->OnOK());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(store.Tolerances.leg1, 2.5);
    EXPECT_EQ(store.Tolerances.leg2, 0.02);
    EXPECT_EQ(store.Tolerances.leg3, 0.05);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(OptionsSheet, OnlyShownPagesWriteTheirCopies)
{
    // The dimension page copied arrow1 = 5 when the sheet was built; the
    // store changes behind it.
    for (bool visit : {false, true}) {
        SCOPED_TRACE(visit);
        // A store and sheet of its own for each pass, so that the first pass cannot influence the
        // second.
        SystemData sd;
        CDxfPropSheet s(" オプション", sd);
        s.show();
        sd.DimensionStyle.arrow1 = 9;
        sd.TextStyle.wdsie = 7;
        if (visit) {
            ASSERT_TRUE(s.SetActivePage(Arrow));
        }
        ASSERT_TRUE(s.OnOK());
        // Once shown, the page writes its old copy, 5, over the 9 put in the store; unshown, it
        // leaves the 9 alone.
        EXPECT_EQ(sd.DimensionStyle.arrow1, visit ? 5 : 9);
        EXPECT_EQ(sd.TextStyle.wdsie, 7);  // its page was never shown
    }
}

TEST_F(OptionsSheet, BadEntriesAreRefusedOnLeavingThePage)
{
    struct Case {
        int page;
        int id;
        const char* text;
        const char* message;  // empty: accepted
    };
    // The rows pair each kind of field with its message. Whole-number fields refuse a fraction or
    // empty text, and 70000 and -1 fall outside 0 to 65535. "1O" ends in a letter, and 1e999 is
    // too large for a double. The last field includes both of its limits: 0.302 and 0.01 pass,
    // 0.303 and 0.009 do not.
    const Case cases[] = {
        {Arrow, 1124, "3.5", "整数を入力してください。"},
        {Arrow, 1128, "", "整数を入力してください。"},
        {Arrow, 1124, "70000", "0 から 65535 までの整数を入力してください。"},
        {Arrow, 1129, "-1", "0 から 65535 までの整数を入力してください。"},
        {Arrow, 1124, " 12 ", ""},
        {Arrow, 1126, "1O", "数値を入力してください。"},
        {Tolr, 1145, "abc", "数値を入力してください。"},
        {Tolr, 1146, "inf", "数値を入力してください。"},
        {Tolr, 1147, "1e999", "数値を入力してください。"},
        {Tolr, 1147, ".5", ""},
        {ComvNc, 1130, "x", "整数を入力してください。"},
        {Def, 1137, "10.5", "整数を入力してください。"},
        {Optmz, 1225, "0.303", "0.01 から 0.302 までの数値を入力してください。"},
        {Optmz, 1225, "0.009", "0.01 から 0.302 までの数値を入力してください。"},
        {Optmz, 1225, "0.302", ""},
        {Optmz, 1225, "0.01", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << "/" << c.id << " '" << c.text << "'");
        SystemData sd;
        CDxfPropSheet s(" オプション", sd);
        s.show();
        ASSERT_TRUE(s.SetActivePage(c.page));
        auto* e = s.Page(c.page)->findChild<QLineEdit*>(QString::number(c.id));
        ASSERT_NE(e, nullptr);
        e->setText(QString::fromUtf8(c.text));
        // The recorder is shared by all cases, so messages from the previous one are dropped
        // before the step under test.
        messages.clear();
        const bool refused = *c.message != '\0';
        // Trying to leave the page is what triggers the check; the selection page is merely
        // somewhere else to go.
        EXPECT_EQ(s.SetActivePage(Sel), !refused);
        if (refused) {
            EXPECT_EQ(s.ActiveIndex(), c.page);
            // The tab bar must agree with the sheet's own index, or the user would see one page
            // marked and another in front.
            EXPECT_EQ(s.Tabs()->currentIndex(), c.page);
            // Comparing the whole list also proves that a refusal gives exactly one message, not
            // one per check.
            EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
            // OK refuses as well, and nothing is written.
            const std::string before = edited(sd);
            EXPECT_FALSE(s.OnOK());
            EXPECT_NE(s.result(), QDialog::Accepted);
            EXPECT_EQ(edited(sd), before);
        } else {
            EXPECT_TRUE(messages.shown().empty());
        }
    }
}

TEST_F(OptionsSheet, MendedEntryIsWrittenOnOK)
{
    go(Arrow);
    edit(Arrow, 1124)->setText("3.5");
    // A refused OK leaves the sheet usable, so the same field can be corrected and OK tried again.
    EXPECT_FALSE(sheet->OnOK());
    edit(Arrow, 1124)->setText("4");
    // Unlike 1124, this field takes a fraction, so 12.5 passes where 3.5 was refused.
    edit(Arrow, 1126)->setText("12.5");
    ASSERT_TRUE(sheet->OnOK());
    EXPECT_EQ(store.DimensionStyle.arrow1, 4);
    EXPECT_EQ(store.DimensionStyle.arrow2, 12.5);
}

TEST_F(OptionsSheet, AllOnAndOffTouchOnlyThePickFilters)
{
    // The flags outside the pick filters get a mix of 0 and 1. A button that reached too far would
    // show in one of the two passes: switching on would change Layer, switching off would change
    // Color.
    store.SelectFilter = {};
    store.SelectFilter.Line = 0;
    store.SelectFilter.Text = 0;
    store.SelectFilter.Layer = 0;
    store.SelectFilter.Color = 1;
    store.SelectFilter.LineStyle = 0;
    store.SelectFilter.Width = 1;
    store.SelectFilter.SelectAgain = 1;
    store.SelectFilter.Kind124 = 0;
    // On comes first, so the off pass starts from the saved result with all seven filters at 1 and
    // really has something to clear.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        CDxfPropSheet s(" オプション", store);
        s.show();
        s.Page(Sel)->findChild<QPushButton*>(on ? "1144" : "1008")->click();
        // Setting boxes through the button must count as a change, just as ticking them by hand
        // would.
        EXPECT_TRUE(s.ApplyButton()->isEnabled());
        ASSERT_TRUE(s.OnOK());
        const SdSelectFilter& f = store.SelectFilter;
        for (int v : {f.Line, f.Arc, f.Circle, f.PolyLine, f.SpLine, f.Arrow, f.Text})
            EXPECT_EQ(v, on ? 1 : 0);
        EXPECT_EQ(f.Layer, 0);
        EXPECT_EQ(f.Color, 1);
        EXPECT_EQ(f.LineStyle, 0);
        EXPECT_EQ(f.Width, 1);
        EXPECT_EQ(f.SelectAgain, 1);
        EXPECT_EQ(f.Kind124, 0);
    }
}

TEST_F(OptionsSheet, DxfImportSwitchesGiveTheMask)
{
    // Ninth has no switch among the eight, so its odd value must come through both passes
    // unchanged.
    store.DxfImportFilter.Ninth = 7;
    // The on pass comes last and leaves all eight switches set, which the single-switch check
    // after the loop starts from.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Twenty bits set beforehand show that OK replaces the whole mask: all eight switches on
        // gives 0xFF, not 0xFFFFF.
        store.DxfImportFilter.mask = 0xFFFFF;
        CDxfPropSheet s(" オプション", store);
        s.show();
        ASSERT_TRUE(s.SetActivePage(Comv));
        s.Page(Comv)->findChild<QPushButton*>(on ? "1234" : "1235")->click();
        ASSERT_TRUE(s.OnOK());
        const SdDxfImportFilter& x = store.DxfImportFilter;
        for (int v : {x.Line, x.Arc, x.Circle, x.PolyLine, x.SpLine, x.Dimension, x.Text, x.Point})
            EXPECT_EQ(v, on ? 1 : 0);
        EXPECT_EQ(x.mask, on ? 0xFFu : 0u);
        EXPECT_EQ(x.Ninth, 7);
    }
    // One switch off: its bit goes.
    CDxfPropSheet s(" オプション", store);
    s.show();
    ASSERT_TRUE(s.SetActivePage(Comv));
    // This switch is Circle, whose bit is 0x04: 0xFF without 0x04 is 0xFB.
    s.Page(Comv)->findChild<QCheckBox*>("1127")->setChecked(false);
    ASSERT_TRUE(s.OnOK());
    EXPECT_EQ(store.DxfImportFilter.Circle, 0);
    EXPECT_EQ(store.DxfImportFilter.mask, 0xFBu);
}

TEST_F(OptionsSheet, ColourPageWritesCellsAndExportStyle)
{
    // Set before the sheet is built. Mode 0 appears as a ticked box, and clearing the box writes
    // 16.
    store.ColourTable.exportColourMode = 0;
    CDxfPropSheet s(" オプション", store);
    s.show();
    ASSERT_TRUE(s.SetActivePage(Col));
    auto* trueColours = s.Page(Col)->findChild<QCheckBox*>("1091");
    EXPECT_TRUE(trueColours->isChecked());
    trueColours->setChecked(false);
    // Answered in the order of the clicks below, the middle one being a cancel.
    choices.colours = {0x123456, std::nullopt, 0x654321};
    // For cells 2 and 15 the control id is 1145 plus the cell number, but cell 1 is 1161, so the
    // ids do not follow the cells throughout.
    userFocus(s.Page(Col)->findChild<CDxfColourSwatch*>("1147"));  // cell 2
    userFocus(s.Page(Col)->findChild<CDxfColourSwatch*>("1160"));  // cell 15, cancelled
    userFocus(s.Page(Col)->findChild<CDxfColourSwatch*>("1161"));  // cell 1
    // Each dialog opens on the colour last chosen on the page.
    ASSERT_EQ(choices.colourOpenedOn.size(), 3u);
    EXPECT_EQ(choices.colourOpenedOn[1], 0x123456u);
    // The cancelled dialog did not replace the remembered colour, so the third one still opens on
    // 0x123456.
    EXPECT_EQ(choices.colourOpenedOn[2], 0x123456u);
    const COLORREF cell15 = store.ColourTable.ctb[15];
    ASSERT_TRUE(s.OnOK());
    EXPECT_EQ(store.ColourTable.exportColourMode, 16);
    EXPECT_EQ(store.ColourTable.ctb[2], 0x123456u);
    EXPECT_EQ(store.ColourTable.ctb[1], 0x654321u);
    EXPECT_EQ(store.ColourTable.ctb[15], cell15);
}

TEST_F(OptionsSheet, DimensionAndTextColoursAndFont)
{
    // Changed after the sheet was built, yet the dialog below opens on it, so this colour is not
    // fixed at building time the way arrow1 is.
    store.DimensionStyle.txcol = 0x888888;
    choices.colours = {0x0000FF, 0x00FF00, 0xFF0000};
    go(Arrow);
    userFocus(control<CDxfColourSwatch>(Arrow, 1130));
    go(Def);
    userFocus(control<CDxfColourSwatch>(Def, 1135));  // background
    userFocus(control<CDxfColourSwatch>(Def, 1136));  // selection
    ASSERT_EQ(choices.colourOpenedOn.size(), 3u);
    EXPECT_EQ(choices.colourOpenedOn[0], 0x888888u);   // the dimension text colour
    EXPECT_EQ(choices.colourOpenedOn[1], store.DisplayColours.bkcol);
    // The selection swatch opens on the background colour just chosen, not on its own stored
    // colour; the memory belongs to the page, not to the swatch.
    EXPECT_EQ(choices.colourOpenedOn[2], 0x00FF00u);   // last chosen on the page

    // Font sizes travel in tenths of a point. The first dialog is cancelled and must leave the
    // fields as they were; the second gives 105.
    choices.fonts = {std::nullopt, dxfprop::FontChoice{"IPAMincho", 105, 0x00AA00}};
    userFocus(control<CDxfFocusField>(Def, 1140));     // cancelled
    EXPECT_EQ(edit(Def, 1137)->text().toStdString(), "5");
    userFocus(control<CDxfFocusField>(Def, 1140));
    ASSERT_EQ(choices.fontOpenedOn.size(), 2u);
    EXPECT_EQ(choices.fontOpenedOn[0].face, "ＭＳ 明朝");
    // The size field shows 5, which is 50 tenths.
    EXPECT_EQ(choices.fontOpenedOn[0].pointTenths, 50);
    // 105 tenths are 10.5 points; the field and the store hold whole points, so the half is
    // dropped.
    EXPECT_EQ(edit(Def, 1137)->text().toStdString(), "10");
    EXPECT_EQ(edit(Def, 1140)->text().toStdString(), "IPAMincho");

    ASSERT_TRUE(sheet->OnOK());
    EXPECT_EQ(store.DimensionStyle.txcol, 0x0000FFu);
    EXPECT_EQ(store.DisplayColours.bkcol, 0x00FF00u);
    EXPECT_EQ(store.DisplayColours.selcol, 0xFF0000u);
    EXPECT_EQ(store.TextStyle.wdsie, 10);  // 10.5 points
    EXPECT_EQ(store.TextStyle.TextFontFace, "IPAMincho");
    EXPECT_EQ(store.TextStyle.TextColour, 0x00AA00u);
}

TEST_F(OptionsSheet, NcImportPageKeepsThePlaneChosenBeforeLeaving)
{
    store.OptionWords[13] = 0x300;  // bits 9 and 10
    choices.colours = {0x0000FF};
    go(ComvNc);
    EXPECT_TRUE(control<QRadioButton>(ComvNc, 1126)->isChecked());
    // This button stands for plane 3, as the check after OK shows.
    control<QRadioButton>(ComvNc, 1128)->click();
    box(ComvNc, 1132)->setChecked(true);
    box(ComvNc, 1129)->setChecked(false);
    edit(ComvNc, 1130)->setText("12");
    userFocus(control<CDxfColourSwatch>(ComvNc, 1131));
    // The queue held one colour and the dialog opened once, on the default NC colour of a fresh
    // store.
    EXPECT_EQ(choices.colourOpenedOn, std::vector<COLORREF>{0x0080FF});
    // OK is pressed from another page on purpose: what was chosen on the NC page must survive
    // leaving it and still be written.
    go(Comv);
    ASSERT_TRUE(sheet->OnOK());
    EXPECT_EQ(store.NcImportOptions.plane, 3);
    EXPECT_EQ(store.NcImportOptions.lyr, 12);
    EXPECT_EQ(store.NcImportOptions.lyfg, 0u);
    EXPECT_EQ(store.NcImportOptions.nccol, 0x0000FFu);
    // 0x300 has nothing in its low eight bits, so keeping those and adding bit 1 leaves exactly 1.
    EXPECT_EQ(store.OptionWords[13], 1);  // bit 1 set, bits above 8 cleared
}

TEST_F(OptionsSheet, OptionBitPagesWriteEightBitsOfTheirWord)
{
    struct Case {
        int page;
        std::size_t word;
        std::uint16_t before;
        int click;  // control id, 0 for none
        std::uint16_t after;
    };
    // Showing the page and pressing OK is enough to clear the upper byte: 0x201 becomes 0x001
    // without a click. A click then flips one bit of the lower byte: 0x020 with 0x04 gives 0x024,
    // and 0xFF20 loses 0xFF00 and gains 0x40, giving 0x060.
    const Case cases[] = {
        {BitsA, 11, 0x201, 0, 0x001},     // bit 10 cleared
        {BitsA, 11, 0x001, 1091, 0x000},  // manual saving off
        {BitsA, 11, 0x000, 1186, 0x080},  // monochrome printing
        {BitsB, 12, 0x020, 1093, 0x024},
        {BitsB, 12, 0xFF20, 1185, 0x060},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " " << c.before << " " << c.click);
        SystemData sd;
        sd.OptionWords[c.word] = c.before;
        CDxfPropSheet s(" オプション", sd);
        s.show();
        ASSERT_TRUE(s.SetActivePage(c.page));
        // click() toggles, so the expected word depends on the starting one: 1091 turns bit 1 off
        // here because it was on.
        if (c.click)
            s.Page(c.page)->findChild<QCheckBox*>(QString::number(c.click))->click();
        ASSERT_TRUE(s.OnOK());
        EXPECT_EQ(sd.OptionWords[c.word], c.after);
    }
}

TEST_F(OptionsSheet, OptimisationPageWritesSevenBitsAndTheGap)
{
    // Written after the sheet was built but before this page is shown; the ticks below prove that
    // the page reads the word at that later moment.
    store.OptionWords[6] = 0x1C3;  // bits 1, 2, 7, 8 and 9
    go(Optmz);
    EXPECT_TRUE(box(Optmz, 1091)->isChecked());
    EXPECT_FALSE(box(Optmz, 1093)->isChecked());
    EXPECT_TRUE(box(Optmz, 1185)->isChecked());
    EXPECT_EQ(edit(Optmz, 1225)->text().toStdString(), "0.15");
    box(Optmz, 1091)->click();
    box(Optmz, 1095)->click();
    // Has to lie within 0.01 to 0.302, or OK would be refused.
    edit(Optmz, 1225)->setText("0.3");
    ASSERT_TRUE(sheet->OnOK());
    // The low byte of 0x1C3 is 0xC3; taking away 0x01 gives 0xC2, and adding 0x10 gives 0xD2. Bit
    // 8 has no switch on this page but belongs to the byte that is kept.
    EXPECT_EQ(store.OptionWords[6], 0xD2);  // bit 1 off, bit 5 on, bit 8 kept, bit 9 gone
    EXPECT_EQ(store.NcSystemData.fuzzyJoinMax, 0.3);
}

TEST_F(OptionsSheet, ApplyWritesAndTheSheetStaysOpen)
{
    go(Tolr);
    edit(Tolr, 1147)->setText("0.5");
    ASSERT_TRUE(sheet->OnApplyNow());
    EXPECT_EQ(store.Tolerances.leg3, 0.5);
    EXPECT_TRUE(sheet->isVisible());
    // With everything written there is nothing left to apply until the next edit.
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    // OK after Apply writes the same values again.
    store.Tolerances.leg3 = 0.0;
    ASSERT_TRUE(sheet->OnOK());
    EXPECT_EQ(store.Tolerances.leg3, 0.5);
}

// The options command: a modal sheet, then the save unless manual saving
// is set as the sheet left it, whichever button closed it.
class OptionsCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current folder has to be read before setFolder replaces it, as TearDown needs it to
        // restore the profile.
        m_previous = std::filesystem::path(platform::Profile::filePath()).parent_path().string();
        m_folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_folder->isValid());
        platform::Profile::setFolder(m_folder->path().toStdString());
    }
    // Runs before the fixture's members are destroyed, so the profile points elsewhere by the time
    // the temporary folder is deleted.
    void TearDown() override { platform::Profile::setFolder(m_previous); }

    // Runs the command; step acts on the open sheet and closes it.
    static bool runWith(SystemData& store, std::function<void(CDxfPropSheet&)> step)
    {
        // run blocks until the sheet is closed, so the step is queued beforehand and carried out
        // by the sheet's own event loop.
        QMetaObject::invokeMethod(
            qApp,
            [step] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* sheet = qobject_cast<CDxfPropSheet*>(w); sheet && sheet->isVisible()) {
                        step(*sheet);
                        // The step closes the sheet, so the search stops here instead of going on
                        // through the widget list.
                        return;
                    }
                }
                ADD_FAILURE() << "no sheet shown";
            },
            Qt::QueuedConnection);
        return CDxfPropSheet::run(nullptr, store, [&store] { store.save(); });
    }

private:
    std::string m_previous;
    std::unique_ptr<QTemporaryDir> m_folder;
};

TEST_F(OptionsCommand, SettingReachesTheProfileUnlessManualSavingIsChosen)
{
    struct Case {
        std::uint16_t usr11;
        bool tickManual;  // tick "オプション設定ﾃﾞｰﾀは手動で保存する" in the sheet
        bool ok;          // OK, else Cancel
        bool saved;
    };
    // Bit 1 of word 11 means manual saving. It is judged after the sheet has closed: in the last
    // row it starts at 0, the tick and OK make it 1, and the save is skipped.
    const Case cases[] = {
        {0, false, true, true},
        {0, false, false, true},  // Cancel saves too
        {1, false, true, false},  // the default: manual saving
        {0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usr11 << c.tickManual << c.ok);
        SystemData before;
        // All cases share one profile folder, so each takes its baseline from what the earlier
        // ones saved.
        before.load();
        SystemData store = before;
        store.OptionWords[11] = c.usr11;
        // Changed in memory and not through the sheet, so finding it after a reload proves that
        // the whole store was saved. It differs from the baseline in every case, even when 7.25 is
        // already in the profile from the first one.
        store.TextStyle.wdsie = static_cast<std::uint16_t>(before.TextStyle.wdsie + 1);
        const bool saved = runWith(store, [&c](CDxfPropSheet& sheet) {
            sheet.SetActivePage(Tolr);
            sheet.Page(Tolr)->findChild<QLineEdit*>("1145")->setText("7.25");
            if (c.tickManual) {
                sheet.SetActivePage(BitsA);
                sheet.Page(BitsA)->findChild<QCheckBox*>("1091")->click();
            }
            if (c.ok)
                sheet.OnOK();
            else
                sheet.OnCancel();
        });
        EXPECT_EQ(saved, c.saved);
        // OK alone decides whether the typed value reaches the store in memory; whether it also
        // reaches the profile is a separate question, checked after the reload.
        EXPECT_EQ(store.Tolerances.leg1, c.ok ? 7.25 : before.Tolerances.leg1);
        SystemData reloaded;
        reloaded.load();
        EXPECT_EQ(reloaded.Tolerances.leg1, c.saved ? store.Tolerances.leg1 : before.Tolerances.leg1);
        EXPECT_EQ(reloaded.TextStyle.wdsie, c.saved ? store.TextStyle.wdsie : before.TextStyle.wdsie);
    }
}

} // namespace
