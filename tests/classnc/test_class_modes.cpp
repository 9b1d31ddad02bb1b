// The class commands in a real drawing window: the class symbols in the
// redraw, the search and the picks by mouse press, the window commands by
// drag, the middle-button placement and the place command, the next free
// class number, and the switches and NC plot settings of the frame.
#include <gtest/gtest.h>

#include "classnc/ClassElement.h"
#include "classnc/ClassInputWindow.h"
#include "core/CommandIds.h"
#include "core/DxfPropChooser.h"
#include "core/CommandModes.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

// COLORREF keeps red in the lowest byte, so 0x0000FF is red and not blue.
constexpr COLORREF Red = 0x0000FF;  // the drill's class colour

// Drives the frame and the view with real commands and mouse events. The settings are shared by
// the whole program and outlive a test, so the three groups changed here are saved before each
// test and put back after it.
class ClassModes : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_saved = settings().ClassSettings;
        m_savedUsr12 = settings().OptionWords[12];
        m_savedNc = settings().NcDrawSettings;
    }
    void TearDown() override
    {
        settings().ClassSettings = m_saved;
        settings().OptionWords[12] = m_savedUsr12;
        settings().NcDrawSettings = m_savedNc;
        // Takes out the answer function that a test may have set, which would otherwise go on
        // answering colour requests in later tests.
        dxfprop::setColourResponder({});
        ViewTest::TearDown();
    }

    // Stores a drill element as the document keeps it.
    int addDrill(double x, double y, int number, double height = 0.0, const std::string& text = "8.60 DZZ40")
    {
        // The diameter is 8.6, so the symbol's circle crosses the x axis 4.3 to the right of its
        // centre. The redraw tests look for it there.
        ClassElement e(height, number, 2, 1012, 8.6, 40.0, x, y, 109, 8.6, 1.0, 1.0, 1, 0.0, 0.0, 0, 0, 0,
                       0.0, 0.0, 0.0, 33.0, 0, 0, 0, 0, 0, 0.0, 0.0, 40, 0.0, 0.0, 0.0, 0.0, text);
        ZUKEI z{};
        e.MakeAttrText(&z);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_EQ(doc->SetFigure(&z), 1);
        // After an append the count is also the index of the new figure in m_Figures, so callers
        // use the result directly as an index.
        return doc->m_FigureCount;
    }
    // Looks for the colour in the 3 by 3 pixels around the point, since turning drawing
    // coordinates into whole pixels can miss a thin line by one.
    bool drawnAt(double wx, double wy, COLORREF colour) const
    {
        const QPoint p = at(wx, wy);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (m_DrawDC->pixel(p.x() + dx, p.y() + dy) == colour)
                    return true;
        return false;
    }
    // Leaves the button down: the search and the picks act on the press already, so no release is
    // needed to see their result.
    void press(QPoint p) { QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p); }
    // A plain widget stands in for the class input window, prepared for
    // a drill; opening it has set the mode (32808 would toggle it shut).
    SdClassSettings& openInputWindow()
    {
        auto* window = new QWidget;
        window->show();
        m_pSubmMenu1 = window;
        SdClassSettings& cls = settings().ClassSettings;
        cls.inputWindowOpen = 1;
        cls.classCode = 1012;
        cls.toolKind = 2;
        cls.nominalSize = 8.0;
        qelCADCommandFlg = mode::ClassCreation;
        // Returns the live settings and not a copy, so a test can change the prepared element
        // after this call.
        return cls;
    }
    void middleClick(QPoint p)
    {
        QTest::mousePress(view, Qt::MiddleButton, Qt::NoModifier, p);
        QTest::mouseRelease(view, Qt::MiddleButton, Qt::NoModifier, p);
    }

private:
    SdClassSettings m_saved;
    SdNcDrawSettings m_savedNc;
    std::uint16_t m_savedUsr12 = 0;
};

TEST_F(ClassModes, RedrawDrawsClassSymbolsByTheClassFilter)
{
    addDrill(0, 0, 101);
    addDrill(40, 0, 102);
    view->Redraw();
    // The two symbols are centred at x 0 and 40, so their circles are met at 4.3 and 44.3.
    EXPECT_TRUE(drawnAt(4.3, 0, Red));
    EXPECT_TRUE(drawnAt(44.3, 0, Red));
    // The filter takes effect with the next redraw, which must also wipe the symbol of class 101
    // drawn before.
    settings().ClassSettings.currentClassOnly = 1;
    settings().ClassSettings.classNumber = 102;
    view->Redraw();
    EXPECT_FALSE(drawnAt(4.3, 0, Red));
    EXPECT_TRUE(drawnAt(44.3, 0, Red));
}

