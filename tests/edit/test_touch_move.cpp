// Touch move of a figure end through the view's mouse path: press on the
// end, drag, release at the target.
#include <cmath>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "figure_edit_fixture.h"

namespace {

class TouchMoveTest : public FigureEditTest {
protected:
    void SetUp() override
    {
        FigureEditTest::SetUp();
        send(cmd::TouchMove);
        ASSERT_EQ(qelCADCommandFlg, mode::TouchMove);
    }
    // The world point the release at the pixel of (x, y) lands on.
    QPointF target(double x, double y) { return {worldX(at(x, y)), worldY(at(x, y))}; }
};

TEST_F(TouchMoveTest, DraggingALineStartMovesOnlyThatEndAndKeepsTheAttributes)
{
    const int line = addLine(20, 20, 40, 20);
    fig(line).ltype = 2;
    fig(line).layer = 7;
    fig(line).color = 0x123456;
    fig(line).flag1 = 0x04;
    leftDrag(at(20, 20), at(25, 30));
    const QPointF t = target(25, 30);
    EXPECT_POINT(fig(line).sx, fig(line).sy, t.x(), t.y());
    EXPECT_POINT(fig(line).ex, fig(line).ey, 40, 20);
    EXPECT_EQ(fig(line).ltype, 2);
    EXPECT_EQ(fig(line).layer, 7);
    EXPECT_EQ(fig(line).color, 0x123456u);
    EXPECT_EQ(fig(line).flag1, 0x04u);

    // Esc puts the line back as it was at the press.
    key(Qt::Key_Escape);
    EXPECT_POINT(fig(line).sx, fig(line).sy, 20, 20);
}

TEST_F(TouchMoveTest, DraggingAnArcEndKeepsTheOtherEndAndTheRadius)
{
    const int arc = addArc(40, 40, 10, 0, 90);  // (50, 40) to (40, 50)
    // A press on the arc just short of its end snaps to the end.
    leftDrag(at(40 + 10 * std::cos(1.48), 40 + 10 * std::sin(1.48)), at(42, 55));
    const QPointF t = target(42, 55);
    const ZUKEI& a = fig(arc);
    EXPECT_NEAR(a.r, 10.0, 1e-9);
    double sx = 0, sy = 0, ex = 0, ey = 0;
    gs_getGeoEdgePoint(a, &sx, &sy, 1);
    gs_getGeoEdgePoint(a, &ex, &ey, 2);
    EXPECT_NEAR(sx, 50.0, 1e-6);
    EXPECT_NEAR(sy, 40.0, 1e-6);
    EXPECT_NEAR(ex, t.x(), 1e-6);
    EXPECT_NEAR(ey, t.y(), 1e-6);
    // The centre nearer the old one: the arc bends, it does not flip.
    EXPECT_LT(std::hypot(a.sx - 40.0, a.sy - 40.0), 6.0);
}

TEST_F(TouchMoveTest, AnArcEndBeyondTheDiameterAndACircleStayUnchanged)
{
    const int arc = addArc(40, 40, 10, 0, 90);
    const ZUKEI before = fig(arc);
    leftDrag(at(40 + 10 * std::cos(1.48), 40 + 10 * std::sin(1.48)), at(75, 60));  // more than 20 from (50, 40)
    EXPECT_DOUBLE_EQ(fig(arc).sx, before.sx);
    EXPECT_DOUBLE_EQ(fig(arc).sa, before.sa);
    EXPECT_DOUBLE_EQ(fig(arc).ea, before.ea);

    const int circle = addCircle(60, 60, 5);
    leftDrag(at(65, 60), at(68, 62));
    EXPECT_POINT(fig(circle).sx, fig(circle).sy, 60, 60);
    EXPECT_DOUBLE_EQ(fig(circle).r, 5.0);
}

TEST_F(TouchMoveTest, ThePressAwayFromAnEndLeavesTheLine)
{
    // A scale at which the press lies well beyond the snap distance of the
    // ends, whatever the window's size.
    view->SavedScale = 4.0;
    GRAPH::SetScale(view->SavedScale);
    const int line = addLine(20, 20, 40, 20);
    view->Redraw();
    leftDrag(at(30, 20), at(30, 30));
    EXPECT_POINT(fig(line).sx, fig(line).sy, 20, 20);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 40, 20);
}

TEST_F(TouchMoveTest, APressOnNoFigureLeavesTheDrawingUnchanged)
{
    const int line = addLine(20, 20, 40, 20);
    view->Redraw();
    doc->SetModified(false);
    leftDrag(at(120, 120), at(20, 20));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_POINT(fig(line).sx, fig(line).sy, 20, 20);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 40, 20);
    EXPECT_EQ(doc->m_Figures[0].type, FigureKind::Empty);

    // The same drag from the line's end moves it.
    leftDrag(at(20, 20), at(25, 30));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_POINT(fig(line).sx, fig(line).sy, worldX(at(25, 30)), worldY(at(25, 30)));
}

} // namespace
