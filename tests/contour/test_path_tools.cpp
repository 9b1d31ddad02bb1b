// The NC path tools in a real window: the frame's commands enter them and
// the view's mouse path runs their picks (533 start point, 534 reverse, 536
// pick order, 538 circle start point); height sort, connect, compensation
// and the direction display run from the frame's commands.
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

class PathTools : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // A new drawing starts with its axis cross; these tests want none.
        doc->ClearFigures();
    }
    bool send(int id) { return frame->SendCommand(id); }
    // A move with no button held, as the pointer crosses the window.
    void hover(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), view->mapToGlobal(QPointF(p)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    const ZUKEI& fig(int i) const { return doc->m_Figures[i]; }
    // A closed square 100..200 drawn counter-clockwise from (100, 100).
    void square()
    {
        addLine(100, 100, 200, 100);
        addLine(200, 100, 200, 200);
        addLine(200, 200, 100, 200);
        addLine(100, 200, 100, 100);
    }
    void selectAll(bool on = true)
    {
        for (int i = 1; i <= doc->m_FigureCount; ++i)
            doc->m_SelectFlags[i] = on ? 1 : 0;
    }
    static void expectLine(const ZUKEI& z, double sx, double sy, double ex, double ey)
    {
        EXPECT_EQ(z.type, 101);
        EXPECT_DOUBLE_EQ(z.sx, sx);
        EXPECT_DOUBLE_EQ(z.sy, sy);
        EXPECT_DOUBLE_EQ(z.ex, ex);
        EXPECT_DOUBLE_EQ(z.ey, ey);
    }
    platform::RecordingResponder boxes;
};

// 533 (32969): the picked figure becomes the first of its closed chain.
TEST_F(PathTools, StartPointChange533RotatesTheClosedChain)
{
    square();
    send(cmd::StartPointChange);
    EXPECT_EQ(qelCADCommandFlg, mode::StartPointChange);
    EXPECT_EQ(m_flgraver, 1);
    EXPECT_EQ(status(), "Line Start Point");
    leftClick(at(150, 200));
    expectLine(fig(1), 200, 200, 100, 200);
    expectLine(fig(2), 100, 200, 100, 100);
    expectLine(fig(3), 100, 100, 200, 100);
    expectLine(fig(4), 200, 100, 200, 200);
    EXPECT_EQ(qelCADCommandFlg, mode::StartPointChange);
}

TEST_F(PathTools, StartPointChange533RefusesAnOpenChain)
{
    addLine(100, 100, 200, 100);
    addLine(200, 100, 200, 200);
    addLine(200, 200, 100, 200);
    send(cmd::StartPointChange);
    leftClick(at(200, 150));
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0].rfind("An Open Line cannot be changed.", 0), 0u);
    expectLine(fig(1), 100, 100, 200, 100);
    // A click on nothing does nothing.
    leftClick(at(300, 300));
    EXPECT_EQ(boxes.texts().size(), 1u);
}

// 538: a picked circle takes its start angle from the pointer or from the
// typed angle, and the right button confirms it.
TEST_F(PathTools, CircleStartPoint538FollowsThePointerAndConfirmsOnTheRightButton)
{
    const int c = addCircle(150, 150, 40);
    settings().CommandInputs.inputText.clear();
    send(cmd::StartPointChange);
    leftClick(at(190, 150));
    EXPECT_EQ(qelCADCommandFlg, mode::CircleStartPoint);
    EXPECT_EQ(aline, c);
    EXPECT_EQ(status(), "円の開始点を変更");
    EXPECT_EQ(fx_mSelect, 1);
    EXPECT_EQ(fx_mPopMenu, 1);
    hover(at(150, 190));
    EXPECT_NEAR(dm_sa, 90.0, 1.0);
    rightClick(at(150, 190));
    EXPECT_NEAR(fig(c).sa, 90.0, 1.0);
    EXPECT_NEAR(fig(c).ea, fig(c).sa + 360.0, 1e-9);
    EXPECT_EQ(qelCADCommandFlg, mode::StartPointChange);
    EXPECT_EQ(fx_mSelect, 0);
    EXPECT_EQ(status(), "Ok    Division");
}

