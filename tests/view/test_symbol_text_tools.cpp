// Symbols and texts placed in the real view: arrows, balloons, finish
// marks and revision triangles by a click, a move and the right button;
// texts dragged with the left button and placed with the right one,
// moved with Shift, their attributes taken with Ctrl; Esc drops each
// pending step.
#include <cmath>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "frame/InputBar.h"
#include "frame/TextBar.h"
#include "tool_fixture.h"

namespace {

// Shared ground for the symbol tests. A figure's kind is Symbol for all four tools; the sub-kind
// in ltype tells them apart: 51 arrow, 52 balloon, 53 finish mark, 54 revision triangle.
class SymbolTool : public ToolViewTest {
protected:
    const SdTextStyle& style() { return settings().TextStyle; }
    // Checks only what is the same for every symbol. The coordinate fields are left to the tests,
    // because each sub-kind uses sx to ea in its own way.
    void expectSymbolFields(const ZUKEI& z, int subKind)
    {
        EXPECT_EQ(z.type, FigureKind::Symbol);
        EXPECT_EQ(z.ltype, subKind);
        EXPECT_EQ(z.lwidth, 5);
        EXPECT_EQ(z.layer, 99);
        EXPECT_EQ(z.color, 0x0A0AFFu);
    }
};

TEST_F(SymbolTool, ArrowPointsAtThePickedLine)
{
    // A scale at which the arrow's text is large enough to be drawn,
    // whatever the window's size.
    view->SavedScale = 2.0;
    // The view's saved scale and the scale of the mapping are set to the same value, and before
    // the first at(), since pixels worked out at another scale would miss the line.
    GRAPH::SetScale(view->SavedScale);
    addLine(150, 100, 250, 100);
    view->Redraw();
    send(cmd::SymbolArrow);
    // Checked before any click, so the text can only come from choosing the command. The stored
    // figure must carry the same one.
    EXPECT_EQ(style().CurrentText, "word");
    const int before = doc->m_FigureCount;
    leftClick(at(180, 100));
    const QPoint p = at(220, 150);
    moveTo(p);
    rightClick(p);
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    const ZUKEI& z = last();
    expectSymbolFields(z, 51);
    EXPECT_NEAR(z.sy, 100.0, 1e-9);  // the tip on the line
    EXPECT_NEAR(z.sx, px(180), 1e-9);
    // An arrow keeps its text position split over two fields: x in ex, but y in ea and not in ey.
    EXPECT_NEAR(z.ex, worldX(p), 1e-9);
    EXPECT_NEAR(z.ea, worldY(p), 1e-9);
    EXPECT_EQ(z.str, "word");
    EXPECT_DOUBLE_EQ(z.r, 0.0);
    EXPECT_DOUBLE_EQ(z.sz, 0.0);
    // The straight from the tip (180, 100) to the text (220, 150) passes x 190 at y 112.5, so the
    // sampled point lies just beside it.
    EXPECT_TRUE(surfaceShows(at(190, 110), style().SymbolColour, 8));
}

TEST_F(SymbolTool, BalloonsOfASeriesShareTheirAlignmentLine)
{
    addLine(150, 100, 250, 100);
    view->Redraw();
    send(cmd::SymbolBalloon);
    leftClick(at(200, 100));  // the alignment line
    // The click on the alignment line leaves no symbol pending; the next left click starts the
    // first balloon.
    EXPECT_EQ(fx_mMoveMous, 0);
    const int before = doc->m_FigureCount;
    const QPoint starts[2] = {at(200, 160), at(260, 170)};
    const QPoint numbers[2] = {at(230, 120), at(280, 130)};
    // The alignment line is picked once, before the loop. The second balloon landing on it too
    // shows that the choice outlasts a commit.
    for (int i = 0; i < 2; ++i) {
        leftClick(starts[i]);
        moveTo(numbers[i]);
        rightClick(numbers[i]);
        const ZUKEI& z = last();
        expectSymbolFields(z, 52);
        EXPECT_NEAR(z.sx, worldX(starts[i]), 1e-9);
        EXPECT_NEAR(z.sy, worldY(starts[i]), 1e-9);
        EXPECT_NEAR(z.ex, worldX(numbers[i]), 1e-9);
        // Only the x of the pointer counts here: the right click at (230, 120) gives an end at
        // about x 230, with y 100 taken from the line.
        EXPECT_NEAR(z.ey, 100.0, 1e-9);  // slid onto the alignment line
        EXPECT_DOUBLE_EQ(z.sa, z.ex);
        EXPECT_DOUBLE_EQ(z.ea, z.ey);
        // Expected in both rounds: placing a balloon does not advance the number.
        EXPECT_EQ(z.str, "1");
    }
    EXPECT_EQ(doc->m_FigureCount, before + 2);
}

TEST_F(SymbolTool, FinishMarkCountsItsTrianglesByDoubleClicks)
{
    addLine(150, 100, 250, 100);
    view->Redraw();
    send(cmd::SymbolTriangle);
    // The text bar may still show a text; the mark keeps none.
    frame->SetTextBarText("other");
    leftClick(at(200, 100));
    moveTo(at(210, 130));
    EXPECT_EQ(dm_count, 1);
    EXPECT_EQ(status(), "symb triangle  1");
    // The count starts at 1, goes up to 5 and wraps to 1. Six double clicks therefore end at 2,
    // the value the stored mark must hold in sz.
    const int counts[] = {2, 3, 4, 5, 1, 2};
    for (int n : counts) {
        doubleClick(at(210, 130));
        // The target differs from the double click's x of 210, so the pointer really moves. The
        // last round ends at 213, where the right click then commits.
        moveTo(at(211 + n, 130));
        EXPECT_EQ(dm_count, n);
    }
    const QPoint p = at(213, 130);
    rightClick(p);
    const ZUKEI& z = last();
    expectSymbolFields(z, 53);
    EXPECT_NEAR(z.sx, px(213), 1e-9);
    // The foot stays on the line although the pointer is at y 130.
    EXPECT_NEAR(z.sy, 100.0, 1e-9);
    EXPECT_NEAR(z.ex, 0.0, 1e-9);  // the mark angle: upright above the line
    EXPECT_DOUBLE_EQ(z.ey, 5.0);   // the mark size
    EXPECT_NEAR(z.sa, z.sx, 1e-9);
    EXPECT_NEAR(z.ea, 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(z.sz, 2.0);
    EXPECT_EQ(z.str, "");
}

TEST_F(SymbolTool, FinishMarkOnAnArcTurnsWithThePointer)
{
    addCircle(200, 150, 30);
    view->Redraw();
    send(cmd::SymbolTriangle);
    // (200, 180) is on the circle itself, 30 from the centre (200, 150).
    leftClick(at(200, 180));
    // Outside the circle the mark stands on the outside.
    moveTo(at(200 + 40 * std::cos(M_PI / 4), 150 + 40 * std::sin(M_PI / 4)));
    // The pointer stands at 45 degrees from the centre and the mark is turned 90 degrees back from
    // that, hence -45. The half degree leaves room for the pointer being a whole pixel.
    EXPECT_NEAR(style().TextAngle, -45.0, 0.5);
    // The foot keeps to the radius of 30 while the pointer is 40 away.
    EXPECT_NEAR(std::hypot(dm_px1 - 200, dm_py1 - 150), 30.0, 1e-6);
    const double outside = dm_sa;
    // Inside, it flips to the other side.
    moveTo(at(200 + 20 * std::cos(M_PI / 4), 150 + 20 * std::sin(M_PI / 4)));
    // The direction from the centre is still 45 degrees and only the distance fell from 40 to 20,
    // so the half turn comes from the side alone. The absolute value accepts a turn either way.
    EXPECT_NEAR(std::fabs(dm_sa - outside), 180.0, 0.5);
}

TEST_F(SymbolTool, RevisionTriangleNeedsNoFigure)
{
    send(cmd::SymbolRevisionTriangle);
    const int before = doc->m_FigureCount;
    const QPoint click = at(200, 150);
    leftClick(click);
    const QPoint p = at(230, 170);
    moveTo(p);
    rightClick(p);
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    const ZUKEI& z = last();
    expectSymbolFields(z, 54);
    // Both points are taken as clicked: with no figure to slide onto, neither coordinate is
    // corrected.
    EXPECT_NEAR(z.sx, worldX(click), 1e-9);
    EXPECT_NEAR(z.sy, worldY(click), 1e-9);
    EXPECT_NEAR(z.ex, worldX(p), 1e-9);
    EXPECT_NEAR(z.ey, worldY(p), 1e-9);
    EXPECT_DOUBLE_EQ(z.sa, z.ex);
    EXPECT_DOUBLE_EQ(z.ea, z.ey);
    EXPECT_EQ(z.str, "1");
}

TEST_F(SymbolTool, ClicksBesideEveryFigureAreRefused)
{
    // The test adds no figure, so these two tools find nothing to attach to, and fx_mMoveMous at 0
    // shows that no symbol became pending.
    for (int id : {cmd::SymbolArrow, cmd::SymbolTriangle}) {
        send(id);
        leftClick(at(200, 150));
        EXPECT_EQ(fx_mMoveMous, 0) << id;
    }
}

TEST_F(SymbolTool, EscDropsThePendingSymbol)
{
    addLine(150, 100, 250, 100);
    view->Redraw();
    for (int id : {cmd::SymbolArrow, cmd::SymbolTriangle, cmd::SymbolRevisionTriangle}) {
        send(id);
        const int before = doc->m_FigureCount;
        leftClick(at(180, 100));
        moveTo(at(220, 150));
        key(Qt::Key_Escape);
        // The probe: after the same click and move, a right click would append the symbol had Esc
        // not dropped it.
        rightClick(at(220, 150));
        EXPECT_EQ(doc->m_FigureCount, before) << id;
    }
}

class TextTool : public ToolViewTest {
protected:
    // The base sets up the window first, as send() needs it. A failed ASSERT here keeps the test
    // body from running outside text mode.
    void SetUp() override
    {
        ToolViewTest::SetUp();
        send(cmd::EnterTextMode);
        ASSERT_EQ(qelCADCommandFlg, mode::Text);
    }
    // A left drag from a over b (with keys held), then the right button at c.
    void dragAndPlace(QPoint a, QPoint b, QPoint c, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The modifiers go with the moves only; press and release carry none. A tool therefore has
        // to read Shift or Ctrl while the drag is under way.
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, a);
        moveWith((a + b) / 2, Qt::LeftButton, mods);
        moveWith(b, Qt::LeftButton, mods);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, b);
        rightClick(c);
    }
    // Returns the 1-based index of the new text, which is also the figure count.
    int addText(double x, double y, const char* s, double height, double angle, COLORREF colour)
    {
        ZUKEI z{};
        gs_SetDxfLine_txt(&z, x, y, height, 0, 0, angle, 0.0, 0);
        z.ltype = 7;
        doc->AddFigure(&z, 0);
        // String and colour are written into the stored record, so they hold whatever AddFigure
        // does with those of its argument.
        ZUKEI& stored = doc->m_Figures[doc->m_FigureCount];
        stored.str = s;
        stored.color = colour;
        return doc->m_FigureCount;
    }
};

