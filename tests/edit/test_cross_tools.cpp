// Cut, hidden line and divide at intersections through the real mouse:
// lines crossed by lines, arcs including one over 0 degrees, circles, and
// what the three commands leave of the picked piece.
#include "edit_fixture.h"
#include "platform/messagebox.h"

namespace {

class CrossToolTest : public EditToolTest {
protected:
    // A line along the x axis crossed at x = 20 and x = 40.
    void crossedLine()
    {
        target = addLine(0, 0, 60, 0);
        addLine(20, -10, 20, 10);
        addLine(40, -10, 40, 10);
    }
    void expectLine(const ZUKEI& z, double x1, double x2) const
    {
        EXPECT_EQ(z.type, FigureKind::Line);
        expectPoint(z.sx, z.sy, x1, 0);
        expectPoint(z.ex, z.ey, x2, 0);
    }
    void expectArc(const ZUKEI& z, double sa, double ea) const
    {
        EXPECT_EQ(z.type, FigureKind::Arc);
        EXPECT_NEAR(z.sa, sa, 1e-6);
        EXPECT_NEAR(z.ea, ea, 1e-6);
    }
    int target = 0;
};

TEST_F(CrossToolTest, CutRemovesThePieceBetweenTheCrossingsAndKeepsTheOthers)
{
    crossedLine();
    send(33100);
    const int count = doc->m_FigureCount;
    leftClick(at(30, 0));
    EXPECT_LT(fig(target).type, 0);
    ASSERT_EQ(doc->m_FigureCount, count + 2);
    expectLine(fig(count + 1), 40, 60);
    expectLine(fig(count + 2), 0, 20);
}

TEST_F(CrossToolTest, DivideReplacesTheLineByItsPiecesEndStartMiddle)
{
    crossedLine();
    send(33102);
    const int count = doc->m_FigureCount;
    leftClick(at(30, 0));
    ASSERT_EQ(doc->m_FigureCount, count + 3);
    expectLine(fig(count + 1), 40, 60);
    expectLine(fig(count + 2), 0, 20);
    expectLine(fig(count + 3), 20, 40);
}

TEST_F(CrossToolTest, HiddenLineRestylesThePickedPieceOnly)
{
    crossedLine();
    settings().CurrentAttributes.grLstyle = LineType::Hidden;
    settings().CurrentAttributes.grLcolr = 0x0000FF;
    const ZUKEI original = fig(target);
    send(33101);
    const int count = doc->m_FigureCount;
    leftClick(at(10, 0));
    // The pick lies before the first crossing: the end piece, then the
    // restyled start piece.
    ASSERT_EQ(doc->m_FigureCount, count + 2);
    expectLine(fig(count + 1), 20, 60);
    EXPECT_EQ(fig(count + 1).ltype, original.ltype);
    expectLine(fig(count + 2), 0, 20);
    EXPECT_EQ(fig(count + 2).ltype, LineType::Hidden);
    EXPECT_EQ(fig(count + 2).color, 0x0000FFu);
    EXPECT_EQ(fig(count + 2).lwidth, original.lwidth);
}

TEST_F(CrossToolTest, CrossingsOnAnExtensionOnlyDoNotSplit)
{
    target = addLine(0, 0, 60, 0);
    addLine(80, -10, 80, 10);
    send(33100);
    const Table before = snapshot();
    leftClick(at(30, 0));
    expectTable(before);
}

TEST_F(CrossToolTest, MaskedAndHiddenFiguresDoNotSplit)
{
    target = addLine(0, 0, 60, 0);
    const int masked = addLine(20, -10, 20, 10);
    const int hidden = addLine(40, -10, 40, 10);
    doc->m_MaskFlags[masked] = 1;
    doc->m_DisplayFlags[hidden] = 0;
    send(33102);
    const Table before = snapshot();
    leftClick(at(30, 0));
    expectTable(before);
}

TEST_F(CrossToolTest, AnArcOverZeroDegreesIsCutBetweenItsCrossings)
{
    // The arc runs from 300 over 0 to 60 degrees; radial lines cross it at
    // 330 and 30.
    target = addArc(0, 0, 30, 300, 60);
    addLine(0, 0, 40 * 0.866025403784, -20);
    addLine(0, 0, 40 * 0.866025403784, 20);
    send(33100);
    const int count = doc->m_FigureCount;
    leftClick(onCircle(0, 0, 30, 0));
    EXPECT_LT(fig(target).type, 0);
    ASSERT_EQ(doc->m_FigureCount, count + 2);
    expectArc(fig(count + 1), 30, 60);
    expectArc(fig(count + 2), 300, 330);
}

TEST_F(CrossToolTest, ACircleBecomesArcsBetweenItsCrossings)
{
    target = addCircle(0, 0, 30);
    addLine(0, 0, 40 * 0.866025403784, 20);
    addLine(0, 0, -40 * 0.866025403784, 20);
    send(33102);
    const int count = doc->m_FigureCount;
    leftClick(onCircle(0, 0, 30, 90));
    ASSERT_EQ(doc->m_FigureCount, count + 3);
    expectArc(fig(count + 1), 150, 360);
    expectArc(fig(count + 2), 0, 30);
    expectArc(fig(count + 3), 30, 150);
}

TEST_F(CrossToolTest, PiecesThatDoNotFitLeaveTheFigureWhole)
{
    crossedLine();
    send(33102);
    const Table before = snapshot();
    doc->m_FigureCount = FigureTable::AppendLimit - 1;
    platform::RecordingResponder boxes;
    leftClick(at(30, 0));
    EXPECT_GT(fig(target).type, 0);
    EXPECT_EQ(doc->m_FigureCount, FigureTable::AppendLimit - 1);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], FigureTable::FullMessage);
    doc->m_FigureCount = before.count;
}

TEST_F(CrossToolTest, EscAfterACutLeavesThePieces)
{
    crossedLine();
    send(33100);
    leftClick(at(30, 0));
    const Table cut = snapshot();
    key(Qt::Key_Escape);
    expectTable(cut);
}

} // namespace
