// Selection and deletion in a real window: window selection with its
// switches, delete and the one-level undo, delete-all, the bulk text
// change, class-element deletes and the same-circle search.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "view_fixture.h"
#include "test_param_name.h"

namespace {

// Checks how figures are selected, deleted, restored and measured, by driving the real view on a
// small drawing built in each test. The helpers place figures and return their numbers; a test
// then sets a drag window or selection marks, runs a view method, frame command or free function,
// and reads the result back from the document's parallel arrays. Those arrays, the global settings
// and the global command mode are shared state, so switches must be set before the call under
// test. Some tests send real mouse events, while others write the drag's end points directly and
// skip mouse handling.
class SelectionTest : public DisplayViewTest {
protected:
    // The window of a drag between two world points.
    void dragWindow(double x1, double y1, double x2, double y2)
    {
        // Both corners are stored as window pixels, converted by at(), so the scale and origin
        // must be final before this runs. No mouse event is sent and nothing is selected yet; the
        // test calls the view method that reads the two points.
        view->m_ptPress = at(x1, y1);
        view->m_ptLast = at(x2, y2);
    }
    // Figures are numbered from 1, so the count after AddFigure is the number of the figure just
    // added. The height ends up in the figure's r field, which the bulk text change test reads
    // back.
    int addText(double x, double y, double height)
    {
        ZUKEI z{};
        gs_SetDxfLine_txt(&z, x, y, height, 0, 0, 0.0, 0.0, 0);
        doc->AddFigure(&z, 0);
        return doc->m_FigureCount;
    }
    // Fills the slot by hand instead of going through AddFigure. The class number travels in the
    // layer field, and the position in sx and sy.
    int addClassElement(int code, int classNumber, double x, double y)
    {
        // The count is raised first, so the new element takes the number after the last figure and
        // slot 0 stays unused.
        const int i = ++doc->m_FigureCount;
        doc->m_Figures[i] = ZUKEI{};
        doc->m_Figures[i].type = code;
        doc->m_Figures[i].layer = classNumber;
        doc->m_Figures[i].sx = x;
        doc->m_Figures[i].sy = y;
        // All three flags are written because the slot may still hold those of an earlier figure;
        // an element left undisplayed or masked would spoil the tests.
        doc->m_DisplayFlags[i] = 1;
        doc->m_SelectFlags[i] = 0;
        doc->m_MaskFlags[i] = 0;
        return i;
    }
    // Only sets marks: it neither clears older ones nor redraws, so the picture does not show this
    // selection until something repaints it.
    void select(std::initializer_list<int> figures)
    {
        for (const int i : figures)
            doc->m_SelectFlags[i] = 1;
    }
    // The sign carries the delete state: a positive kind is live, its negative is deleted but can
    // be restored, and 0 is gone for good.
    int kind(int i) const { return doc->m_Figures[i].type; }
    int addArc(double cx, double cy, double r, double sa, double ea)
    {
        ZUKEI z{};
        gs_SetDxfLine_arc(&z, cx, cy, r, sa, ea);
        doc->AddFigure(&z, 0);
        return doc->m_FigureCount;
    }
};

// The window spans x -20 to 20 and y 30 to 70. The line at y 50 runs through it with both ends
// outside, and the circle lies wholly inside. The text at (5, 45) is inside too but its switch is
// off, and the class element at (5, 55) is not taken by this kind of selection.
TEST_F(SelectionTest, AWindowSelectsWhatItCrossesByTheKindSwitches)
{
    const int crossed = addLine(-100, 50, 100, 50);
    const int outside = addLine(-100, 200, 100, 200);
    const int circle = addCircle(0, 50, 10);
    const int text = addText(5, 45, 5);
    const int element = addClassElement(1012, 101, 5, 55);
    settings().SelectFilter.Text = 0;
    qelCADCommandFlg = mode::WindowSelect;
    dragWindow(-20, 30, 20, 70);

    EXPECT_EQ(view->SelectInWindow(), 0);
    EXPECT_EQ(doc->m_SelectFlags[crossed], 1);
    EXPECT_EQ(doc->m_SelectFlags[outside], 0);
    EXPECT_EQ(doc->m_SelectFlags[circle], 1);
    EXPECT_EQ(doc->m_SelectFlags[text], 0);
    EXPECT_EQ(doc->m_SelectFlags[element], 0);
    EXPECT_EQ(status(1), "Select Aria");
    EXPECT_EQ(beforeCommandFlg, mode::WindowSelect);
}

TEST_F(SelectionTest, ALeftDragInWindowSelectModeSelectsWhatTheBoxCrosses)
{
    const int crossed = addLine(-100, 50, 100, 50);
    const int outside = addLine(-100, 200, 100, 200);
    // The back buffer must hold the finished picture before the drag, since the expected image is
    // built from a copy of it.
    view->Redraw();
    qelCADCommandFlg = mode::WindowSelect;
    m_flgraver = 2;
    const QPoint a = at(-20, 30);
    const QPoint b = at(20, 70);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, a);
    // The stop on the way makes the view draw a box at one size and then replace it. If the first
    // box were not taken away, its lines would remain and the image comparison would fail.
    QTest::mouseMove(view, at(-10, 65));
    QTest::mouseMove(view, b);
    // While the button is held the window shows the box once, in the
    // exclusive-or rubber pen, over the picture.
    QImage band = view->BackBuffer()->image().copy();
    {
        // The inner scope ends the drawing context before band is compared with the window.
        platform::DrawContext dc(band);
        dc.setRasterMode(platform::RasterMode::Xor);
        dc.selectPen(platform::Pen{0, 1, 0x999999});
        gs_rectangle(&dc, a.x(), a.y(), b.x(), b.y());
    }
    EXPECT_EQ(view->WindowImage(), band);
    // Moving the mouse only draws the box; the marks change on release.
    EXPECT_EQ(doc->m_SelectFlags[crossed], 0);

    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, b);
    EXPECT_EQ(doc->m_SelectFlags[crossed], 1);
    EXPECT_EQ(doc->m_SelectFlags[outside], 0);
    EXPECT_EQ(status(1), "Select Aria");
    EXPECT_EQ(qelCADCommandFlg, mode::WindowSelect);
    EXPECT_EQ(m_flgraver, 2);
    // The box is gone and the selection shows in the selection colour.
    EXPECT_EQ(view->WindowImage(), view->BackBuffer()->image());
    // World point (60, 50) is on the selected line but outside the box, which ends at x 20, so the
    // whole figure must have been repainted and not just the part in the window.
    const QPoint mid = at(60, 50);
    EXPECT_EQ(view->BackBuffer()->pixel(mid.x(), mid.y()), settings().DisplayColours.selcol);
}