TEST_F(ClassModes, SearchShowsTheNearestElement)
{
    const int i = addDrill(10, 10, 103, 12.0);
    frame->SendCommand(cmd::ClassSearchMode);
    // Has to exist before the press, because the press itself brings up the box whose text is
    // recorded.
    platform::RecordingResponder boxes;
    // Two units beside the centre: the search takes the nearest element, so the press need not hit
    // it exactly.
    press(at(12, 10));
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("クラス番号=103"), std::string::npos);
    EXPECT_NE(boxes.texts()[0].find("8.60 DZZ40"), std::string::npos);
    EXPECT_EQ(status(), " Srch No " + std::to_string(i));
}

TEST_F(ClassModes, PicksTakeElementClassNumberAndHeight)
{
    const int i = addDrill(10, 10, 205, 7.5, "8.60      DZZ40.00");
    SdClassSettings& cls = settings().ClassSettings;
    // A different class code and an empty text, so that the values found after the pick must have
    // come from the element.
    cls.classCode = 1033;
    cls.attributeText.clear();

    frame->SendCommand(cmd::GetElementMode);
    press(at(11, 10));
    EXPECT_EQ(cls.classCode, 1012);
    EXPECT_EQ(cls.attributeText, "8.60      DZZ40.00");
    EXPECT_EQ(cls.toolLevel, 109);
    EXPECT_EQ(qelCADCommandFlg, mode::None);  // no input window
    EXPECT_EQ(status(), " Get Attribute " + std::to_string(i));

    // Each kind of pick is started by its own command; here only the class number is checked,
    // which is the element's 205.
    frame->SendCommand(cmd::GetClassNumberMode);
    press(at(11, 10));
    EXPECT_EQ(cls.classNumber, 205);
    EXPECT_EQ(status(), " Get Cls Number 205");

    frame->SendCommand(cmd::GetHeightMode);
    press(at(11, 10));
    EXPECT_EQ(cls.elementZ, 7.5);
    EXPECT_EQ(status(), " Get Cls High 7.500");

    // Far from every element: the message, status 0, nothing changed.
    frame->SendCommand(cmd::GetHeightMode);
    platform::RecordingResponder boxes;
    // A value other than the element's 7.5 and the 0.000 of the status line, so that a miss which
    // overwrote the height would be noticed.
    cls.elementZ = 1.0;
    // About 70 units from the only element, which lies at 10, 10.
    press(at(60, 60));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"クラス要素の検出に失敗しました"});
    EXPECT_EQ(status(), " Get Cls High 0.000");
    EXPECT_EQ(cls.elementZ, 1.0);
    // After a miss the mode stays on, so the user can press again without giving the command anew.
    EXPECT_EQ(qelCADCommandFlg, mode::GetHeight);
}

TEST_F(ClassModes, ChangeHeightInADraggedWindowKeepsToTheCurrentClass)
{
    // Three elements separate the two conditions: a lies in the window and has the current class,
    // b lies in the window with another class, and c has the class but lies outside at x 80. Only
    // a may change.
    const int a = addDrill(0, 0, 101);
    const int b = addDrill(5, 0, 102);
    const int c = addDrill(80, 0, 101);
    SdClassSettings& cls = settings().ClassSettings;
    cls.elementZ = 25.0;
    cls.currentClassOnly = 1;
    cls.classNumber = 101;
    frame->SendCommand(cmd::ChangeHeightMode);
    // The window spans -10 to 10 in both directions.
    leftDrag(at(-10, 10), at(10, -10));
    EXPECT_EQ(doc->m_Figures[a].ez, 25.0);
    EXPECT_EQ(doc->m_Figures[b].ez, 0.0);
    EXPECT_EQ(doc->m_Figures[c].ez, 0.0);
    EXPECT_EQ(status(), " Set Attribute High");
    // The mode outlasts the drag, ready for another window.
    EXPECT_EQ(qelCADCommandFlg, mode::ChangeHeight);
}

