// Figures built by clicks in the real view: lines with and without the
// two-click option, rectangles, circles, arcs and a tangent line through
// the candidate table and the right-button confirm.
#include <cmath>

#include "core/CommandModes.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "view_fixture.h"
#include "test_param_name.h"

namespace {

// Each test picks a command and its typed inputs, makes a mouse gesture through the view and then
// reads the document and the command globals. A gesture ends in one of two ways: figures are
// appended at once, or candidates are put in m_CulCandidates with fx_mSelect at 1. In the second
// case a pointer move chooses an entry, kept in view->m_nCandidate, and a right click appends it.
// Figures and candidates are both read from index 1, so the figures a gesture adds start at before
// + 1. The command globals outlive a test, which is why the base fixture resets them before and
// after each one.
class ConstructionTest : public ViewTest {
protected:
    // Overwrites the text and the length on every call, so leaving them out clears what an earlier
    // command typed. A pending construction is not touched; tests that change command with one
    // open press Esc first.
    void startCommand(int code, const std::string& text = {}, double length = 0.0)
    {
        qelCADCommandFlg = code;
        settings().CommandInputs.inputText = text;
        settings().CommandInputs.inputValue = length;
    }
    // The option is bit 5 of option word 11. Binding the word by reference writes the result back
    // into the settings the view works with.
    void setTwoClick(bool on)
    {
        auto& w = settings().OptionWords[11];
        w = static_cast<std::uint16_t>(gs_BitSetNo(w, 5, on ? 1 : 0));
    }
};

struct LineCase {
    const char* name;
    bool twoClick;
};

class LineByClicks : public ConstructionTest, public ::testing::WithParamInterface<LineCase> {};

// Both parameter cases use the same two pixels, so one set of expectations covers the drag and the
// two separate clicks.
TEST_P(LineByClicks, AppendsOneLineFromTheFirstToTheSecondPoint)
{
    setTwoClick(GetParam().twoClick);
    startCommand(mode::Line);
    const int before = doc->m_FigureCount;
    const QPoint a = at(150, 150);
    const QPoint b = at(250, 190);
    if (GetParam().twoClick) {
        leftClick(a);
        // These moves have no button held, unlike those inside leftDrag; the second point comes
        // from the next click alone.
        QTest::mouseMove(view, (a + b) / 2);
        QTest::mouseMove(view, b);
        leftClick(b);
    } else {
        leftDrag(a, b);
    }
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    const ZUKEI& z = last();
    EXPECT_EQ(z.type, FigureKind::Line);
    // The expected ends are the world points of the clicked pixels, not 150 or 250, because at()
    // goes through whole pixels and the way back need not give the same number.
    EXPECT_DOUBLE_EQ(z.sx, worldX(a));
    EXPECT_DOUBLE_EQ(z.sy, worldY(a));
    EXPECT_DOUBLE_EQ(z.ex, worldX(b));
    EXPECT_DOUBLE_EQ(z.ey, worldY(b));
    EXPECT_EQ(status(), "\n\n単純線");

    // The surface shows the line in its colour.
    const COLORREF colour = settings().CurrentAttributes.grLcolr;
    EXPECT_EQ(z.color, colour);
    const QPoint mid = at((z.sx + z.ex) / 2, (z.sy + z.ey) / 2);
    bool found = false;
    // Rounding the midpoint to a pixel can miss the drawn line by a row. The line is shallow,
    // about 40 up over 100 across, so looking one row up and down is enough.
    for (int dy = -1; dy <= 1; ++dy)
        found = found || m_DrawDC->pixel(mid.x(), mid.y() + dy) == colour;
    EXPECT_TRUE(found);
    // The window has to show what the drawing surface holds, so this fails if the line is drawn
    // but not carried over to the window.
    EXPECT_EQ(view->WindowDC()->pixel(mid.x(), mid.y()), m_DrawDC->pixel(mid.x(), mid.y()));

    if (GetParam().twoClick) {
        // A third click starts the next line: nothing is added yet.
        leftClick(at(300, 120));
        EXPECT_EQ(doc->m_FigureCount, before + 1);
        // 1 means that the first point of a new line is held and the second is awaited.
        EXPECT_EQ(m_2PointMouseCount, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Options, LineByClicks,
                         ::testing::Values(LineCase{"DragOneClick", false}, LineCase{"TwoClicks", true}),
                         testparam::CaseName());

TEST_F(ConstructionTest, LineClickWithoutDragAddsNothing)
{
    startCommand(mode::Line);
    const int before = doc->m_FigureCount;
    leftClick(at(150, 150));
    EXPECT_EQ(doc->m_FigureCount, before);
}

TEST_F(ConstructionTest, ContinuousLineStartsAtTheLastEnd)
{
    startCommand(mode::Line);
    settings().CommandInputs.continuousLine = 1;
    leftDrag(at(150, 150), at(250, 150));
    // Copied before the second drag, since last() refers to whichever figure is newest and would
    // then give the second line.
    const double bx = last().ex;
    const double by = last().ey;
    const QPoint d = at(260, 230);
    // The press at (150, 250) is deliberately away from the first line's end: with the continuous
    // option only the release point may count.
    leftDrag(at(150, 250), d);
    EXPECT_DOUBLE_EQ(last().sx, bx);
    EXPECT_DOUBLE_EQ(last().sy, by);
    EXPECT_DOUBLE_EQ(last().ex, worldX(d));
    EXPECT_DOUBLE_EQ(last().ey, worldY(d));
}

// The text is what the user types and the angle is the direction in degrees expected from it; an
// empty text means 0.
struct RectangleCase {
    const char* name;
    const char* text;
    double angle;
};

class RectangleByClicks : public ConstructionTest,
                          public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(RectangleByClicks, AppendsFourClockwiseSidesAndEscRemovesThem)
{
    startCommand(mode::Rectangle, GetParam().text);
    const int before = doc->m_FigureCount;
    const QPoint a = at(150, 120);
    const QPoint b = at(230, 230);
    leftDrag(a, b);
    ASSERT_EQ(doc->m_FigureCount, before + 4);
    // The count from before the rectangle is what Esc goes back to further down.
    EXPECT_EQ(settings().MoveSettings.SavedFigureCount, before);
    double area = 0.0;
    for (int i = 1; i <= 4; ++i) {
        const ZUKEI& s = doc->m_Figures[before + i];
        // The index wraps, so side 4 is compared with side 1 and the chain has to close.
        const ZUKEI& n = doc->m_Figures[before + (i % 4) + 1];
        EXPECT_EQ(s.type, FigureKind::Line);
        EXPECT_NEAR(s.ex, n.sx, 1e-9);  // a closed chain
        EXPECT_NEAR(s.ey, n.sy, 1e-9);
        // Sums twice the signed area. For the unrotated case, about 80 by 110, it comes to about
        // -17600; the sign gives the direction of travel.
        area += s.sx * s.ey - s.ex * s.sy;
        // Sides run at the angle or at the angle + 90.
        const double a1 = std::fmod(gs_GetAngle(s.sx, s.sy, s.ex, s.ey) - GetParam().angle + 720.0, 90.0);
        // The angle is folded into 0 to 90: a side at 120 in the 30 degree case gives 120 - 30 +
        // 720 = 810, which leaves 0. Rounding may also leave a value just under 90, hence the
        // second half of the test.
        EXPECT_TRUE(a1 < 1e-6 || a1 > 90.0 - 1e-6) << a1;
    }
    EXPECT_LT(area, 0.0);  // clockwise with y up
    // The clicked points are opposite corners.
    const ZUKEI& first = doc->m_Figures[before + 1];
    // Sides 1 and 3 start at opposite corners, so their starts lie one diagonal apart. Only that
    // length is compared, not which corner was clicked first.
    const ZUKEI& third = doc->m_Figures[before + 3];
    EXPECT_NEAR(std::hypot(first.sx - third.sx, first.sy - third.sy),
                std::hypot(worldX(a) - worldX(b), worldY(a) - worldY(b)), 1e-9);

    key(Qt::Key_Escape);
    EXPECT_EQ(doc->m_FigureCount, before);
    EXPECT_EQ(status(), "Cansel");
}

INSTANTIATE_TEST_SUITE_P(Angles, RectangleByClicks,
                         ::testing::Values(RectangleCase{"NoAngle", "", 0.0},
                                           RectangleCase{"Angle30", "30", 30.0}),
                         testparam::CaseName());

// The rectangle raises the count by 4 and the line by 1. Going back to the rectangle's saved count
// would take the line away too, so Esc has to leave all five.
TEST_F(ConstructionTest, EscInTheRectangleToolSparesFiguresDrawnSinceWithAnotherTool)
{
    startCommand(mode::Rectangle);
    const int before = doc->m_FigureCount;
    leftDrag(at(150, 120), at(230, 230));
    ASSERT_EQ(doc->m_FigureCount, before + 4);
    startCommand(mode::Line);
    leftDrag(at(150, 250), at(250, 260));
    ASSERT_EQ(doc->m_FigureCount, before + 5);
    startCommand(mode::Rectangle);
    key(Qt::Key_Escape);
    EXPECT_EQ(doc->m_FigureCount, before + 5);
    EXPECT_EQ(last().type, FigureKind::Line);
}

TEST_F(ConstructionTest, RectangleOfZeroHeightCreatesNothing)
{
    startCommand(mode::Rectangle, "30");
    const int before = doc->m_FigureCount;
    // The points lie on one line of the 30 degree direction.
    view->ConstructFigureByClicks(1, 0, 150.0, 120.0);
    // World coordinates are passed straight in, because clicked pixels could not lie exactly on
    // the slanted line. The points differ by about 69.3 across and 40 up, yet the height measured
    // across the 30 degree direction is 0.
    view->ConstructFigureByClicks(2, 0, 150.0 + 80.0 * std::cos(M_PI / 6),
                                  120.0 + 80.0 * std::sin(M_PI / 6));
    EXPECT_EQ(doc->m_FigureCount, before);
}

TEST_F(ConstructionTest, RectangleNeedsRoomForAllFourSides)
{
    platform::RecordingResponder boxes;
    startCommand(mode::Rectangle);
    // Only the count is moved, to one below the limit. The rectangle must then be refused whole,
    // with no first side left behind.
    doc->m_FigureCount = FigureTable::AppendLimit - 1;
    leftDrag(at(150, 120), at(230, 230));
    EXPECT_EQ(doc->m_FigureCount, FigureTable::AppendLimit - 1);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "  これ以上登録は出来ません");
}

TEST_F(ConstructionTest, CircleByCentreAndRadius)
{
    startCommand(mode::Circle, "5");
    const int before = doc->m_FigureCount;
    const QPoint c = at(150, 150);
    leftClick(c);
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    EXPECT_EQ(last().type, FigureKind::Circle);
    EXPECT_DOUBLE_EQ(last().sx, worldX(c));
    EXPECT_DOUBLE_EQ(last().sy, worldY(c));
    EXPECT_DOUBLE_EQ(last().r, 5.0);
    // Its rightmost point is drawn in its colour.
    const QPoint edge = at(last().sx + 5.0, last().sy);
    bool found = false;
    // The 3 by 3 search allows for a pixel of rounding in the position of the edge.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            found = found || m_DrawDC->pixel(edge.x() + dx, edge.y() + dy) == last().color;
    EXPECT_TRUE(found);
}

// The points are 40 apart and the radius is 30, so the centres lie sqrt(900 - 400), about 22.4,
// above and below the chord. The pointer at (170, 170) is close to the upper one at about (170,
// 172.4).
TEST_F(ConstructionTest, ArcThroughTwoPointsIsConfirmedByTheRightButton)
{
    startCommand(mode::Circle, "30");
    const int before = doc->m_FigureCount;
    const QPoint a = at(150, 150);
    const QPoint b = at(190, 150);
    leftDrag(a, b);
    EXPECT_EQ(fx_mSelect, 1);
    EXPECT_EQ(status(), "2点を通過する円弧を作成");
    // The drag only offers candidates; the document must not grow before the right click.
    EXPECT_EQ(doc->m_FigureCount, before);

    // Choose the candidate whose centre lies above the chord.
    QTest::mouseMove(view, at(170, 170));
    EXPECT_NE(view->m_nCandidate, 0);
    EXPECT_EQ(status(), platform::formatC("選択番号 %d", view->m_nCandidate));
    rightClick(at(170, 170));
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    const ZUKEI& arc = last();
    EXPECT_EQ(arc.type, FigureKind::Arc);
    // The sign of r is left out of the check; only its size has to match the typed radius.
    EXPECT_NEAR(std::fabs(arc.r), 30.0, 1e-9);
    for (QPoint p : {a, b})
        EXPECT_NEAR(std::hypot(worldX(p) - arc.sx, worldY(p) - arc.sy), 30.0, 1e-6);
    EXPECT_EQ(fx_mSelect, 0);
    EXPECT_EQ(fx_mPopMenu, 0);  // the context-menu step cleared it
}

// The start is 100 from the centre and the radius is 30, so the tangents touch at about (211,
// 178.6) and (211, 121.4). The pointer at (200, 175) is nearer the upper one.
TEST_F(ConstructionTest, TangentLineToACircleThroughTheCandidates)
{
    const int circle = addCircle(220, 150, 30);
    view->Redraw();
    startCommand(mode::Line);
    const int before = doc->m_FigureCount;
    const QPoint p1 = at(120, 150);
    leftDrag(p1, at(220, 180));  // onto the circle's top
    // addCircle returns the figure's index, and bline holds the index of the figure picked at the
    // second point.
    EXPECT_EQ(bline, circle);
    EXPECT_EQ(status(), "点と円の垂線を作成");
    EXPECT_EQ(fx_mSelect, 1);

    QTest::mouseMove(view, at(200, 175));
    rightClick(at(200, 175));
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    const ZUKEI& z = last();
    EXPECT_EQ(z.type, FigureKind::Line);
    EXPECT_NEAR(z.sx, worldX(p1), 1e-9);
    EXPECT_NEAR(z.sy, worldY(p1), 1e-9);
    // The end touches the circle and the line is tangent there.
    const double ex = z.ex - 220.0, ey = z.ey - 150.0;
    EXPECT_NEAR(std::hypot(ex, ey), 30.0, 1e-6);
    // A tangent is perpendicular to the radius at the touching point, so the dot product is 0:
    // here about -9 * 91 + 28.6 * 28.6.
    EXPECT_NEAR(ex * (z.ex - z.sx) + ey * (z.ey - z.sy), 0.0, 1e-6);
    EXPECT_GT(z.ey, 150.0);  // the upper tangent, nearer the pointer
}

TEST_F(ConstructionTest, LineDragsBetweenPickedFiguresLeaveTheirConstructionPending)
{
    addLine(120, 150, 220, 150);
    addLine(250, 100, 250, 200);
    view->Redraw();
    startCommand(mode::Line);
    const int before = doc->m_FigureCount;
    struct Case {
        QPoint from, to;
        const char* message;
        // The entries from 1 up to this number must have kind 1, a line: one perpendicular from a
        // point, or the two bisectors of a pair of lines.
        int candidates;  // line candidates pending, 0 none
    };
    const Case cases[] = {
        {at(170, 230), at(170, 150), "点と線の垂線1を作成", 1},
        {at(170, 150), at(250, 170), "作成中\n\n2線図形選択\n\n２分角度線", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        leftDrag(c.from, c.to);
        EXPECT_EQ(doc->m_FigureCount, before);
        EXPECT_EQ(status(), c.message);
        EXPECT_EQ(fx_mSelect, 1);
        for (int i = 1; i <= c.candidates; ++i)
            EXPECT_EQ(m_CulCandidates[i].kind, 1) << i;
        key(Qt::Key_Escape);
    }

    // From a line to nothing there is no start point.
    platform::RecordingResponder boxes;
    // The recorder is made after the loop, so the single box counted below belongs to this drag.
    leftDrag(at(170, 150), at(170, 230));
    EXPECT_EQ(doc->m_FigureCount, before);
    EXPECT_EQ(fx_mSelect, 0);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0],
              "線作図中、弟１図形に参照があったが,線の開始点を求めることが出来ませんでした");
}

// The start is 5 from the centre of a circle of radius 40. The failure must leave fx_mSelect at 0,
// or a later right click would find a step to confirm.
TEST_F(ConstructionTest, FailedConstructionLeavesNothingPending)
{
    addCircle(220, 150, 40);
    view->Redraw();
    startCommand(mode::Line);
    // From inside the circle there is no tangent.
    leftDrag(at(215, 150), at(220, 190));
    EXPECT_EQ(fx_mSelect, 0);
    EXPECT_EQ(status(), "選択に失敗しました");
}

TEST_F(ConstructionTest, RebuiltCandidatesForgetTheChosenEntry)
{
    platform::RecordingResponder boxes;
    startCommand(mode::Circle, "30");
    const int before = doc->m_FigureCount;
    leftDrag(at(150, 150), at(190, 150));
    QTest::mouseMove(view, at(170, 170));
    ASSERT_NE(view->m_nCandidate, 0);
    // Esc drops the step; a new construction refills the table, and a
    // commit without a new choice has no entry.
    key(Qt::Key_Escape);
    leftDrag(at(150, 100), at(190, 100));
    ASSERT_EQ(fx_mSelect, 1);
    EXPECT_EQ(view->m_nCandidate, 0);
    // The click falls on the pixel where the drag was released, with no move between, so nothing
    // chooses a candidate. Entry 0 must be reported in a box and not appended as a figure.
    rightClick(at(190, 100));
    EXPECT_EQ(doc->m_FigureCount, before);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("SELECT NO=0"), std::string::npos);
}

