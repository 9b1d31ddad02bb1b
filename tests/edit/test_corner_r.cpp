// The corner R tool through the real mouse: rounding two lines, a line and
// an arc, two arcs; releasing a rounding; rounding it anew; turning an
// ordinary arc into a corner; and the Esc undo of each step.
#include <cmath>

#include "core/CommandIds.h"
#include "edit_fixture.h"
#include "platform/messagebox.h"

namespace {

class CornerRTest : public EditToolTest {
protected:
    void startCornerR(const std::string& radius)
    {
        send(cmd::CornerR);
        typeA(radius);
    }
    // Press on one figure and release on the other, then choose the
    // candidate nearest `choose` and confirm with the right button.
    void roundCorner(QPoint onFirst, QPoint onSecond, QPoint choose)
    {
        leftDrag(onFirst, onSecond);
        hover(choose);
        rightClick(choose);
    }
    // A click on the shared end of twoLines(), then the candidate nearest
    // the inside of the corner confirmed with the right button.
    void cornerAtSharedEnd()
    {
        leftClick(at(0, 0));
        hover(at(2, 2));
        rightClick(at(2, 2));
    }
    // Two lines meeting at (0, 0): along +x and along +y.
    void twoLines()
    {
        l1 = addLine(0, 0, 50, 0);
        l2 = addLine(0, 0, 0, 50);
    }
    int l1 = 0, l2 = 0;
};

TEST_F(CornerRTest, RoundsTwoLinesWithAnArcThatRemembersTheCorner)
{
    twoLines();
    startCornerR("5");
    const Table before = snapshot();
    roundCorner(at(25, 0), at(0, 25), at(2, 2));

    ASSERT_EQ(doc->m_FigureCount, before.count + 1);
    expectPoint(fig(l1).sx, fig(l1).sy, 5, 0);
    expectPoint(fig(l2).sx, fig(l2).sy, 0, 5);
    const ZUKEI& arc = last();
    EXPECT_EQ(arc.type, FigureKind::Arc);
    EXPECT_NEAR(arc.r, 5.0, 1e-9);
    expectPoint(arc.sx, arc.sy, 5, 5);
    expectPoint(arc.ex, arc.ey, 0, 0);
    EXPECT_TRUE(cornerMarked(arc));
    EXPECT_EQ(arc.color, fig(l1).color);
    // The mark belongs to the rounding alone.
    const int later = addLine(80, 0, 90, 0);
    EXPECT_FALSE(cornerMarked(fig(later)));
    doc->m_FigureCount = later - 1;

    key(Qt::Key_Escape);
    expectTable(before);
}

TEST_F(CornerRTest, RoundsALineAndAnArc)
{
    // The arc leaves the line's start upwards: centre (-50, 0), radius 50.
    const int line = addLine(0, 0, 50, 0);
    const int arc = addArc(-50, 0, 50, 0, 90);
    startCornerR("5");
    const Table before = snapshot();
    roundCorner(at(25, 0), onCircle(-50, 0, 50, 45), at(3, 2));

    ASSERT_EQ(doc->m_FigureCount, before.count + 1);
    // The rounding touches the line (centre 5 above it) and the circle
    // from outside (centre 55 from its centre).
    const double cx = -50 + std::sqrt(55.0 * 55.0 - 25.0);
    const ZUKEI& r = last();
    EXPECT_NEAR(r.r, 5.0, 1e-6);
    expectPoint(r.sx, r.sy, cx, 5, 1e-6);
    expectPoint(fig(line).sx, fig(line).sy, cx, 0, 1e-6);
    const double tangent = std::atan2(5.0, cx + 50) * 180 / 3.14159265358979323846;
    EXPECT_NEAR(fig(arc).sa, tangent, 1e-6);
    EXPECT_NEAR(fig(arc).ea, 90.0, 1e-9);
    expectPoint(r.ex, r.ey, 0, 0);

    key(Qt::Key_Escape);
    expectTable(before);
}

TEST_F(CornerRTest, RoundsTwoArcs)
{
    // Arc a leaves (0, 0) upwards, arc b arrives there from the right.
    const int a = addArc(-50, 0, 50, 0, 90);
    const int b = addArc(0, -50, 50, 0, 90);
    startCornerR("5");
    const Table before = snapshot();
    const double c = -25 + std::sqrt(55.0 * 55.0 - 1250.0) / std::sqrt(2.0);
    roundCorner(onCircle(-50, 0, 50, 45), onCircle(0, -50, 50, 45), at(c, c));

    ASSERT_EQ(doc->m_FigureCount, before.count + 1);
    const ZUKEI& r = last();
    EXPECT_NEAR(r.r, 5.0, 1e-6);
    expectPoint(r.sx, r.sy, c, c, 1e-6);
    // Both arcs end where the rounding touches them.
    const double ta = std::atan2(c, c + 50) * 180 / 3.14159265358979323846;
    const double tb = std::atan2(c + 50, c) * 180 / 3.14159265358979323846;
    EXPECT_NEAR(fig(a).sa, ta, 1e-6);
    EXPECT_NEAR(fig(b).ea, tb, 1e-6);
    expectPoint(r.ex, r.ey, 0, 0);

    key(Qt::Key_Escape);
    expectTable(before);
}

TEST_F(CornerRTest, RadiusZeroReleasesTheRoundingAndEscBringsItBack)
{
    twoLines();
    startCornerR("5");
    roundCorner(at(25, 0), at(0, 25), at(2, 2));
    const int arc = doc->m_FigureCount;
    const Table rounded = snapshot();

    typeA("0");
    const QPoint onArc = onCircle(5, 5, 5, 225);
    leftClick(onArc);
    EXPECT_LT(fig(arc).type, 0);
    expectPoint(fig(l1).sx, fig(l1).sy, 0, 0);
    expectPoint(fig(l2).sx, fig(l2).sy, 0, 0);
    EXPECT_EQ(doc->m_FigureCount, rounded.count);

    key(Qt::Key_Escape);
    expectTable(rounded);
}

TEST_F(CornerRTest, ClickingARoundingWithANewRadiusReplacesIt)
{
    twoLines();
    startCornerR("5");
    roundCorner(at(25, 0), at(0, 25), at(2, 2));
    const int arc = doc->m_FigureCount;
    const Table rounded = snapshot();

    typeA("3");
    leftClick(onCircle(5, 5, 5, 225));
    // A move far enough from the click to count chooses the candidate.
    hover(at(2, 0.5));
    rightClick(at(2, 0.5));
    EXPECT_LT(fig(arc).type, 0);
    ASSERT_EQ(doc->m_FigureCount, rounded.count + 1);
    EXPECT_NEAR(last().r, 3.0, 1e-9);
    expectPoint(last().sx, last().sy, 3, 3);
    EXPECT_TRUE(cornerMarked(last()));
    expectPoint(fig(l1).sx, fig(l1).sy, 3, 0);

    key(Qt::Key_Escape);
    expectTable(rounded);
}

TEST_F(CornerRTest, AnOrdinaryArcBetweenTwoLinesBecomesACornerOfItsRadius)
{
    // Lines cut back by 4 and an unmarked arc of radius 4 between them:
    // one touches it with its start, the other with its end.
    l1 = addLine(4, 0, 50, 0);
    l2 = addLine(0, 50, 0, 4);
    const int arc = addArc(4, 4, 4, 180, 270);
    startCornerR("5");
    const Table before = snapshot();
    const QPoint onArc = onCircle(4, 4, 4, 225);
    leftClick(onArc);
    EXPECT_EQ(settings().CommandInputs.cornerRadius, 4.0);
    EXPECT_LT(fig(arc).type, 0);
    expectPoint(fig(l1).sx, fig(l1).sy, 0, 0);
    expectPoint(fig(l2).ex, fig(l2).ey, 0, 0);

    // A move far enough from the click to count chooses the candidate.
    hover(at(2, 0.5));
    rightClick(at(2, 0.5));
    ASSERT_EQ(doc->m_FigureCount, before.count + 1);
    EXPECT_NEAR(last().r, 4.0, 1e-9);
    EXPECT_TRUE(cornerMarked(last()));

    key(Qt::Key_Escape);
    expectTable(before);
}

TEST_F(CornerRTest, AClickOnTheSharedEndRoundsTheCornerAndEscMakesItSharpAgain)
{
    twoLines();
    startCornerR("5");
    const Table before = snapshot();
    cornerAtSharedEnd();
    ASSERT_EQ(doc->m_FigureCount, before.count + 1);
    EXPECT_NEAR(last().r, 5.0, 1e-9);
    EXPECT_TRUE(cornerMarked(last()));
    expectPoint(fig(l1).sx, fig(l1).sy, 5, 0);
    expectPoint(fig(l2).sx, fig(l2).sy, 0, 5);

    key(Qt::Key_Escape);
    expectTable(before);
}

// A second corner after a first: arcs a and b rounded where they meet,
// then line w, whose free end touches nothing, and line z, which starts
// at a's other end and meets w. A press on w's middle released on z
// rounds w and z; the same press on w's free end snaps to that end, finds
// no second figure there and sets up nothing, so that nothing of the
// first corner is rounded again.
class SecondCornerR : public CornerRTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondCornerR, RoundsOnlyTheFiguresOfItsOwnCorner)
{
    const bool pressOnTheFreeEnd = GetParam();
    const int a = addArc(-30, 0, 30, 0, 90);
    const int b = addArc(0, -30, 30, 0, 90);
    const int z = addLine(-30, 30, -30, 60);
    const int w = addLine(-30, 60, 0, 60);
    startCornerR("5");
    const double c = -15 + std::sqrt(1550.0) / 2;
    roundCorner(onCircle(-30, 0, 30, 45), onCircle(0, -30, 30, 45), at(c, c));
    ASSERT_EQ(doc->m_FigureCount, b + 3);
    const Table first = snapshot();