TEST_F(ClassModes, MoveBetweenClassesActsOnlyWhileItsSwitchIsOn)
{
    // The class number is kept in the figure's layer, so a move from 101 to 301 shows up there.
    const int a = addDrill(0, 0, 101);
    settings().ClassSettings.classNumber = 301;
    // The command does two things: it enters the mode and flips the switch. Two calls therefore
    // leave the mode on with the switch at 0, the state this test needs.
    frame->SendCommand(cmd::MoveBetweenClassesMode);
    frame->SendCommand(cmd::MoveBetweenClassesMode);  // the second time turns the switch off
    EXPECT_EQ(settings().ClassSettings.moveBetweenClasses, 0);
    leftDrag(at(-10, 10), at(10, -10));
    EXPECT_EQ(doc->m_Figures[a].layer, 101);
    // The status line appears even though the drag moved nothing, so it is no proof of a change.
    EXPECT_EQ(status(), " Move Attribute Class No");

    // A third call flips the switch back on, and the same drag now moves the element.
    frame->SendCommand(cmd::MoveBetweenClassesMode);
    leftDrag(at(-10, 10), at(10, -10));
    EXPECT_EQ(doc->m_Figures[a].layer, 301);
}

TEST_F(ClassModes, MiddleButtonStoresThePreparedElementWithTheOption)
{
    SdClassSettings& cls = settings().ClassSettings;
    cls.classCode = 1012;
    cls.toolKind = 2;
    cls.nominalSize = 10.0;
    // The element goes to this prepared place. The clicks below are made at 0, 0 to show that the
    // pointer's position does not matter.
    cls.placeX = 30.0;
    cls.placeY = 40.0;
    cls.elementZ = 3.0;
    cls.attributeText = "10.00     DZZ50.00";
    frame->SendCommand(cmd::ClassCreate);
    EXPECT_EQ(qelCADCommandFlg, mode::ClassCreation);

    const int before = doc->m_FigureCount;
    // Counting bits from 1, 64 is bit 7, the one that enables the placement. 32 alone sets another
    // bit and must store nothing.
    settings().OptionWords[12] = 32;  // bit 7 clear
    middleClick(at(0, 0));
    EXPECT_EQ(doc->m_FigureCount, before);

    settings().OptionWords[12] = 32 | 64;
    middleClick(at(0, 0));
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    const ZUKEI& z = last();
    EXPECT_EQ(z.type, 1012);
    EXPECT_EQ(z.sx, 30.0);
    EXPECT_EQ(z.sy, 40.0);
    EXPECT_EQ(z.ez, 3.0);
    // The diameter stored is the prepared nominal size.
    EXPECT_EQ(z.r, 10.0);
    EXPECT_EQ(z.str, "10.00     DZZ50.00");
    EXPECT_EQ(cls.millDiameter, 10.0);  // the diameter the drawer used
    // Diameter 10 around x 30 puts the right edge of the symbol at 35. It is there without a call
    // to Redraw in the test.
    EXPECT_TRUE(drawnAt(35, 40, Red));
    // The middle click must not leave the view in a left or right drag.
    EXPECT_EQ(m_LDragFlg, 0);
    EXPECT_EQ(m_RDragFlg, 0);
}

// The class NC run looks a hole's tool up by the diameter the element
// carries: each placed hole carries its own, not the one of the hole
// placed before it (nor the default of a first start).
TEST_F(ClassModes, EachPlacedHoleCarriesItsOwnToolDiameter)
{
    // Rows with a size take the diameter from it. Rows with size 0 name it only in the entry:
    // "RM10" gives 10.0 and "M8 P1.25" gives 8.0. Each diameter differs from the one before it,
    // and the first from the 10.0 set below, so a value left over from the previous hole is
    // noticed.
    const struct {
        int code, kind;
        double size;
        const char* entry;
        double tool;
    } holes[] = {
        {.code = 1012, .kind = 2, .size = 8.6, .entry = "8.60      DZZ90.00", .tool = 8.6},
        {.code = 1012, .kind = 2, .size = 5.1, .entry = "5.10      DZZ50.00", .tool = 5.1},
        {.code = 1011, .kind = 1, .size = 3.0, .entry = "3.00", .tool = 3.0},
        {.code = 1014, .kind = 4, .size = 0.0, .entry = "RM10", .tool = 10.0},
        {.code = 1015, .kind = 3, .size = 0.0, .entry = "M8 P1.25", .tool = 8.0},
    };
    SdClassSettings& cls = settings().ClassSettings;
    cls.millDiameter = 10.0;  // as a first start has it
    settings().OptionWords[12] = 64;
    frame->SendCommand(cmd::ClassCreate);
    for (const auto& h : holes) {
        // Adds the entry text to a failure message, since all rows run through the same lines.
        SCOPED_TRACE(h.entry);
        cls.classCode = h.code;
        cls.toolKind = h.kind;
        cls.nominalSize = h.size;
        cls.attributeText = h.entry;
        const int before = doc->m_FigureCount;
        middleClick(at(0, 0));
        ASSERT_EQ(doc->m_FigureCount, before + 1);
        // The tool diameter in ey and the element's diameter in r are separate fields and must
        // both follow the current hole.
        EXPECT_DOUBLE_EQ(last().ey, h.tool);
        EXPECT_DOUBLE_EQ(last().r, h.tool);
    }
}