// A window dragged with the mouse catches a circle or an arc whose rim
// runs through it, however short the piece inside, and nothing whose rim
// passes it by. Each case is one drag over a drawing of all the figures.
TEST_F(SelectionTest, AWindowDraggedAcrossARimCatchesTheCircleOrArc)
{
    const double d = std::numbers::pi / 180.0;
    // Gives the world point on a circle at an angle in degrees, so that a window can be put
    // exactly on a rim. For the small circle, 300 degrees gives about (10, -17.3) and 322 degrees
    // about (15.8, -12.3): a box of some 6 by 5 units that holds neither the centre nor a whole
    // quadrant.
    const auto rim = [d](double cx, double cy, double r, double a) {
        return QPointF(cx + r * std::cos(a * d), cy + r * std::sin(a * d));
    };
    // 22 degrees of the lower rim of a circle of r 20.
    const int small = addCircle(0, 0, 20);
    // About 30 mm of the rim of a circle of r 100.
    const int large = addCircle(-200, 0, 100);
    // An arc of 350 degrees crossed by 2 degrees of its rim.
    const int longArc = addArc(200, 0, 100, 0, 350);
    // An arc of r 100 crossed by a long chord, and the same window beside
    // the other half of the circle.
    const int quarter = addArc(-200, 200, 100, 270, 360);
    // Runs from (-100, 200) up to (-200, 300). The window for the other arc reaches only to y
    // 187.4, so this one must stay unmarked although it has the same centre and radius.
    const int upper = addArc(-200, 200, 100, 0, 90);
    const int line = addLine(-100, 150, 100, 150);
    const int elsewhere = addCircle(300, 250, 10);
    view->Redraw();
    qelCADCommandFlg = mode::WindowSelect;
    m_flgraver = 2;

    // The chord windows have one corner inside the circle and one outside: (-115, 157.4) is about
    // 95 from the centre (-200, 200) and (-93, 187.4) about 108, so the rim of radius 100 has to
    // pass between them.
    struct Case {
        const char* what;
        QPointF a, b;
        std::vector<int> caught;
    } cases[] = {
        {"22 degrees of a small circle", rim(0, 0, 20, 300), rim(0, 0, 20, 322), {small}},
        {"a long chord of a large circle", {-115, -42.6}, {-93, -12.6}, {large}},
        {"2 degrees of a long arc", rim(200, 0, 100, 35.4), rim(200, 0, 100, 37.4), {longArc}},
        {"a long chord of an arc", {-115, 157.4}, {-93, 187.4}, {quarter}},
        {"a window inside the small circle", {-5, -5}, {5, 5}, {}},
        {"a window beside the small circle", {25, -5}, {35, 5}, {}},
        {"the rim of the small circle and a line", {15, -5}, {25, 160}, {small, line}},
    };
    for (const Case& c : cases) {
        // Marks outlast a drag, so without this reset the figures caught by one case would count
        // against the next.
        for (int i = 1; i <= doc->m_FigureCount; ++i)
            doc->m_SelectFlags[i] = 0;
        leftDrag(at(c.a.x(), c.a.y()), at(c.b.x(), c.b.y()));
        // Goes through all seven figures, not just the expected ones, so a window that catches too
        // much fails as well.
        for (const int i : {small, large, longArc, quarter, upper, line, elsewhere}) {
            const bool expected = std::find(c.caught.begin(), c.caught.end(), i) != c.caught.end();
            EXPECT_EQ(doc->m_SelectFlags[i], expected ? 1 : 0) << c.what << ", figure " << i;
        }
    }
}

