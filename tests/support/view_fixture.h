#pragma once
// A drawing window inside a real main frame, shown offscreen and driven
// with QTest mouse and key events, with the command state of a fresh start.
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Composition.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "core/qelcadDoc.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"
#include "view/Graph.h"
#include "view/ViewFactory.h"
#include "view/ViewState.h"
#include "view/qelcadView.h"

inline void resetCommandState()
{
    qelCADCommandFlg = mode::None;
    beforeCommandFlg = mode::None;
    m_flgraver = 2;
    crtCommandFlg = 102;
    m_LDragFlg = m_RDragFlg = m_CtrlKeyFlg = 0;
    fx_mStPos = fx_mSelect = 0;
    fx_mPopMenu = 0;
    fx_mMoveMous = fx_mUndo = 0;
    m_2PointMouseCount = 0;
    aline = bline = cline = 0;
    dm_type = dm_count = dm_ST = dm_Sel = dm_removeflg = 0;
    pflg = 0;
    ImegePrint_flg = 0;
    qelview::clickConstruction() = qelview::ClickConstruction{};
    for (CulCandidate& c : m_CulCandidates)
        c = CulCandidate{};
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetCommandState();
        InstallQelcadView(AllViewTools());
        InstallShellCommands();
        frame = std::make_unique<CMainFrame>();
        frame->resize(1100, 900);
        child = frame->CreateDocumentWindow();
        frame->show();
        view = qobject_cast<CqelcadView*>(child->View());
        ASSERT_NE(view, nullptr);
        doc = &child->GetDocument();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // The first paint fits the view in a step queued after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->SavedCentre != QPoint(0, 0); }, 3000));
        QApplication::processEvents();
    }

    void TearDown() override
    {
        frame.reset();
        SetDocumentViewFactory({});
        resetCommandState();
    }

    SystemData& settings() { return doc->Settings(); }

    // Draws the figures, selects them alone and shows the whole drawing.
    void drawSelected(const std::vector<ZUKEI>& figures)
    {
        const int before = doc->m_FigureCount;
        for (const ZUKEI& z : figures) {
            ZUKEI copy = z;
            doc->AddFigure(&copy, 0);
        }
        for (int i = 1; i <= doc->m_FigureCount; ++i)
            doc->m_SelectFlags[i] = i > before ? 1 : 0;
        view->OnViewAll();
        QApplication::processEvents();
    }

    // The pixel of a world point and the world point of a pixel.
    static QPoint at(double wx, double wy) { return QPoint(gs_Getmposx(wx), gs_Getmposy(wy)); }
    static double worldX(QPoint p) { return gs_Absx(p.x()); }
    static double worldY(QPoint p) { return gs_Absy(p.y()); }

    // A left drag from a to b with one move between them.
    void leftDrag(QPoint a, QPoint b, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(view, Qt::LeftButton, mods, a);
        QTest::mouseMove(view, (a + b) / 2);
        QTest::mouseMove(view, b);
        QTest::mouseRelease(view, Qt::LeftButton, mods, b);
    }
    void leftClick(QPoint p)
    {
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, p);
    }
    void rightClick(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(view, Qt::RightButton, mods, p);
        QTest::mouseRelease(view, Qt::RightButton, mods, p);
    }
    void wheel(int delta, Qt::KeyboardModifiers mods, QPoint p)
    {
        QWheelEvent event(QPointF(p), QPointF(view->mapToGlobal(p)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
    void key(Qt::Key k) { QTest::keyClick(view, k); }

    // Appends a figure as the program does.
    int addLine(double x1, double y1, double x2, double y2)
    {
        ZUKEI z{};
        gs_SetDxfLine_line(&z, x1, y1, x2, y2);
        doc->AddFigure(&z, 0);
        return doc->m_FigureCount;
    }
    int addCircle(double cx, double cy, double r)
    {
        ZUKEI z{};
        gs_SetDxfLine_circle(&z, cx, cy, r);
        doc->AddFigure(&z, 0);
        return doc->m_FigureCount;
    }

    const ZUKEI& last() const { return doc->m_Figures[doc->m_FigureCount]; }
    std::string status(int pane = 1) const { return frame->StatusText(pane); }

    std::unique_ptr<CMainFrame> frame;
    CChildFrame* child = nullptr;
    CqelcadView* view = nullptr;
    CqelcadDoc* doc = nullptr;
};

// The same window with the display commands registered.
class DisplayViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        view->RegisterDisplayCommands();
    }
};