TEST_F(ClassModes, ReplaceModeOverwritesTheLastStoredElement)
{
    addDrill(0, 0, 101);
    const int target = addDrill(50, 0, 101);
    // Draws the old symbol first; otherwise finding it gone at the end would prove nothing.
    view->Redraw();
    SdClassSettings& cls = settings().ClassSettings;
    settings().OptionWords[12] = 64;
    // Opening the class input window starts in append mode.
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::ClassCreate);
    // Must come after the command, which switches back to append mode.
    cls.appendMode = 0;
    // Names the figure that replace mode overwrites.
    doc->m_LastFigure = target;
    cls.classCode = 1012;
    cls.toolKind = 2;
    cls.nominalSize = 6.0;
    cls.placeX = 60.0;
    cls.placeY = 0.0;
    middleClick(at(0, 0));
    // The target was the last figure added, so a count equal to its index means that nothing was
    // appended.
    EXPECT_EQ(doc->m_FigureCount, target);
    EXPECT_EQ(doc->m_Figures[target].sx, 60.0);
    // The redraw removed the replaced symbol.
    EXPECT_FALSE(drawnAt(54.3, 0, Red));
    // The new diameter 6.0 around x 60 reaches to 63, while the old symbol reached from 50 to
    // 54.3.
    EXPECT_TRUE(drawnAt(63, 0, Red));
}

TEST_F(ClassModes, MillingFeatureNeedsAMillingTool)
{
    SdClassSettings& cls = settings().ClassSettings;
    // A milling class code together with the tool kind that the drills in these tests use: this
    // pair has to be refused with a box.
    cls.classCode = 2052;
    cls.toolKind = 2;
    settings().OptionWords[12] = 64;
    frame->SendCommand(cmd::ClassCreate);
    const int before = doc->m_FigureCount;
    platform::RecordingResponder boxes;
    middleClick(at(0, 0));
    EXPECT_EQ(doc->m_FigureCount, before);
    ASSERT_EQ(boxes.texts().size(), 1u);
    // rfind with position 0 only asks whether the text starts with these words; the rest of the
    // message is left open.
    EXPECT_EQ(boxes.texts()[0].rfind("ちょいまち", 0), 0u);
}

TEST_F(ClassModes, RefusedElementIsNotDrawnAsStored)
{
    SdClassSettings& cls = settings().ClassSettings;
    cls.classCode = 1012;
    // Both the nominal size and the tool diameter are negative, so neither offers a usable
    // diameter.
    cls.nominalSize = -1.0;
    cls.millDiameter = -1.0;
    settings().OptionWords[12] = 64;
    frame->SendCommand(cmd::ClassCreate);
    const int before = doc->m_FigureCount;
    platform::RecordingResponder boxes;
    middleClick(at(0, 0));
    EXPECT_EQ(doc->m_FigureCount, before);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{" Data error !!"});
}

// While the class input window is open, a click takes the place point and
// a click with the right button held stores the element there. A plain
// widget stands in for the window.
TEST_F(ClassModes, ClicksWithTheInputWindowOpenPickAndPlace)
{
    SdClassSettings& cls = openInputWindow();
    // With this switch on, a pick takes the height along with the place: the circle's sz of 12.0
    // becomes elementZ.
    cls.heightWithPick = 1;
    const int circle = addCircle(30, 40, 5);
    doc->m_Figures[circle].sz = 12.0;

    // The click falls on the circle's edge, 5 to the right of the centre, yet the place taken is
    // the centre 30, 40.
    leftClick(at(35, 40));
    EXPECT_EQ(cls.placeX, 30.0);
    EXPECT_EQ(cls.placeY, 40.0);
    EXPECT_EQ(cls.elementZ, 12.0);
    EXPECT_EQ(status(), "Get Hight 12.00");
    // A left click alone only picks; the number of figures stays as it was.
    EXPECT_EQ(doc->m_FigureCount, circle);

    // The right button goes down first and is held while the left one is pressed. The element is
    // stored at the point picked before, x 30, and not under the pointer at 0, 0.
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, at(0, 0));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(0, 0));
    ASSERT_EQ(doc->m_FigureCount, circle + 1);
    EXPECT_EQ(last().type, 1012);
    EXPECT_EQ(last().sx, 30.0);
    EXPECT_EQ(last().ez, 12.0);
    // Both buttons are released again so that the commands after this do not meet a held button.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(0, 0));
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, at(0, 0));

    // The create command closes an open window.
    frame->SendCommand(cmd::ClassCreateMenu);
    EXPECT_TRUE(m_pSubmMenu1.isNull());
    EXPECT_EQ(cls.inputWindowOpen, 0);
}