// With the switch at 0 a window over a selected figure leaves it selected; at 1 the same window
// takes the mark off.
TEST_F(SelectionTest, ASecondWindowDeselectsOnlyWithTheReselectSwitch)
{
    const int line = addLine(-100, 50, 100, 50);
    dragWindow(-20, 30, 20, 70);
    for (const int again : {0, 1}) {
        settings().SelectFilter.SelectAgain = again;
        // Set anew in each pass, so the window always meets a figure that is already selected.
        doc->m_SelectFlags[line] = 1;
        view->SelectInWindow();
        EXPECT_EQ(doc->m_SelectFlags[line], again == 1 ? 0 : 1) << again;
    }
}

// The two lines are 1 unit apart and the pick point lies on the one of layer 4. Without the limit
// that line is nearest and the layer 3 line second; with it the picker passes over the nearer
// line, and the window leaves it unmarked.
TEST_F(SelectionTest, TheReferenceLayerSwitchHidesOtherLayersFromPickerAndWindow)
{
    auto& sd = settings();
    sd.CurrentAttributes.grLlayer = 3;
    const int mine = addLine(-100, 50, 100, 50);
    const int other = addLine(-100, 51, 100, 51);
    doc->m_Figures[mine].layer = 3;
    doc->m_Figures[other].layer = 4;
    const QPoint p = at(60, 51);  // away from the axis lines
    dragWindow(-20, 30, 20, 70);
    for (const int limit : {1, 0}) {
        SCOPED_TRACE(limit);
        sd.SelectFilter.referenceLayerLimit = static_cast<std::uint8_t>(limit);
        // Starting at -1 tells a result of 0, meaning no second figure was found, from a variable
        // the picker did not write.
        int nearest = -1, second = -1;
        view->FindNearestFigures(p.x(), p.y(), &nearest, &second);
        EXPECT_EQ(nearest, limit ? mine : other);
        EXPECT_EQ(second, limit ? 0 : mine);
        doc->m_SelectFlags[mine] = doc->m_SelectFlags[other] = 0;
        view->SelectInWindow();
        EXPECT_EQ(doc->m_SelectFlags[mine], 1);
        EXPECT_EQ(doc->m_SelectFlags[other], limit ? 0 : 1);
    }
}