TEST_F(TextTool, PlacedWhereTheRightButtonIsPressed)
{
    auto& ts = settings().TextStyle;
    ts.CurrentText = "ABC";
    settings().DimensionStyle.ToleranceText = "{tol}";
    const int before = doc->m_FigureCount;
    const QPoint c = at(230, 170);
    dragAndPlace(at(150, 150), at(200, 160), c);
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    const ZUKEI& z = last();
    EXPECT_EQ(z.type, FigureKind::Text);
    EXPECT_NEAR(z.sx, worldX(c), 1e-9);
    EXPECT_NEAR(z.sy, worldY(c), 1e-9);
    // A newly placed text has both points equal; a moved one keeps its old position in the end
    // point.
    EXPECT_DOUBLE_EQ(z.ex, z.sx);
    EXPECT_DOUBLE_EQ(z.ey, z.sy);
    EXPECT_DOUBLE_EQ(z.r, 5.0);
    EXPECT_DOUBLE_EQ(z.sa, 0.0);
    EXPECT_DOUBLE_EQ(z.ea, 0.0);
    EXPECT_EQ(z.ltype, 7);
    EXPECT_EQ(z.lwidth, 0);
    EXPECT_EQ(z.layer, 99);
    EXPECT_EQ(z.color, 0x0A0AFFu);
    // The tolerance text is appended to the typed one: "ABC" and "{tol}" give "ABC{tol}".
    EXPECT_EQ(z.str, "ABC{tol}");
    EXPECT_EQ(status(), "TxtMoveOK");
}

