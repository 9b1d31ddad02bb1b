// Multi-touch end moves: boxes dragged in the view mark figure ends, the
// marked ends move by the shift, Esc moves them back.
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "figure_edit_fixture.h"

namespace {

// These bits live in flag3 of a figure: one for each end that a box has marked, and one that
// records that the marked ends have been moved. Undo and clear have to reset them, or a later run
// would start from old marks.
constexpr unsigned MovedBit = 1u << 3;
constexpr unsigned StartBit = 1u << 4;
constexpr unsigned EndBit = 1u << 5;

// Every test starts with a shift of (5, 3), so a moved end is easy to tell from one that stayed,
// and x from y.
class MultiTouchTest : public FigureEditTest {
protected:
    void SetUp() override
    {
        FigureEditTest::SetUp();
        settings().CommandInputs.multiTouchShiftX = 5;
        settings().CommandInputs.multiTouchShiftY = 3;
    }
    void box(double x1, double y1, double x2, double y2) { leftDrag(at(x1, y1), at(x2, y2)); }
};

TEST_F(MultiTouchTest, OneBoxStretchesALineByItsMarkedEndAndEscTakesItBack)
{
    send(cmd::MultiTouchArea);
    ASSERT_EQ(qelCADCommandFlg, mode::MultiTouch);
    const int line = addLine(20, 20, 40, 20);
    const int inside = addLine(60, 60, 62, 61);
    // The box holds the end (40, 20) but not the start at x 20. In this mode the release of the
    // drag marks and moves at once, so the end goes to (45, 23) and the line is stretched.
    box(35, 15, 45, 25);
    EXPECT_POINT(fig(line).sx, fig(line).sy, 20, 20);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 45, 23);
    EXPECT_EQ(fig(line).flag3 & (MovedBit | EndBit), MovedBit | EndBit);
    EXPECT_POINT(fig(inside).sx, fig(inside).sy, 60, 60);

    // A changed shift does not change how far the undo moves back.
    settings().CommandInputs.multiTouchShiftX = 50;
    key(Qt::Key_Escape);
    // Going back by the new shift of 50 would put the end at x -5. It returns to 40 because the
    // undo uses the shift that was applied.
    EXPECT_POINT(fig(line).ex, fig(line).ey, 40, 20);
    EXPECT_EQ(fig(line).flag3 & (MovedBit | StartBit | EndBit), 0u);
}

// Both ends lie in the box, so both get the same shift and the line keeps its length and
// direction: (60, 60) goes to (65, 63) and (62, 61) to (67, 64).
TEST_F(MultiTouchTest, ALineWhollyInsideMovesAsAWhole)
{
    send(cmd::MultiTouchArea);
    const int line = addLine(60, 60, 62, 61);
    box(55, 55, 70, 70);
    EXPECT_POINT(fig(line).sx, fig(line).sy, 65, 63);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 67, 64);
}

TEST_F(MultiTouchTest, SeveralBoxesCollectMarksAndExecuteMovesThemOnce)
{
    send(cmd::MultiTouchSeveral);
    const int line = addLine(20, 20, 40, 20);
    const int hidden = addLine(21, 21, 39, 21);
    // The hidden line has an end inside each of the two boxes, so just its display flag keeps it
    // from being marked.
    doc->m_DisplayFlags[hidden] = 0;
    box(15, 15, 25, 25);
    box(35, 15, 45, 25);
    EXPECT_POINT(fig(line).sx, fig(line).sy, 20, 20);  // nothing moved yet
    EXPECT_EQ(fig(line).flag3 & (StartBit | EndBit), StartBit | EndBit);
    EXPECT_EQ(fig(hidden).flag3, 0u);

    send(cmd::MultiTouchExecute);
    send(cmd::MultiTouchExecute);  // the second run moves nothing more
    // Two runs that both moved the line would leave its start at (30, 26); one move gives (25,
    // 23).
    EXPECT_POINT(fig(line).sx, fig(line).sy, 25, 23);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 45, 23);

    // "選択解除" clears the bits of every figure, shown or not.
    fig(hidden).flag3 = StartBit;
    send(cmd::MultiTouchClear);
    EXPECT_EQ(fig(line).flag3, 0u);
    EXPECT_EQ(fig(hidden).flag3, 0u);
}

TEST_F(MultiTouchTest, WithTogglingASecondBoxReleasesAMark)
{
    send(cmd::MultiTouchSeveral);
    const int line = addLine(20, 20, 40, 20);
    box(35, 15, 45, 25);
    box(35, 15, 45, 25);  // without toggling the mark stays
    EXPECT_EQ(fig(line).flag3 & EndBit, EndBit);
    // This command changes what a box does to an end that is already marked: the same drag that
    // kept the mark before now takes it away.
    send(cmd::MultiTouchReleaseOnReset);
    box(35, 15, 45, 25);
    EXPECT_EQ(fig(line).flag3 & EndBit, 0u);
}

// Marking does not depend on the shift, so with (0, 0) the end still gets its bit while its
// coordinates stay the same.
TEST_F(MultiTouchTest, AZeroShiftMarksButMovesNothing)
{
    settings().CommandInputs.multiTouchShiftX = 0;
    settings().CommandInputs.multiTouchShiftY = 0;
    send(cmd::MultiTouchArea);
    const int line = addLine(20, 20, 40, 20);
    box(35, 15, 45, 25);
    EXPECT_EQ(fig(line).flag3 & EndBit, EndBit);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 40, 20);
}

TEST_F(MultiTouchTest, AnArcMovesOnlyWithBothEndsMarkedAndAnAngleDimensionKeepsItsAngles)
{
    send(cmd::MultiTouchArea);
    const int arc = addArc(30, 30, 5, 0, 90);  // (35, 30) to (30, 35)
    // An arc is moved through its centre and cannot be stretched by one end, so with just (35, 30)
    // marked it has to stay in place.
    box(33, 28, 37, 32);                       // only the start
    EXPECT_POINT(fig(arc).sx, fig(arc).sy, 30, 30);
    box(28, 28, 37, 37);  // both ends
    // With both ends marked the centre moves from (30, 30) to (35, 33).
    EXPECT_POINT(fig(arc).sx, fig(arc).sy, 35, 33);

    ZUKEI d{};
    d.type = FigureKind::Dimension;
    d.sx = 60;
    d.sy = 60;
    d.ex = 61;  // angles
    d.ey = 62;
    doc->AddFigure(&d, 0);
    const int dim = doc->m_FigureCount;
    fig(dim).ltype = 81;
    box(55, 55, 70, 70);
    EXPECT_POINT(fig(dim).sx, fig(dim).sy, 65, 63);
    // The angles 61 and 62, read as a point, would lie inside the box too. They stay because ltype
    // 81 says that ex and ey are no point.
    EXPECT_POINT(fig(dim).ex, fig(dim).ey, 61, 62);
}

} // namespace