// A delete negates the kind and clears the mark but leaves the display flag at 1. The undo turns
// the sign back and does not restore the selection.
TEST_F(SelectionTest, DeleteHidesTheSelectionAndUndoBringsItBackUnselected)
{
    const int a = addLine(0, 0, 50, 0);
    const int b = addLine(0, 10, 50, 10);
    const int c = addLine(0, 20, 50, 20);
    const int kept = addLine(0, 30, 50, 30);
    select({a, b, c});
    // The delete command returns to the mode kept in beforeCommandFlg. The two modes differ here
    // so that the change from None to WindowSelect can be seen.
    beforeCommandFlg = mode::WindowSelect;
    qelCADCommandFlg = mode::None;

    ASSERT_TRUE(frame->SendCommand(cmd::DeleteSelected));
    for (const int i : {a, b, c}) {
        EXPECT_EQ(kind(i), -FigureKind::Line);
        EXPECT_EQ(doc->m_SelectFlags[i], 0);
        EXPECT_EQ(doc->m_DisplayFlags[i], 1);
    }
    EXPECT_EQ(kind(kept), FigureKind::Line);
    EXPECT_EQ(status(1), "Delete");
    EXPECT_EQ(qelCADCommandFlg, mode::WindowSelect);
    // (25, 10) is the middle of line b; finding the background colour there shows that the delete
    // also repainted the picture.
    const COLORREF bk = settings().DisplayColours.bkcol;
    EXPECT_EQ(view->BackBuffer()->pixel(at(25, 10).x(), at(25, 10).y()), bk);

    ASSERT_TRUE(frame->SendCommand(cmd::UndoDelete));
    for (const int i : {a, b, c}) {
        EXPECT_EQ(kind(i), FigureKind::Line);
        EXPECT_EQ(doc->m_SelectFlags[i], 0);
    }
    EXPECT_EQ(status(1), "DxfDelRevival");
}

TEST_F(SelectionTest, DeletesAndTheirUndoMarkTheDrawingChanged)
{
    const int a = addLine(0, 0, 50, 0);
    // A command that changes nothing leaves the mark as it was.
    doc->SetModified(false);
    // Nothing is selected, yet the command still counts as handled; only the changed mark tells
    // that it did no work.
    ASSERT_TRUE(frame->SendCommand(cmd::DeleteSelected));
    EXPECT_FALSE(doc->IsModified());

    select({a});
    ASSERT_TRUE(frame->SendCommand(cmd::DeleteSelected));
    EXPECT_TRUE(doc->IsModified());
    // Cleared again so that the mark seen next comes from the undo and not from the delete before
    // it.
    doc->SetModified(false);
    ASSERT_TRUE(frame->SendCommand(cmd::UndoDelete));
    EXPECT_TRUE(doc->IsModified());
}

// Each delete first makes the previous one final. Line a goes from Line to -Line at the first
// delete and to 0 at the second, which leaves the undo only b to turn back.
TEST_F(SelectionTest, OnlyTheLastDeleteCanBeUndone)
{
    const int a = addLine(0, 0, 50, 0);
    const int b = addLine(0, 10, 50, 10);
    select({a});
    view->OnDeleteSelected();
    select({b});
    view->OnDelete();
    EXPECT_EQ(kind(a), 0);
    EXPECT_EQ(kind(b), -FigureKind::Line);
    view->OnUndoDelete();
    EXPECT_EQ(kind(a), 0);
    EXPECT_EQ(kind(b), FigureKind::Line);
}

// Deleting skips selected figures whose display flag is 0, so a selection the user cannot see is
// not lost.
TEST_F(SelectionTest, ASelectedFigureOutsideTheViewIsNotDeleted)
{
    const int far = addLine(1e6, 1e6, 1e6 + 10, 1e6);
    select({far});
    // Works out the display flags for the current view; the line a million units away drops to 0,
    // which the assertion makes sure of before the delete is tried.
    view->UpdateVisibleSet();
    ASSERT_EQ(doc->m_DisplayFlags[far], 0);
    view->OnDeleteSelected();
    EXPECT_EQ(kind(far), FigureKind::Line);
}

