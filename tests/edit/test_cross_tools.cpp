// Cut, hidden line and divide at intersections through the real mouse:
// lines crossed by lines, arcs including one over 0 degrees, circles, and
// what the three commands leave of the picked piece.
#include <cmath>

#include "core/CommandIds.h"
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
    send(cmd::CutAtCross);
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
    send(cmd::DivideAtCross);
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
    send(cmd::HiddenLine);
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
    send(cmd::CutAtCross);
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
    send(cmd::DivideAtCross);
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
    send(cmd::CutAtCross);
    const int count = doc->m_FigureCount;
    leftClick(onCircle(0, 0, 30, 0));
    EXPECT_LT(fig(target).type, 0);
    ASSERT_EQ(doc->m_FigureCount, count + 2);
    expectArc(fig(count + 1), 30, 60);
    expectArc(fig(count + 2), 300, 330);
}

// A circle of radius 200 crossed by one line near its right: its long
// side, over 1100 mm of arc, is found like any other piece, and the short
// side is one arc over 0 degrees (a circle has no ends to cut there).
struct LongPieceCase {
    const char* name;
    int command;
    int pieces;
};
class CrossToolLongPiece : public CrossToolTest, public ::testing::WithParamInterface<LongPieceCase> {};

TEST_P(CrossToolLongPiece, APickOnTheLongSideOfABigCircleFindsItsPiece)
{
    const LongPieceCase& c = GetParam();
    view->SavedScale = 1.0;
    GRAPH::SetScale(1.0);
    view->Redraw();
    const QPoint centre = view->rect().center();
    const double cx = worldX(centre), cy = worldY(centre);
    target = addCircle(cx, cy, 200);
    addLine(cx + 190, cy - 100, cx + 190, cy + 100);
    const QPoint pick = onCircle(cx, cy, 200, 180);
    ASSERT_TRUE(view->rect().contains(pick));
    send(c.command);
    const int count = doc->m_FigureCount;
    leftClick(pick);
    EXPECT_NE(status(), " 自動分割処理で図形が参照できませんでした");
    EXPECT_LT(fig(target).type, 0);
    ASSERT_EQ(doc->m_FigureCount, count + c.pieces);
    // The pieces left run round the short side only, or (divided) the
    // whole circle with the long side among them.
    const double crossing = std::acos(190.0 / 200.0) * 180.0 / 3.14159265358979323846;
    double sweep = 0.0;
    bool longSide = false;
    for (int i = count + 1; i <= doc->m_FigureCount; ++i) {
        EXPECT_EQ(fig(i).type, FigureKind::Arc);
        const double s = std::fmod(fig(i).ea - fig(i).sa + 720.0, 360.0);
        sweep += s;
        longSide = longSide || std::fabs(s - (360.0 - 2 * crossing)) < 1e-6;
    }
    EXPECT_NEAR(sweep, c.command == cmd::CutAtCross ? 2 * crossing : 360.0, 1e-6);
    EXPECT_EQ(longSide, c.command != cmd::CutAtCross);
    const ZUKEI& shortSide = fig(doc->m_FigureCount - (c.command == cmd::CutAtCross ? 0 : 1));
    expectArc(shortSide, 360.0 - crossing, crossing);
}

INSTANTIATE_TEST_SUITE_P(Cross, CrossToolLongPiece,
                         ::testing::Values(LongPieceCase{"Cut", cmd::CutAtCross, 1}, LongPieceCase{"Divide", cmd::DivideAtCross, 2},
                                           LongPieceCase{"HiddenLine", cmd::HiddenLine, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossToolTest, ACircleBecomesArcsBetweenItsCrossings)
{
    target = addCircle(0, 0, 30);
    addLine(0, 0, 40 * 0.866025403784, 20);
    addLine(0, 0, -40 * 0.866025403784, 20);
    send(cmd::DivideAtCross);
    const int count = doc->m_FigureCount;
    leftClick(onCircle(0, 0, 30, 90));
    ASSERT_EQ(doc->m_FigureCount, count + 2);
    expectArc(fig(count + 1), 150, 30);
    expectArc(fig(count + 2), 30, 150);
}

TEST_F(CrossToolTest, PiecesThatDoNotFitLeaveTheFigureWhole)
{
    crossedLine();
    send(cmd::DivideAtCross);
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
    send(cmd::CutAtCross);
    leftClick(at(30, 0));
    const Table cut = snapshot();
    key(Qt::Key_Escape);
    expectTable(cut);
}

} // namespace