TEST_F(ConstructionTest, ThreePointCircleIsNotDerailedByALineLength)
{
    // A line with an angle and a length: one click leaves its candidate.
    startCommand(mode::Line, "0", 25.0);
    leftClick(at(150, 150));
    EXPECT_EQ(fx_mSelect, 1);
    EXPECT_EQ(m_CulCandidates[1].kind, 1);
    EXPECT_NEAR(std::hypot(m_CulCandidates[1].ex - m_CulCandidates[1].sx,
                           m_CulCandidates[1].ey - m_CulCandidates[1].sy),
                25.0, 1e-9);
    key(Qt::Key_Escape);

    // Without the text a click adds no zero-length line.
    startCommand(mode::Line);
    const int before = doc->m_FigureCount;
    leftClick(at(160, 230));
    EXPECT_EQ(doc->m_FigureCount, before);

    // The circle without a radius starts its first stage.
    startCommand(mode::Circle);
    leftDrag(at(150, 150), at(190, 150));
    EXPECT_EQ(status(), "3点を通過する円の作成中     通過点を入力してください");
    // The first drag gives two of the three points and pflg at 1 marks that stage; the second drag
    // supplies the last point and leaves a candidate of kind 2.
    EXPECT_EQ(pflg, 1);
    leftDrag(at(160, 230), at(170, 180));
    EXPECT_EQ(status(), "3点を通過する円の作成");
    EXPECT_EQ(fx_mSelect, 1);
    EXPECT_EQ(m_CulCandidates[1].kind, 2);
}

