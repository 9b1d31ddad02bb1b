// The step table: a tool registered for a command code gets its steps from
// the real mouse and key path of the view, in order, with what the click
// dispatcher found.
#include <QMouseEvent>

#include <string>
#include <vector>

#include "view/ToolSteps.h"
#include "view_fixture.h"
#include "core/CommandModes.h"

namespace {

// A command code no subsystem uses.
constexpr int TestTool = 4321;

class ToolStepsTest : public ViewTest {
protected:
    // A tool that logs every step; its click leaves a pick pending, its
    // finisher "appends" so that Esc has something to undo.
    ToolSteps loggingTool()
    {
        auto logStep = [this](const char* name) {
            return [this, name](DrawingWindow& v, unsigned, int, int) {
                EXPECT_EQ(&v, view);
                log.push_back(name);
            };
        };
        ToolSteps s;
        s.press = logStep("press");
        s.hover = [this](DrawingWindow&, unsigned, int, int) {
            // Hovers with the button down and up look alike; log each kind once.
            const std::string name = m_LDragFlg ? "hover down" : "hover up";
            if (log.empty() || log.back() != name)
                log.push_back(name);
        };
        s.release = [this](DrawingWindow& v, unsigned flags, int x, int y) {
            log.push_back("release");
            toolstep::ClickStep2(v, flags, x, y);
        };
        s.click = [this](DrawingWindow&, const ToolClick& c) {
            log.push_back("click");
            click = c;
            fx_mSelect = 1;
            fx_mPopMenu = 1;
            return 0;
        };
        s.dragPreview = [this](DrawingWindow&, unsigned, int, int) {
            if (log.back() != "preview")
                log.push_back("preview");
        };
        s.finishRight = [this](DrawingWindow&, unsigned, int x, int y) {
            log.push_back("finish");
            finishAt = QPoint(x, y);
            fx_mUndo = 1;
        };
        s.rightRelease = logStep("right release");
        s.undo = [this](DrawingWindow&) { log.push_back("undo"); };
        return s;
    }

    std::vector<std::string> log;
    ToolClick click;
    QPoint finishAt;
};

TEST_F(ToolStepsTest, MousePathAndEscRunTheToolsSteps)
{
    const int line = addLine(100.0, 100.0, 150.0, 100.0);
    RegisterToolSteps(TestTool, loggingTool());
    qelCADCommandFlg = TestTool;
    view->Redraw();

    // Press away from the line, drag onto its end and release there.
    const QPoint end = at(150.0, 100.0);
    leftDrag(at(120.0, 140.0), end);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "hover down", "release", "click"}));
    EXPECT_EQ(click.step, 2);
    EXPECT_EQ(click.x, end.x());
    EXPECT_EQ(click.y, end.y());
    EXPECT_EQ(click.nearest, line);
    EXPECT_EQ(click.snapped, 1);
    EXPECT_DOUBLE_EQ(click.wx, 150.0);
    EXPECT_DOUBLE_EQ(click.wy, 100.0);

    // The pending pick: moves preview, the right button finishes.
    QTest::mouseMove(view, at(130.0, 130.0));
    QTest::mouseMove(view, at(135.0, 125.0));
    rightClick(at(135.0, 125.0));
    EXPECT_EQ(finishAt, at(135.0, 125.0));
    EXPECT_EQ(fx_mSelect, 0);
    EXPECT_EQ(fx_mPopMenu, 0);

    key(Qt::Key_Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "hover down", "release", "click",
                                             "preview", "finish", "right release", "undo"}));
    EXPECT_EQ(fx_mUndo, 0);

    // A second Esc has nothing to undo.
    key(Qt::Key_Escape);
    EXPECT_EQ(log.back(), "undo");
    EXPECT_EQ(log.size(), 8u);
}

TEST_F(ToolStepsTest, HoverWithTheButtonsUpReachesTheTool)
{
    RegisterToolSteps(TestTool, loggingTool());
    qelCADCommandFlg = TestTool;
    QTest::mouseMove(view, at(10.0, 10.0));
    QTest::mouseMove(view, at(30.0, 20.0));
    EXPECT_EQ(log, std::vector<std::string>{"hover up"});
}

TEST_F(ToolStepsTest, DoubleClickStepKeepsThePendingPick)
{
    ToolSteps s;
    s.doubleClick = [this](DrawingWindow&, unsigned, int, int) { log.push_back("double"); };
    RegisterToolSteps(TestTool, s);
    auto doubleClick = [&] {
        const QPoint p = at(10.0, 10.0);
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(p), QPointF(view->mapToGlobal(p)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };

    qelCADCommandFlg = TestTool;
    fx_mSelect = fx_mStPos = 1;
    doubleClick();
    EXPECT_EQ(log, std::vector<std::string>{"double"});
    EXPECT_EQ(fx_mSelect, 1);
    EXPECT_EQ(fx_mStPos, 1);

    // A command without the step drops the pick.
    qelCADCommandFlg = TestTool + 1;
    doubleClick();
    EXPECT_EQ(fx_mSelect, 0);
    EXPECT_EQ(fx_mStPos, 0);
}

TEST_F(ToolStepsTest, MiddleButtonStepRunsBeforeTheDragFlagsEnd)
{
    ToolSteps s;
    s.middleUp = [this](DrawingWindow&, unsigned, int, int) {
        log.push_back(m_LDragFlg == 1 ? "middle, left held" : "middle");
    };
    RegisterToolSteps(TestTool, s);
    qelCADCommandFlg = TestTool;
    m_LDragFlg = 1;
    QTest::mouseClick(view, Qt::MiddleButton, Qt::NoModifier, at(10.0, 10.0));
    EXPECT_EQ(log, std::vector<std::string>{"middle, left held"});
    EXPECT_EQ(m_LDragFlg, 0);
    EXPECT_EQ(m_RDragFlg, 0);
}

// The view's own commands stay the view's, whatever the table holds.
TEST_F(ToolStepsTest, ViewsOwnCodeIgnoresTheTable)
{
    RegisterToolSteps(mode::Line, loggingTool());
    qelCADCommandFlg = mode::Line;
    const int before = doc->m_FigureCount;
    leftDrag(at(10.0, 10.0), at(60.0, 40.0));
    EXPECT_EQ(doc->m_FigureCount, before + 1);
    EXPECT_TRUE(log.empty());
}

// The edge mode is the view's, but a click on a figure's end belongs to
// the tool registered for the code; clicks elsewhere still construct.
TEST_F(ToolStepsTest, EdgeModeHandsEndClicksToItsTool)
{
    const int line = addLine(100.0, 100.0, 150.0, 100.0);
    std::vector<int> steps;
    ToolSteps edge;
    edge.click = [&](DrawingWindow&, const ToolClick& c) {
        EXPECT_EQ(c.nearest, line);
        steps.push_back(c.step);
        return 0;
    };
    RegisterToolSteps(mode::Edge, edge);
    qelCADCommandFlg = mode::Edge;
    view->Redraw();
    const int before = doc->m_FigureCount;
    leftClick(at(150.0, 100.0));
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(doc->m_FigureCount, before);
}

} // namespace