TEST_F(PathTools, CircleStartPoint538TypedAngleWinsAndAClockwiseCircleKeepsItsSense)
{
    const int c = addCircle(150, 150, 40);
    doc->m_Figures[c].r = -40.0;
    send(cmd::StartPointChange);
    leftClick(at(190, 150));
    settings().CommandInputs.inputText = "30";
    hover(at(150, 190));
    EXPECT_DOUBLE_EQ(dm_sa, 30.0);
    rightClick(at(150, 190));
    EXPECT_DOUBLE_EQ(fig(c).sa, 390.0);
    EXPECT_DOUBLE_EQ(fig(c).ea, 30.0);
    settings().CommandInputs.inputText.clear();
}

TEST_F(PathTools, CircleStartPoint538RefusesALockedCircle)
{
    const int c = addCircle(150, 150, 40);
    doc->m_Figures[c].flag1 |= 0x4;
    send(cmd::StartPointChange);
    leftClick(at(190, 150));
    EXPECT_EQ(status(), "編集禁止");
    EXPECT_EQ(qelCADCommandFlg, mode::StartPointChange);
}

// 534 (32970): the chain's order and every figure's direction reversed.
TEST_F(PathTools, LineReverse534ReversesAChainOfFive)
{
    for (int i = 0; i < 5; ++i)
        addLine(100 + 20 * i, 100, 120 + 20 * i, 100);
    settings().SelectFilter.DirectionDisplay = 0;
    send(cmd::LineReverse);
    EXPECT_EQ(qelCADCommandFlg, mode::LineReverse);
    leftClick(at(150, 100));
    for (int i = 1; i <= 5; ++i)
        expectLine(fig(i), 220 - 20 * i, 100, 200 - 20 * i, 100);
    EXPECT_EQ(settings().SelectFilter.DirectionDisplay, 1);
    EXPECT_EQ(status(), "Ok  Line Reverse");
}

TEST_F(PathTools, LineReverse534TurnsASingleLineOrACircleOnly)
{
    addLine(100, 100, 200, 100);
    const int c = addCircle(150, -50, 30);
    send(cmd::LineReverse);
    leftClick(at(150, 100));
    expectLine(fig(1), 200, 100, 100, 100);
    leftClick(at(180, -50));
    EXPECT_DOUBLE_EQ(fig(c).r, -30.0);
    EXPECT_DOUBLE_EQ(fig(c).sa, 360.0);
    EXPECT_DOUBLE_EQ(fig(c).ea, 0.0);
    expectLine(fig(1), 200, 100, 100, 100);
}

// 536 (32971, toolbar 32804): the chains stand in the order picked.
TEST_F(PathTools, PathOrder536PutsTheChainsInPickOrder)
{
    addLine(100, 100, 150, 100);  // chain A: 1, 2
    addLine(150, 100, 150, 150);
    addLine(250, 100, 300, 100);  // chain B: 3
    addLine(100, -50, 150, -50);  // chain C: 4, 5
    addLine(150, -50, 150, 0);
    send(cmd::PathOrderButton);
    EXPECT_EQ(qelCADCommandFlg, mode::PathOrder);
    leftClick(at(125, -50));
    leftClick(at(125, 100));
    expectLine(fig(1), 250, 100, 300, 100);
    expectLine(fig(2), 100, -50, 150, -50);
    expectLine(fig(3), 150, -50, 150, 0);
    expectLine(fig(4), 100, 100, 150, 100);
    expectLine(fig(5), 150, 100, 150, 150);
    EXPECT_EQ(settings().SelectFilter.DirectionDisplay, 1);
    EXPECT_EQ(settings().CommandInputs.toolDisplay, 1);
}