struct NormalArcCase {
    const char* name;
    const char* text;  // the radius as typed
    double length;     // the sweep as typed
    // What the candidates must show once the typed values have been checked.
    double radius, sweep;
};

class NormalArcValues : public ConstructionTest,
                        public ::testing::WithParamInterface<NormalArcCase> {};

// A radius of 1 or 100 is kept, while 0 and 150 both become 20, so a value out of range is
// replaced and not moved to the nearest bound. A sweep of 95 becomes 90.
TEST_P(NormalArcValues, RadiusAndSweepOutsideTheirRangesTakeTheDefaults)
{
    const NormalArcCase& c = GetParam();
    addLine(120, 220, 220, 220);
    view->Redraw();
    startCommand(mode::NormalArc, c.text, c.length);
    leftClick(at(215, 220));
    ASSERT_EQ(fx_mSelect, 1);
    // No pointer move has made a choice, so all four candidates have to carry the same radius and
    // sweep.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const CulCandidate& arc = m_CulCandidates[i];
        ASSERT_EQ(arc.kind, 2);
        EXPECT_NEAR(std::fabs(arc.r), c.radius, 1e-9);
        // Adding 720 keeps the value positive before the remainder: a start at 350 and an end at
        // 35 give -315 + 720 = 405, which leaves 45.
        const double sweep = std::fmod(gs_GetAngle(arc.cx, arc.cy, arc.ex, arc.ey) -
                                           gs_GetAngle(arc.cx, arc.cy, arc.sx, arc.sy) + 720.0,
                                       360.0);
        EXPECT_NEAR(sweep, c.sweep, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, NormalArcValues,
                         ::testing::Values(NormalArcCase{"ZeroRadius", "0", 45.0, 20.0, 45.0},
                                           NormalArcCase{"BeyondBothRanges", "150", 95.0, 20.0, 90.0},
                                           NormalArcCase{"LowerBounds", "1", 90.0, 1.0, 90.0},
                                           NormalArcCase{"UpperBounds", "100", 30.0, 100.0, 30.0}),
                         testparam::CaseName());

TEST_F(ConstructionTest, CrossLinesOnACircle)
{
    addCircle(200, 150, 5);
    view->Redraw();
    startCommand(mode::CrossLine, "30");
    // Taken after the circle is added, so only the two cross lines count as new.
    const int before = doc->m_FigureCount;
    leftClick(at(205, 150));
    ASSERT_EQ(doc->m_FigureCount, before + 2);
    for (int i = 1; i <= 2; ++i) {
        const ZUKEI& z = doc->m_Figures[before + i];
        // The length is the diameter, 2 * 5, and the midpoint is the circle's centre although the
        // click was on its edge at (205, 150).
        EXPECT_NEAR(std::hypot(z.ex - z.sx, z.ey - z.sy), 10.0, 1e-9);
        EXPECT_NEAR((z.sx + z.ex) / 2, 200.0, 1e-9);
        EXPECT_NEAR((z.sy + z.ey) / 2, 150.0, 1e-9);
    }
    // The typed 30 is the direction of the first line; the second line's direction is not checked
    // here.
    EXPECT_NEAR(gs_GetAngle(doc->m_Figures[before + 1].sx, doc->m_Figures[before + 1].sy,
                            doc->m_Figures[before + 1].ex, doc->m_Figures[before + 1].ey),
                30.0, 1e-9);
}

} // namespace