TEST_F(SelectionTest, DeleteAllAsksAndCannotBeUndone)
{
    addLine(0, 0, 50, 0);
    const int count = doc->m_FigureCount;
    platform::RecordingResponder boxes;
    // One answer is queued, for the first box. The second delete falls back on the responder's own
    // answer, which lets it go ahead.
    boxes.answer(platform::MbResult::Cancel);
    view->OnDeleteAll();
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "現在の登録図形の全てを削除しますか？\n\n削除された図形の復活は出来ません");
    EXPECT_EQ(doc->m_FigureCount, count);

    ASSERT_TRUE(frame->SendCommand(cmd::DeleteAll));
    EXPECT_EQ(doc->m_FigureCount, 0);
    // The figure count itself went to 0, so there are no negated kinds left for the undo to turn
    // back.
    view->OnUndoDelete();
    EXPECT_EQ(doc->m_FigureCount, 0);
}

// Besides the marks, the command switches off the direction display and leaves window selection
// for no mode at all.
TEST_F(SelectionTest, DeselectClearsEveryMarkAndTheDirectionDisplay)
{
    const int a = addLine(0, 0, 50, 0);
    select({a});
    settings().SelectFilter.DirectionDisplay = 1;
    qelCADCommandFlg = mode::WindowSelect;
    ASSERT_TRUE(frame->SendCommand(cmd::Deselect));
    EXPECT_EQ(doc->m_SelectFlags[a], 0);
    EXPECT_EQ(settings().SelectFilter.DirectionDisplay, 0);
    EXPECT_EQ(qelCADCommandFlg, mode::None);
}

// The texts are chosen by the window alone; none of them is selected. The height goes from 3 and 4
// to 9 in both texts inside, while the angle stays 15 and the colour 0x111111 although the style
// holds other values, because their option bits are off.
TEST_F(SelectionTest, TheBulkTextChangeSetsOnlyTheChosenAttributes)
{
    const int t1 = addText(0, 0, 3);
    const int t2 = addText(10, 5, 4);
    const int outside = addText(100, 100, 3);
    doc->m_Figures[t1].sa = 15.0;
    doc->m_Figures[t1].color = 0x111111;
    auto& style = settings().TextStyle;
    // Gives 16 + 4 = 20. A style value is applied only when its bit is set, so filling in the
    // angle and colour below must have no effect.
    style.optionBits = static_cast<std::uint16_t>((1 << 4) | (1 << 2));  // bits 5 and 3
    style.wdsie = 9;
    style.TextAngle = 45.0;
    style.TextColour = 0x222222;
    dragWindow(-5, -5, 20, 20);

    EXPECT_EQ(view->ChangeTextAttributesInWindow(), 0);
    EXPECT_EQ(doc->m_Figures[t1].r, 9.0);
    EXPECT_EQ(doc->m_Figures[t2].r, 9.0);
    EXPECT_EQ(doc->m_Figures[outside].r, 3.0);
    EXPECT_EQ(doc->m_Figures[t1].sa, 15.0);
    EXPECT_EQ(doc->m_Figures[t1].color, 0x111111u);
    EXPECT_EQ(status(1), "TEXT ATRII CHANGE  OK");
}

// Both elements have code 1012 and differ only in class number, 101 against 102. With
// currentClassOnly set, the one matching classNumber is negated, and the common undo restores it.
// Cancelling the question leaves both alone.
TEST_F(SelectionTest, ClassNumberDeleteKeepsToTheCurrentClassAndIsUndone)
{
    auto& cls = settings().ClassSettings;
    cls.currentClassOnly = 1;
    cls.classNumber = 101;
    const int mine = addClassElement(1012, 101, 0, 0);
    const int other = addClassElement(1012, 102, 10, 0);
    platform::RecordingResponder boxes;
    boxes.answer(platform::MbResult::Cancel);
    view->OnDeleteClassNumber();
    EXPECT_EQ(kind(mine), 1012);

    ASSERT_TRUE(frame->SendCommand(cmd::DeleteClassNumber));
    EXPECT_EQ(boxes.texts().back(), "現在表示されているクラス要素を削除しますか？");
    EXPECT_EQ(kind(mine), -1012);
    EXPECT_EQ(kind(other), 1012);
    view->OnUndoDelete();
    EXPECT_EQ(kind(mine), 1012);
}

