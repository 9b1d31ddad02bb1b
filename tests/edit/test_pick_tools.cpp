// The pick-edit tools through the real mouse: extend and shorten, divide
// at a distance, offset copies, move correction, chamfer and trim, each
// with its right-button finish and the Esc undo that restores the table.
#include <cmath>

#include "core/CommandIds.h"
#include "edit_fixture.h"
#include "platform/messagebox.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

using PickToolTest = EditToolTest;

// ---- extend and shorten

struct ExtendCase {
    // With a length given, the pointer just decides the direction. Without one the end goes to
    // where the pointer falls on the line's axis.
    const char* name;
    double length;
    double pointerX;  // pointer on the line's axis after the pick near the end
    double endX;      // where the end lands
};

class ExtendLine : public EditToolTest, public ::testing::WithParamInterface<ExtendCase> {};

// The pick at x 18 is nearer to the end at 20, so that end moves and the start stays exactly 0.
// The pointer is kept 3 above the line to show that its distance from the axis has no effect on
// the result.
TEST_P(ExtendLine, MovesTheNearerEndByTheLengthOrToThePointer)
{
    const ExtendCase& c = GetParam();
    const int line = addLine(0, 0, 20, 0);
    send(cmd::Extend);
    // A length of 0 in the case means that the field is left empty, which lets the end follow the
    // pointer.
    typeB(c.length == 0 ? "" : std::to_string(c.length));
    const Table before = snapshot();
    leftClick(at(18, 0));
    EXPECT_EQ(status(), "図形の延長、縮小");
    hover(at(c.pointerX, 3));
    rightClick(at(c.pointerX, 3));
    EXPECT_NEAR(fig(line).ex, c.endX, 1e-6);
    EXPECT_NEAR(fig(line).ey, 0.0, 1e-9);
    EXPECT_EQ(fig(line).sx, 0.0);

    key(Qt::Key_Escape);
    expectTable(before);
}