    roundCorner(pressOnTheFreeEnd ? at(0, 60) : at(-15, 60), at(-30, 45), at(-27, 57));
    if (pressOnTheFreeEnd) {
        expectTable(first);
        EXPECT_EQ(status(), "コーナーＲを作成できませんせん");
        EXPECT_EQ(status(2), "コーナーＲを作成することが出来ません");
        return;
    }
    ASSERT_EQ(doc->m_FigureCount, first.count + 1);
    EXPECT_NEAR(last().r, 5.0, 1e-9);
    expectPoint(last().sx, last().sy, -25, 55);
    expectPoint(last().ex, last().ey, -30, 60);
    expectPoint(fig(z).ex, fig(z).ey, -30, 55);
    expectPoint(fig(w).sx, fig(w).sy, -25, 60);
    // The first corner's arc keeps its ends.
    expectSameRecord(fig(a), first.figures[a], a);
}

INSTANTIATE_TEST_SUITE_P(Corner, SecondCornerR, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "PressOnAFreeEnd" : "PressOnTheMiddle");
});

// A corner rounded (or chamfered) through a click on its shared end, then
// a set-up that is refused: Esc has nothing of the refused step to take
// back and leaves every figure as it stands.
struct RefusedSetUp {
    const char* name;
    int command;  // corner R with radius 5, or chamfer with its size 5
    double releaseX, releaseY;
};