// Unlike a second ordinary delete, an area delete does not make the earlier one final: the line
// removed before it is still negated afterwards, so a single undo brings back the line and the
// class elements together.
TEST_F(SelectionTest, AreaDeleteRemovesEveryElementInTheWindowAndKeepsEarlierDeletes)
{
    ASSERT_TRUE(frame->SendCommand(cmd::AreaDelete));
    EXPECT_EQ(qelCADCommandFlg, mode::AreaDelete);
    EXPECT_EQ(m_flgraver, 2);

    const int line = addLine(0, 40, 50, 40);
    select({line});
    view->OnDeleteSelected();
    std::vector<int> inside;
    // The twelve elements stand at x 2 to 13 on y 5, all within the window of 20 by 10, and none
    // is selected: position alone decides.
    for (int k = 0; k < 12; ++k)
        inside.push_back(addClassElement(1031, 101, 2.0 + k, 5.0));
    const int beyond = addClassElement(1031, 101, 80, 80);
    dragWindow(0, 0, 20, 10);
    view->DeleteClassElementsInWindow();
    for (const int i : inside)
        EXPECT_EQ(kind(i), -1031) << i;
    EXPECT_EQ(kind(beyond), 1031);
    EXPECT_EQ(status(1), "Select Aria");
    // The number shown is that of the last element deleted, not how many were deleted.
    EXPECT_EQ(status(2), "cls Dalete " + std::to_string(inside.back()));
    view->OnUndoDelete();
    EXPECT_EQ(kind(line), FigureKind::Line);
    EXPECT_EQ(kind(inside.front()), 1031);
}

struct SameCircleCase {
    const char* name;
    double candidateRadius;
    double centreShift;
    bool found;
};

class SameCircleSearch : public SelectionTest, public ::testing::WithParamInterface<SameCircleCase> {};

// The selected circles of radius 5 and 8 about one centre are the pattern. A candidate pair near x
// 50 is marked only when both its radii and its common centre match within the tolerance, and then
// both circles are marked together. The lone circle has a matching radius but no partner of radius
// 8, so it stays unmarked.
TEST_P(SameCircleSearch, SelectsEveryConcentricPairOfThePatternRadii)
{
    const SameCircleCase& c = GetParam();
    const int p5 = addCircle(0, 0, 5);
    const int p8 = addCircle(0, 0, 8);
    select({p5, p8});
    const int q5 = addCircle(50, 0, c.candidateRadius);
    // Its radius is 0.01 off in every case, so even the case with equal values relies on the
    // tolerance.
    const int q8 = addCircle(50 + c.centreShift, 0, 8.01);
    const int lone = addCircle(100, 0, 5);

    // The result is 1 whether or not a pair is found; only the selection flags tell the cases
    // apart.
    EXPECT_EQ(SearchSameCircles(m_DrawDC, doc->m_Figures.data(), doc->m_DisplayFlags.data(),
                                doc->m_SelectFlags.data(), doc->m_MaskFlags.data(),
                                doc->m_FigureCount),
              1);
    EXPECT_EQ(doc->m_SelectFlags[q5], c.found ? 1 : 0);
    EXPECT_EQ(doc->m_SelectFlags[q8], c.found ? 1 : 0);
    EXPECT_EQ(doc->m_SelectFlags[lone], 0);
}

// Radius and centre are each held to the bound on their own. In BothOffBinary both are off by
// 0.015625, which adds up to 0.03125, more than 0.02, and the pair is still found; 0.03125 in a
// single one of them is refused.
INSTANTIATE_TEST_SUITE_P(Tolerance, SameCircleSearch,
                         ::testing::Values(SameCircleCase{"Equal", 5.0, 0.0, true},
                                           SameCircleCase{"RadiusUp001", 5.01, 0.0, true},
                                           SameCircleCase{"BothOff001", 4.99, 0.01, true},
                                           SameCircleCase{"RadiusUp003", 5.03, 0.0, false},
                                           SameCircleCase{"CentreOff003", 5.0, 0.03, false},
                                           // Differences exact in binary either side
                                           // of the 0.02 bound.
                                           SameCircleCase{"RadiusUpBinary", 5.015625, 0.0, true},
                                           SameCircleCase{"BothOffBinary", 4.984375, 0.015625, true},
                                           SameCircleCase{"RadiusUpBinaryBeyond", 5.03125, 0.0, false},
                                           SameCircleCase{"RadiusDownBinaryBeyond", 4.96875, 0.0, false},
                                           SameCircleCase{"CentreOffBinaryBeyond", 5.0, 0.03125, false}),
                         testparam::CaseName());