// From 20, a pointer at 10 takes 5 off and gives 15, and a pointer at 30 adds 5 and gives 25. In
// the last case the end lands on the pointer's 31.5.
INSTANTIATE_TEST_SUITE_P(Extend, ExtendLine,
                         ::testing::Values(ExtendCase{"ShortensTowardsAPointerInside", 5, 10, 15},
                                           ExtendCase{"LengthensTowardsAPointerBeyond", 5, 30, 25},
                                           ExtendCase{"FollowsThePointerWithoutALength", 0, 31.5, 31.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// An arc of radius 20 about the origin extended or shortened by 5 at the
// end nearer the pick, along its own direction whatever the wrap at 0.
struct ExtendArcCase {
    const char* name;
    double sa, ea;        // the arc
    double pick;          // direction of the pick on the arc
    // The pointer's side of the moving end decides between lengthening and shortening, so this
    // direction has to be compared along the arc and not as a plain number.
    double pointer;       // direction of the pointer, just outside the arc
    double newSa, newEa;  // the angles after the finish
};

class ExtendArc : public EditToolTest, public ::testing::WithParamInterface<ExtendArcCase> {};

TEST_P(ExtendArc, MovesTheNearerEndAlongTheArc)
{
    const ExtendArcCase& c = GetParam();
    const int arc = addArc(0, 0, 20, c.sa, c.ea);
    send(cmd::Extend);
    typeB("5");
    const Table before = snapshot();
    leftClick(onCircle(0, 0, 20, c.pick));
    hover(onCircle(0, 0, 25, c.pointer));
    rightClick(onCircle(0, 0, 25, c.pointer));
    // The remainder drops whole turns, so a start written as 345.68 matches the expected -14.32:
    // they differ by 360, which leaves 0.
    EXPECT_NEAR(std::remainder(fig(arc).sa - c.newSa, 360.0), 0.0, 1e-6);
    EXPECT_NEAR(std::remainder(fig(arc).ea - c.newEa, 360.0), 0.0, 1e-6);
    EXPECT_EQ(fig(arc).r, 20.0);

    key(Qt::Key_Escape);
    expectTable(before);
}

// The length 5 is turned into degrees by its share of the full circumference, 2 * Pi * 20, or
// about 125.66.
constexpr double ArcStep = 5.0 * 360.0 / (2.0 * Pi * 20.0);  // 14.32 degrees

// The last two cases cross 0 degrees. An end at 360 lengthened by the step comes out at 14.32, and
// in an arc from 300 to 60 a pointer at 340 lies inside, so the start moves on to 314.32.
INSTANTIATE_TEST_SUITE_P(
    Extend, ExtendArc,
    ::testing::Values(
        ExtendArcCase{"StartBeyondZeroLengthens", 0, 90, 10, -20, -ArcStep, 90},
        ExtendArcCase{"StartInsideShortens", 0, 90, 10, 40, ArcStep, 90},
        ExtendArcCase{"EndBeyondLengthens", 0, 90, 80, 110, 0, 90 + ArcStep},
        ExtendArcCase{"EndInsideShortens", 0, 90, 80, 50, 0, 90 - ArcStep},
        ExtendArcCase{"EndOverZeroLengthens", 270, 360, 350, 20, 270, ArcStep},
        ExtendArcCase{"StartOverZeroShortens", 300, 60, 310, 340, 300 + ArcStep, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickToolTest, ExtendingACornerArcClearsItsMark)
{
    const int arc = addArc(0, 0, 10, 0, 90);
    doc->m_Figures[arc].flag3 = 1;
    send(cmd::Extend);
    // A length of 0 makes the end follow the pointer, here from 90 to 120 degrees. An arc whose
    // end has moved no longer fits its corner, so the mark in flag3 has to go.
    typeB("0");
    leftClick(onCircle(0, 0, 10, 80));
    hover(onCircle(0, 0, 12, 120));
    rightClick(onCircle(0, 0, 12, 120));
    // The pointer's pixel decides the angle.
    EXPECT_NEAR(fig(arc).ea, 120.0, 1.0);
    EXPECT_FALSE(cornerMarked(fig(arc)));
}

TEST_F(PickToolTest, AnEditLockedFigureIsRefused)
{
    const int line = addLine(0, 0, 20, 0);
    // This bit of flag1 locks a figure against editing.
    doc->m_Figures[line].flag1 |= 1u << 2;
    const Table before = snapshot();
    for (int id : {cmd::Extend, cmd::Divide, cmd::Offset}) {
        send(id);
        leftClick(at(18, 0));
        EXPECT_EQ(status(), "編集禁止");
        // The refused pick must leave no figure held, or the right click that follows would finish
        // the tool on a locked line.
        EXPECT_EQ(fx_mSelect, 0);
        rightClick(at(10, 5));
    }
    expectTable(before);
}

// ---- divide at a point

TEST_F(PickToolTest, DividesALineAtADistanceFromTheNearerEndWithAGap)
{
    // The pick at x 45 is nearer the end at 50, so the distance of 10 puts the cut at 40. The gap
    // of 2 is shared by both sides, which leaves 0 to 39 and 41 to 50.
    const int line = addLine(0, 0, 50, 0);
    send(cmd::Divide);
    typeA("10");
    typeB("2");
    const Table before = snapshot();
    leftClick(at(45, 0));
    hover(at(44, 2));
    rightClick(at(44, 2));
    // The original record keeps the first piece and a single new record at the end of the table
    // takes the other.
    ASSERT_EQ(doc->m_FigureCount, before.count + 1);
    expectPoint(fig(line).ex, fig(line).ey, 39, 0);
    expectPoint(last().sx, last().sy, 41, 0);
    expectPoint(last().ex, last().ey, 50, 0);
    EXPECT_EQ(status(), "Ok  Division");

    key(Qt::Key_Escape);
    expectTable(before);
}

// With distance and gap both 0 the cut falls in the middle. The circle is treated as running from
// 0 to 360, so it splits at 180: its own record becomes the first arc, without its corner mark,
// and a new one holds the second.
TEST_F(PickToolTest, DividesACircleIntoTwoArcsAtItsMiddle)
{
    const int circle = addCircle(0, 0, 10);
    doc->m_Figures[circle].flag3 = 1;
    send(cmd::Divide);
    typeA("0");
    typeB("0");
    leftClick(onCircle(0, 0, 10, 30));
    hover(onCircle(0, 0, 12, 40));
    rightClick(onCircle(0, 0, 12, 40));
    EXPECT_EQ(fig(circle).type, FigureKind::Arc);
    EXPECT_NEAR(fig(circle).sa, 0.0, 1e-9);
    EXPECT_NEAR(fig(circle).ea, 180.0, 1e-6);
    EXPECT_FALSE(cornerMarked(fig(circle)));
    EXPECT_EQ(last().type, FigureKind::Arc);
    EXPECT_NEAR(last().sa, 180.0, 1e-6);
    EXPECT_NEAR(last().ea, 360.0, 1e-6);
}

// The distance 60 is longer than the line's 50. The error already shows while the pointer moves,
// and the right click after it must not divide at some other place.
TEST_F(PickToolTest, ADistanceBeyondTheFigureCancelsTheFinish)
{
    addLine(0, 0, 50, 0);
    send(cmd::Divide);
    typeA("60");
    const Table before = snapshot();
    leftClick(at(45, 0));
    hover(at(44, 2));
    EXPECT_EQ(status(), "divid err");
    rightClick(at(44, 2));
    expectTable(before);
}

TEST_F(PickToolTest, ADivisionAtAFullTableChangesNothing)
{
    addLine(0, 0, 50, 0);
    send(cmd::Divide);
    typeA("10");
    const Table before = snapshot();
    // This leaves no free record, while a division needs one for the second piece. The check has
    // to come before the line is shortened, or half of it would be lost.
    doc->m_FigureMax = doc->m_FigureCount + FigureTable::Reserve - 1;
    // The responder records the text of a message box, so the test can count the boxes and compare
    // the message.
    platform::RecordingResponder boxes;
    leftClick(at(45, 0));
    hover(at(44, 2));
    rightClick(at(44, 2));
    expectTable(before);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], FigureTable::FullMessage);
}

// ---- offset and move correction

TEST_F(PickToolTest, OffsetAppendsCopiesAtOneTwoAndThreeTimesTheDistanceOnThePointersSide)
{
    // The first value is the number of copies and the second the distance between them. With the
    // pointer at y 10 the copies go up, to y 2, 4 and 6.
    addLine(0, 0, 50, 0);
    send(cmd::Offset);
    typeA("3");
    typeB("2");
    const Table before = snapshot();
    leftClick(at(25, 0));
    EXPECT_EQ(status(), "図形の補正");
    hover(at(25, 10));
    rightClick(at(25, 10));
    ASSERT_EQ(doc->m_FigureCount, before.count + 3);
    for (int i = 1; i <= 3; ++i) {
        const ZUKEI& copy = fig(before.count + i);
        expectPoint(copy.sx, copy.sy, 0, 2.0 * i, 1e-6);
        expectPoint(copy.ex, copy.ey, 50, 2.0 * i, 1e-6);
    }
    EXPECT_EQ(status(), "Ok   Offset");

    key(Qt::Key_Escape);
    expectTable(before);
}

TEST_F(PickToolTest, OffsetCopiesOfAnArcGrowOutwardsAndInwardsStopAtTheCentre)
{
    addArc(0, 0, 10, 0, 90);
    send(cmd::Offset);
    typeA("3");
    typeB("4");
    const Table before = snapshot();
    // The pointer at radius 5 lies inside the arc, so each copy has a radius 4 smaller than the
    // one before.
    leftClick(onCircle(0, 0, 10, 45));
    hover(onCircle(0, 0, 5, 45));
    rightClick(onCircle(0, 0, 5, 45));
    // 10 - 4 and 10 - 8 are made; 10 - 12 would turn the arc inside out.
    ASSERT_EQ(doc->m_FigureCount, before.count + 2);
    EXPECT_NEAR(fig(before.count + 1).r, 6.0, 1e-9);
    EXPECT_NEAR(fig(before.count + 2).r, 2.0, 1e-9);
}

// This tool shares the distance field with the offset but appends nothing. The pointer below the
// line makes the shift -2, and Esc has to bring back the coordinates of the same record.
TEST_F(PickToolTest, MoveCorrectionMovesTheFigureItself)
{
    const int line = addLine(0, 0, 50, 0);
    send(cmd::MoveOffset);
    typeB("2");
    const Table before = snapshot();
    leftClick(at(25, 0));
    hover(at(25, -10));
    rightClick(at(25, -10));
    EXPECT_EQ(doc->m_FigureCount, before.count);
    expectPoint(fig(line).sx, fig(line).sy, 0, -2, 1e-6);
    expectPoint(fig(line).ex, fig(line).ey, 50, -2, 1e-6);

    key(Qt::Key_Escape);
    expectTable(before);
}

// ---- chamfer

TEST_F(PickToolTest, ChamferCutsBothLinesAndJoinsThemWithAMarkedLine)
{
    const int a = addLine(0, 0, 50, 0);
    const int b = addLine(0, 0, 0, 50);
    doc->m_Figures[a].layer = 7;
    doc->m_Figures[a].color = 0x0000FF;
    send(cmd::Edge);
    EXPECT_EQ(settings().CommandInputs.chamferSize, 5.0);
    const Table before = snapshot();
    // One click on the shared corner picks both lines, so the chamfer needs no second pick.
    leftClick(at(0, 0));
    EXPECT_EQ(status(), "Ｃ面");
    hover(at(5, 5));
    EXPECT_EQ(status(), "Ｃ面における移動処理");
    rightClick(at(5, 5));
    ASSERT_EQ(doc->m_FigureCount, before.count + 1);
    // Each line is cut by the size 5 along its own direction, and the new line joins the two cut
    // ends, from (5, 0) to (0, 5).
    expectPoint(fig(a).sx, fig(a).sy, 5, 0);
    expectPoint(fig(b).sx, fig(b).sy, 0, 5);
    const ZUKEI& edge = last();
    expectPoint(edge.sx, edge.sy, 5, 0);
    expectPoint(edge.ex, edge.ey, 0, 5);
    expectPoint(edge.sa, edge.ea, 0, 0);
    EXPECT_TRUE(cornerMarked(edge));
    // The joining line takes its layer and colour from the first line, whose values were set apart
    // from the defaults for this check.
    EXPECT_EQ(edge.layer, 7);
    EXPECT_EQ(edge.color, 0x0000FFu);
    EXPECT_EQ(status(), "Ok    Edge");
    const int later = addLine(80, 0, 90, 0);
    EXPECT_FALSE(cornerMarked(fig(later)));
    // The extra line was added to show that the corner mark does not pass on to the next figure
    // drawn. Lowering the count drops it again, so that the Esc below meets the table as the
    // chamfer left it.
    doc->m_FigureCount = later - 1;

    key(Qt::Key_Escape);
    expectTable(before);
}

TEST_F(PickToolTest, ChamferOnAnArcTurnsItsStartAngleByTheArcLength)
{
    const int line = addLine(10, 0, 40, 0);
    const int arc = addArc(0, 0, 10, 0, 90);
    send(cmd::Edge);
    leftClick(at(10, 0));
    hover(at(8, 3));
    rightClick(at(8, 3));
    // On an arc the size is measured along the curve: 5 on a radius of 10 is 360 / 62.83 * 5,
    // about 28.65 degrees. The line at the same corner is cut straight, from 10 to 15.
    EXPECT_NEAR(fig(arc).sa, 360.0 / (2 * Pi * 10) * 5, 1e-9);
    expectPoint(fig(line).sx, fig(line).sy, 15, 0);
}

TEST_F(PickToolTest, ASizeBelowTheLimitReleasesAChamfer)
{
    const int a = addLine(0, 0, 50, 0);
    const int b = addLine(0, 0, 0, 50);
    send(cmd::Edge);
    leftClick(at(0, 0));
    hover(at(5, 5));
    rightClick(at(5, 5));
    const int edge = doc->m_FigureCount;
    const Table chamfered = snapshot();

    typeB("0");
    // The pick falls on the middle of the chamfer line from (5, 0) to (0, 5). With a size of 0
    // this left click is enough to release it, without a right-button finish.
    leftClick(at(2.5, 2.5));
    // The released line keeps its record with a negative type, so the figures after it keep their
    // numbers and Esc can bring it back.
    EXPECT_LT(fig(edge).type, 0);
    expectPoint(fig(a).sx, fig(a).sy, 0, 0);
    expectPoint(fig(b).sx, fig(b).sy, 0, 0);

    key(Qt::Key_Escape);
    expectTable(chamfered);
}

// One line is just 4 long and cannot give up 5. The other is long enough, but it must not be cut
// on its own, so the whole table stays as it was.
TEST_F(PickToolTest, AChamferAsLongAsAFigureChangesNothing)
{
    addLine(0, 0, 4, 0);
    addLine(0, 0, 0, 50);
    send(cmd::Edge);
    const Table before = snapshot();
    leftClick(at(0, 0));
    hover(at(5, 5));
    rightClick(at(5, 5));
    expectTable(before);
}

// ---- trim

// A tool's prompt in the message pane goes when the user chooses another
// tool: the trim's after a trim, the bend's right after its start.
TEST_F(PickToolTest, ChoosingAnotherToolClearsThePromptOfTheOneThatEnds)
{
    // After the second pick the trim asks for a first line again, so its prompt is still in the
    // pane when the next tool starts. The tool that ends has to clear it.
    addLine(0, 0, 50, 0);
    addLine(30, -20, 30, 20);
    send(cmd::Trim1);
    leftClick(at(10, 0));
    leftClick(at(30, 10));
    ASSERT_EQ(status(2), "Please 1st　Line");
    send(cmd::DrawLine);  // line drawing
    EXPECT_EQ(status(2), "");

    send(cmd::BendDevelop);  // bend development
    ASSERT_FALSE(status(2).empty());
    send(cmd::DrawCircle);  // circle drawing
    EXPECT_EQ(status(2), "");
}

// The lines cross at (30, 0). The pointer chooses the part of the first line that stays: on the
// left the piece from 0 to 30 is kept. The second line just marks the crossing, so its whole
// record must stay the same.
TEST_F(PickToolTest, TrimOneCutsTheFirstLineBackToTheCrossingOnThePointersSide)
{
    const int h = addLine(0, 0, 50, 0);
    const int v = addLine(30, -20, 30, 20);
    send(cmd::Trim1);
    const Table before = snapshot();
    leftClick(at(10, 0));
    EXPECT_EQ(status(2), "Please 2nd　Line");
    leftClick(at(30, 10));
    EXPECT_EQ(status(2), "Please 1st　Line");
    hover(at(10, 3));
    EXPECT_EQ(status(), "トリム  flg  1");
    hover(at(45, 3));
    EXPECT_EQ(status(), "トリム  flg  3");
    // The pointer was last on the far side, so it goes back before the finish; the side it is on
    // at the right click decides the result.
    hover(at(12, 3));
    rightClick(at(12, 3));
    expectPoint(fig(h).ex, fig(h).ey, 30, 0);
    expectPoint(fig(h).sx, fig(h).sy, 0, 0);
    expectSameRecord(fig(v), before.figures[v], v);
    EXPECT_EQ(status(), "Ok    Trim");

    key(Qt::Key_Escape);
    expectTable(before);
}

// The pointer at (20, 10) lies left of the upright line and above the level one. The first
// therefore keeps x 0 to 30 and the second y 0 to 20, both ending at the crossing (30, 0).
TEST_F(PickToolTest, TrimTwoCutsBothFiguresEachOnThePointersSide)
{
    const int h = addLine(0, 0, 50, 0);
    const int v = addLine(30, -20, 30, 20);
    send(cmd::Trim2);
    const Table before = snapshot();
    leftClick(at(10, 0));
    leftClick(at(30, 10));
    hover(at(20, 10));
    EXPECT_EQ(status(), "トリム  flg  2");
    rightClick(at(20, 10));
    expectPoint(fig(h).ex, fig(h).ey, 30, 0);
    expectPoint(fig(v).sx, fig(v).sy, 30, 0);
    expectPoint(fig(v).ex, fig(v).ey, 30, 20);

    key(Qt::Key_Escape);
    expectTable(before);
}

// The line cuts the circle at 0 and 180 degrees. The pointer at 60 lies in the upper half, so that
// half stays and the record changes its type from circle to arc.
TEST_F(PickToolTest, ACircleTrimmedAgainstALineBecomesAnArc)
{
    const int circle = addCircle(0, 0, 10);
    addLine(-20, 0, 20, 0);
    send(cmd::Trim1);
    leftClick(onCircle(0, 0, 10, 90));
    leftClick(at(-15, 0));
    hover(onCircle(0, 0, 10, 60));
    rightClick(onCircle(0, 0, 10, 60));
    EXPECT_EQ(fig(circle).type, FigureKind::Arc);
    EXPECT_NEAR(fig(circle).sa, 0.0, 1e-9);
    EXPECT_NEAR(fig(circle).ea, 180.0, 1e-6);
}

// The two lines are parallel, so no crossing exists. After the message both picks are dropped, and
// the prompt after the next click shows that it counted as the first pick again.
TEST_F(PickToolTest, FiguresThatDoNotCrossStartThePicksAgain)
{
    addLine(0, 0, 50, 0);
    addLine(0, 10, 50, 10);
    send(cmd::Trim1);
    platform::RecordingResponder boxes;
    leftClick(at(10, 0));
    leftClick(at(10, 10));
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "Err トリム ");
    EXPECT_EQ(fx_mSelect, 0);
    leftClick(at(20, 0));
    EXPECT_EQ(status(2), "Please 2nd　Line");
}

// The first pick belongs to the command that was left. If it were kept, the click at (30, 10)
// would count as the second and the prompt would ask for a first line.
TEST_F(PickToolTest, ChoosingTrimAgainStartsWithTheFirstFigure)
{
    addLine(0, 0, 50, 0);
    addLine(30, -20, 30, 20);
    send(cmd::Trim1);
    leftClick(at(10, 0));
    send(cmd::Trim2);
    leftClick(at(30, 10));
    EXPECT_EQ(status(2), "Please 2nd　Line");
    EXPECT_EQ(fx_mSelect, 0);
}

} // namespace

namespace {

// The joining line needs one record and there is none, so neither line may be shortened. The Esc
// afterwards shows that the refused step left no undo that could change the table.
TEST_F(PickToolTest, AChamferAtAFullTableChangesNothingAndSaysSo)
{
    addLine(0, 0, 50, 0);
    addLine(0, 0, 0, 50);
    send(cmd::Edge);
    const Table before = snapshot();
    doc->m_FigureMax = doc->m_FigureCount + FigureTable::Reserve - 1;
    platform::RecordingResponder boxes;
    leftClick(at(0, 0));
    hover(at(5, 5));
    rightClick(at(5, 5));
    expectTable(before);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], FigureTable::FullMessage);
    key(Qt::Key_Escape);
    expectTable(before);
}

} // namespace