class CornerEscAfterRefusal : public CornerRTest, public ::testing::WithParamInterface<RefusedSetUp> {};

TEST_P(CornerEscAfterRefusal, LeavesEveryFigureAsItStands)
{
    const RefusedSetUp& c = GetParam();
    twoLines();
    // Two lines that cross but share no end.
    addLine(20, 20, 60, 20);
    addLine(40, 10, 40, 40);
    send(c.command);
    if (c.command == cmd::CornerR)
        typeA("5");
    const Table sharp = snapshot();
    cornerAtSharedEnd();
    ASSERT_EQ(doc->m_FigureCount, sharp.count + 1);
    EXPECT_TRUE(cornerMarked(last()));
    const Table done = snapshot();

    leftDrag(at(30, 20), at(c.releaseX, c.releaseY));
    expectTable(done);
    key(Qt::Key_Escape);
    expectTable(done);
}

INSTANTIATE_TEST_SUITE_P(
    Corner, CornerEscAfterRefusal,
    ::testing::Values(RefusedSetUp{"CornerRNoCommonEnd", cmd::CornerR, 40, 30},
                      RefusedSetUp{"CornerRReleasedBesideEveryFigure", cmd::CornerR, 80, 45},
                      RefusedSetUp{"ChamferNoCommonEnd", cmd::Edge, 40, 30},
                      RefusedSetUp{"ChamferReleasedBesideEveryFigure", cmd::Edge, 80, 45}),
    [](const auto& info) { return std::string(info.param.name); });

struct CornerFailure {
    const char* name;
    double x2, y2, x3, y3;  // the second line
    double px, py;          // a point on it
    const char* radius;
    const char* message;
};

class CornerRFailures : public CornerRTest, public ::testing::WithParamInterface<CornerFailure> {};

TEST_P(CornerRFailures, LeaveTheTableAndSayWhy)
{
    const CornerFailure& c = GetParam();
    l1 = addLine(0, 0, 50, 0);
    l2 = addLine(c.x2, c.y2, c.x3, c.y3);
    startCornerR(c.radius);
    const Table before = snapshot();
    leftDrag(at(25, 0), at(c.px, c.py));
    EXPECT_EQ(status(), c.message);
    rightClick(at(2, 2));
    expectTable(before);
}

INSTANTIATE_TEST_SUITE_P(
    Corner, CornerRFailures,
    ::testing::Values(CornerFailure{"RadiusTooLarge", 0, 0, 0, 20, 0, 10, "40", "半径が大きすぎる"},
                      CornerFailure{"NoCommonEnd", 20, -20, 20, 20, 20, 10, "5", "共通点が存在しない"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CornerRTest, AFullTableKeepsTheCornerSharpAndSaysSo)
{
    twoLines();
    startCornerR("5");
    const Table before = snapshot();
    doc->m_FigureMax = doc->m_FigureCount + FigureTable::Reserve - 1;
    platform::RecordingResponder boxes;
    roundCorner(at(25, 0), at(0, 25), at(2, 2));
    expectTable(before);
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts().back(), FigureTable::FullMessage);
    // Nothing was changed, so Esc has nothing to take back.
    key(Qt::Key_Escape);
    expectTable(before);
}

} // namespace