struct MeasureCase {
    const char* name;
    int word;
    int kind;
    const char* raw;  // the text before the number trimming
    bool trimmed;
};

class MeasureText : public SelectionTest, public ::testing::WithParamInterface<MeasureCase> {};

// The wanted text is built from the untrimmed form with the same trimming routine the program has,
// so this test pins the prefix and the value but not how the trimming works.
TEST_P(MeasureText, FormatsByTheMeasureWord)
{
    const MeasureCase& c = GetParam();
    ZUKEI z{};
    if (c.kind == FigureKind::Arc)
        gs_SetDxfLine_arc(&z, 0, 0, -12.5, 0, 90);
    else if (c.kind == FigureKind::Circle)
        gs_SetDxfLine_circle(&z, 0, 0, 4);
    else
        gs_SetDxfLine_line(&z, 0, 0, 10, 10);
    std::string expected = c.raw;
    if (c.trimmed)
        ncw_SetStr(&expected, 1);
    // Formatting also draws on the surface, so it starts from a cleared one.
    gs_cls(m_DrawDC, 0);
    EXPECT_EQ(FormatMeasureText(m_DrawDC, z, 17, 200, 200, 0xFFFFFF, 0, "IPAGothic", 2.0, c.word),
              expected);
}

// Word 7 depends on the kind: radius for an arc, diameter for a circle (4 gives 8), and angle for
// a line (10 by 10 gives 45). Word 4 gives no text for a line. Word 32 gives the figure number
// passed in, 17, with its padding kept, hence no trimming.
INSTANTIATE_TEST_SUITE_P(
    Words, MeasureText,
    ::testing::Values(MeasureCase{"ArcRadius", 7, FigureKind::Arc, "  R 12.500000", true},
                      MeasureCase{"CircleDiameter", 7, FigureKind::Circle, "  φ8.000000", true},
                      MeasureCase{"LineAngle", 7, FigureKind::Line, "  A 45.000000", true},
                      MeasureCase{"LineWord4", 4, FigureKind::Line, "", true},
                      MeasureCase{"FigureNumber", 32, FigureKind::Arc, "   17 ", false},
                      MeasureCase{"None", 0, FigureKind::Arc, "", false}),
                         testparam::CaseName());

TEST_F(SelectionTest, MeasureWordZeroDrawsNothing)
{
    ZUKEI z{};
    gs_SetDxfLine_line(&z, 0, 0, 10, 10);
    gs_cls(m_DrawDC, 0);
    FormatMeasureText(m_DrawDC, z, 1, 200, 200, 0xFFFFFF, 0, "IPAGothic", 2.0, 0);
    // Covers 140 by 60 pixels around the text position (200, 200). The assertion stops at the
    // first painted pixel instead of reporting up to 8,400 of them.
    for (int y = 180; y < 240; ++y)
        for (int x = 180; x < 320; ++x)
            ASSERT_EQ(m_DrawDC->pixel(x, y), 0u);
}

} // namespace

namespace {

// A window dragged any way round catches the points inside it: texts by
// their insertion point, class elements by their position.
TEST_F(SelectionTest, AWindowDraggedInAnyDirectionCatchesPointFigures)
{
    const int text = addText(5, 5, 3);
    const int element = addClassElement(1012, 101, 6, 6);
    // With the class limit off, the element is caught whatever class number is current.
    settings().ClassSettings.currentClassOnly = 0;
    // Both diagonals of one square, each in both directions, so the code must put the corners in
    // order before comparing.
    const double corners[4][4] = {{0, 0, 20, 20}, {20, 20, 0, 0}, {0, 20, 20, 0}, {20, 0, 0, 20}};
    for (const auto& c : corners) {
        doc->m_SelectFlags[text] = 0;
        dragWindow(c[0], c[1], c[2], c[3]);
        view->SelectInWindow();
        EXPECT_EQ(doc->m_SelectFlags[text], 1) << c[0] << "," << c[1] << " to " << c[2] << "," << c[3];
    }
    // The area delete reads the same two points, so it is tried with a reversed drag as well.
    dragWindow(20, 20, 0, 0);
    view->DeleteClassElementsInWindow();
    EXPECT_EQ(kind(element), -1012);
}

} // namespace