TEST_F(TextTool, VerticalWritingTakesNoTolerance)
{
    settings().TextStyle.VerticalWriting = 1;
    settings().TextStyle.CurrentText = "縦";
    // Set just as for horizontal writing, where it is appended, so its absence from the stored
    // string is due to VerticalWriting.
    settings().DimensionStyle.ToleranceText = "{tol}";
    dragAndPlace(at(150, 150), at(200, 160), at(230, 170));
    EXPECT_EQ(last().lwidth, 68);
    EXPECT_EQ(last().str, "縦");
}

TEST_F(TextTool, ShiftDragPicksATextUpAndTheRightButtonMovesIt)
{
    const int t = addText(200, 150, "MOVE", 8.0, 30.0, 0x123456);
    view->Redraw();
    const int before = doc->m_FigureCount;
    const QPoint c = at(250, 120);
    // The drag ends one unit off the text's position (200, 150) in x and y, near enough to pick it
    // up.
    dragAndPlace(at(150, 150), at(201, 151), c, Qt::ShiftModifier);
    // The text is moved in its own record; no copy is added.
    EXPECT_EQ(doc->m_FigureCount, before);
    const ZUKEI& z = doc->m_Figures[t];
    EXPECT_NEAR(z.sx, worldX(c), 1e-9);
    EXPECT_NEAR(z.sy, worldY(c), 1e-9);
    EXPECT_DOUBLE_EQ(z.ex, 200.0);  // the end point keeps the old position
    EXPECT_DOUBLE_EQ(z.ey, 150.0);
    EXPECT_EQ(z.str, "MOVE");
    // Shift takes angle, height and colour whatever the option bits say.
    const auto& ts = settings().TextStyle;
    EXPECT_DOUBLE_EQ(ts.TextAngle, 30.0);
    EXPECT_EQ(ts.wdsie, 8);
    EXPECT_EQ(ts.TextColour, 0x123456u);
    EXPECT_EQ(ts.CurrentText, "MOVE");
}