// 32973 (toolbar 32803): blocks of equal height, highest first.
TEST_F(PathTools, HeightSort32973OrdersTheSelectedBlocksByFallingHeight)
{
    const double heights[] = {0.0, 10.0, 5.0};
    for (int i = 0; i < 3; ++i) {
        addLine(100, 100 + 50 * i, 200, 100 + 50 * i);
        doc->m_Figures[i + 1].sz = heights[i];
    }
    send(cmd::HeightSortButton);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Non Selection"});
    selectAll();
    send(cmd::HeightSortButton);
    EXPECT_DOUBLE_EQ(fig(1).sz, 10.0);
    EXPECT_DOUBLE_EQ(fig(2).sz, 5.0);
    EXPECT_DOUBLE_EQ(fig(3).sz, 0.0);
}

// 33047 (toolbar 32805): joined into one chain and oriented.
TEST_F(PathTools, ConnectFigures33047JoinsAndOrientsTheSelection)
{
    addLine(200, 200, 100, 200);
    addLine(100, 100, 200, 100);
    addLine(100, 100, 100, 200);  // against the others
    addLine(200, 100, 200, 200);
    ZUKEI text{};
    text.type = 386;
    doc->AddFigure(&text, 0);
    selectAll();
    settings().SelectFilter.DirectionDisplay = 0;
    send(cmd::ConnectFiguresButton);
    EXPECT_EQ(doc->m_SelectFlags[5], 0);
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(fig(i).ex, fig(i + 1).sx, 1e-9) << i;
        EXPECT_NEAR(fig(i).ey, fig(i + 1).sy, 1e-9) << i;
    }
    EXPECT_EQ(settings().SelectFilter.DirectionDisplay, 1);
    // Connected and oriented already: four passes of no correction.
    send(cmd::ConnectFigures);
    EXPECT_EQ(status(), "図形連結　:4 ");
}

// 32980, 32981, 32982: bits 1 and 2 of the selected, shown figures.
TEST_F(PathTools, Compensation32980To32982SetsTheSidesOfTheSelectedFigures)
{
    addLine(100, 100, 200, 100);
    addLine(200, 100, 200, 200);
    addLine(200, 200, 100, 200);
    doc->m_DisplayFlags[3] = 0;
    auto select = [&] {
        doc->m_SelectFlags[1] = 1;
        doc->m_SelectFlags[3] = 1;
    };
    select();
    send(cmd::CompensateRight);
    EXPECT_EQ(boxes.texts().back(), "選択図形の工具径補正 右 を設定ます");
    EXPECT_EQ(fig(1).flag1 & 3u, 3u);
    EXPECT_EQ(doc->m_SelectFlags[1], 0);
    EXPECT_EQ(fig(2).flag1 & 3u, 0u);
    EXPECT_EQ(fig(3).flag1 & 3u, 0u);  // hidden
    select();
    send(cmd::CompensateRelease);
    EXPECT_EQ(fig(1).flag1 & 3u, 2u);  // bit 2 keeps its value
    select();
    boxes.answer(platform::MbResult::Cancel);
    send(cmd::CompensateLeft);
    EXPECT_EQ(fig(1).flag1 & 3u, 2u);
    EXPECT_EQ(doc->m_SelectFlags[1], 1);
    send(cmd::CompensateLeft);
    EXPECT_EQ(boxes.texts().back(), "選択図形の工具径補正 左 を設定ます");
    EXPECT_EQ(fig(1).flag1 & 3u, 1u);
}

TEST_F(PathTools, DirectionDisplay32974TogglesWithItsCheckMarkAndTurnsTheMarkersOff)
{
    SdSelectFilter& f = settings().SelectFilter;
    f.DirectionDisplay = 0;
    f.MarkerDisplay = 1;
    send(cmd::DirectionDisplay);
    EXPECT_EQ(f.DirectionDisplay, 1);
    EXPECT_EQ(f.MarkerDisplay, 0);
    EXPECT_TRUE(frame->Router().state(cmd::DirectionDisplay).checked);
    send(cmd::DirectionDisplay);
    EXPECT_EQ(f.DirectionDisplay, 0);
    EXPECT_FALSE(frame->Router().state(cmd::DirectionDisplay).checked);
}

} // namespace