// An element with a depth below zero would be cut above its face: it is
// not stored, and the box says why.
TEST_F(ClassModes, ANegativeDepthIsNotPlaced)
{
    // Everything else is a valid drill, so the depth alone causes the refusal.
    openInputWindow().depth = -2.4;
    const int before = doc->m_FigureCount;
    platform::RecordingResponder boxes;
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, at(0, 0));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(0, 0));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(0, 0));
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, at(0, 0));
    EXPECT_EQ(doc->m_FigureCount, before);
    // Comparing the whole list also proves that exactly one box appeared. The depth is shown with
    // three decimals.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"加工深さが負の値です（深さ = -2.400）\n\n要素は配置しません"});
    frame->SendCommand(cmd::ClassCreateMenu);
}

TEST_F(ClassModes, NewClassNumberSkipsTheNumbersInUse)
{
    // From class 101 the next free number is looked for: 102 is taken and 103 is free, so the
    // search stops there and 104 plays no part.
    addDrill(0, 0, 101);
    addDrill(10, 0, 102);
    addDrill(20, 0, 104);
    SdClassSettings& cls = settings().ClassSettings;
    cls.classNumber = 101;
    frame->SendCommand(cmd::NewClassNumber);
    EXPECT_EQ(cls.classNumber, 103);

    // No element has class 500. The command then reports this and leaves the number as it is
    // instead of moving on to 501.
    cls.classNumber = 500;
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::NewClassNumber);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"現在のクラス番号と同一要素は存在しません"});
    EXPECT_EQ(cls.classNumber, 500);
}

TEST_F(ClassModes, SwitchesAndNcPlotSettingsOfTheFrame)
{
    SdClassSettings& cls = settings().ClassSettings;
    cls.appendMode = 1;
    frame->SendCommand(cmd::AppendMode);
    EXPECT_EQ(cls.appendMode, 0);
    cls.currentClassOnly = 0;
    cls.classNumber = 207;
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::ClassDisplayCurrent);
    // The message names the class number in force, here 207, when the switch goes on.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"現在のクラス番号（207）を対象とした処理に設定します"});
    EXPECT_EQ(cls.currentClassOnly, 1);
    frame->SendCommand(cmd::ClassDisplayCurrent);
    EXPECT_EQ(cls.currentClassOnly, 0);
    frame->SendCommand(cmd::SameCircleMode);
    EXPECT_EQ(qelCADCommandFlg, mode::SameCircle);
    EXPECT_EQ(m_flgraver, 2);

    // Each view command writes a fixed pair of angles, so the result does not depend on the view
    // chosen before.
    frame->SendCommand(cmd::NcViewX);
    EXPECT_EQ(settings().NcDrawSettings.ncViewAngleA, 0.0);
    EXPECT_EQ(settings().NcDrawSettings.ncViewAngleB, 90.0);
    frame->SendCommand(cmd::NcViewZ);
    EXPECT_EQ(settings().NcDrawSettings.ncViewAngleA, 90.0);
    EXPECT_EQ(settings().NcDrawSettings.ncViewAngleB, 0.0);
    frame->SendCommand(cmd::NcViewIso);
    EXPECT_EQ(settings().NcDrawSettings.ncViewAngleB, 45.0);

    // The responder answers in place of the colour dialog: a value means a colour was chosen, an
    // empty optional that the dialog was cancelled.
    dxfprop::setColourResponder([](COLORREF) { return std::optional<COLORREF>(0x123456); });
    frame->SendCommand(cmd::NcColour2);
    EXPECT_EQ(settings().NcDrawSettings.ncColour2, 0x123456u);
    dxfprop::setColourResponder([](COLORREF) { return std::optional<COLORREF>(); });
    frame->SendCommand(cmd::NcColour3);
    // A cancelled choice must leave the colour alone, so it still equals that of freshly built
    // settings.
    EXPECT_EQ(settings().NcDrawSettings.ncColour3, SdNcDrawSettings{}.ncColour3);
}

} // namespace