TEST_F(TextTool, CtrlDragTakesTheAttributesOfTheOptionBitsAndPlacesNothing)
{
    auto& ts = settings().TextStyle;
    // The value is 5, bits 0 and 2. Angle and colour are not asked for, so the style keeps 0 and
    // 0x0A0AFF although the text has 30 and 0x123456.
    ts.optionBits = 1 | (1 << 2);  // copy the string and the height
    addText(200, 150, "ATTR", 8.0, 30.0, 0x123456);
    view->Redraw();
    const int before = doc->m_FigureCount;
    dragAndPlace(at(150, 150), at(201, 151), at(250, 120), Qt::ControlModifier);
    EXPECT_EQ(doc->m_FigureCount, before);
    EXPECT_EQ(status(), "Txt ATTR Get");
    EXPECT_EQ(ts.wdsie, 8);
    EXPECT_DOUBLE_EQ(ts.TextAngle, 0.0);
    EXPECT_EQ(ts.TextColour, 0x0A0AFFu);
    EXPECT_EQ(ts.CurrentText, "ATTR");
}

// A redraw of stored dimensions takes nothing from the tools and writes
// nothing back: the typed text and the dimension angle stay, and the next
// text carries the typed text.
TEST_F(TextTool, ARedrawOfStoredDimensionsKeepsTheTypedTextAndTheDimensionAngle)
{
    const struct {
        int subKind;
        double p[6];
    } records[] = {{11, {150, 100, 200, 100, 175, 80}},
                   {12, {150, 130, 200, 150, 170, 160}},
                   {13, {150, 190, 160, 210, 160, 190}},
                   {41, {240, 100, 220, 100, 260, 120}}};
    for (const auto& r : records) {
        ZUKEI z{};
        gs_SetDxfLine_dim(&z, r.p[0], r.p[1], r.p[2], r.p[3], r.p[4], r.p[5], 0, 0, 0);
        doc->AddFigure(&z, r.subKind);
        // Unlike the "ABC" typed below, so a dimension's text leaking into the text bar or the
        // style would show.
        doc->m_Figures[doc->m_FigureCount].str = "50";
    }
    // Planted before the redraw, so that any write to the angle while dimensions are drawn would
    // show.
    settings().DimensionStyle.DimensionTextAngle = 30.0;
    dm_removeflg = 0;

    CBarEdit* field = frame->TextBarField(CLineTextBar::TextField);
    field->setFocus();
    // Selecting all makes the typed keys replace the field's content instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, "ABC");
    send(cmd::RedrawAlias);  // "再描画"
    EXPECT_EQ(field->Text(), "ABC");
    EXPECT_EQ(settings().TextStyle.CurrentText, "ABC");
    EXPECT_DOUBLE_EQ(settings().DimensionStyle.DimensionTextAngle, 30.0);

    dragAndPlace(at(150, 150), at(200, 160), at(230, 170));
    EXPECT_EQ(last().type, FigureKind::Text);
    EXPECT_EQ(last().str, "ABC");
}

TEST_F(TextTool, EscDropsThePendingTextAndItsMove)
{
    const int t = addText(200, 150, "MOVE", 8.0, 0.0, 0x123456);
    view->Redraw();
    const int before = doc->m_FigureCount;
    // Without a key the drag leaves a new text pending, with Shift the stored one is picked up.
    // The steps are written out because Esc must fall between the release and the right click.
    for (Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::ShiftModifier}) {
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(150, 150));
        moveWith(at(180, 150), Qt::LeftButton, mods);
        moveWith(at(201, 151), Qt::LeftButton, mods);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(201, 151));
        key(Qt::Key_Escape);
        rightClick(at(250, 120));
        // The count would catch a new text being placed, the unchanged sx a stored one being
        // moved.
        EXPECT_EQ(doc->m_FigureCount, before);
        EXPECT_DOUBLE_EQ(doc->m_Figures[t].sx, 200.0);
    }
}

} // namespace
