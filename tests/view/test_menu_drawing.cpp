// Drawing as a user does: the commands chosen from the real menus of the
// main frame, then clicks in the drawing window; the grid dialog changes
// the grid, and the view's snap and grid drawing follow it.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <cmath>
#include <functional>

#include "frame/GridDialog.h"
#include "frame/InputBar.h"
#include "view_fixture.h"
#include "core/CommandModes.h"

namespace {

class MenuDrawing : public ViewTest {
protected:
    // The entry of the main menu reached through the texts given, top
    // menu first; null when there is none.
    QAction* menuEntry(std::initializer_list<const char*> path)
    {
        QList<QAction*> actions = frame->menuBar()->actions();
        QAction* found = nullptr;
        for (const char* text : path) {
            found = nullptr;
            for (QAction* a : actions) {
                if (a->text() == QString::fromUtf8(text)) {
                    found = a;
                    break;
                }
            }
            if (!found)
                return nullptr;
            if (found->menu()) {
                // The menu refreshes its marks as it opens.
                emit found->menu()->aboutToShow();
                actions = found->menu()->actions();
            }
        }
        return found;
    }

    void choose(std::initializer_list<const char*> path)
    {
        QAction* a = menuEntry(path);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        QApplication::processEvents();
    }

    // Runs step on the grid dialog once the modal dialog is open.
    void whenGridDialogOpens(std::function<void(CGRID&)> step)
    {
        QMetaObject::invokeMethod(
            qApp,
            [step] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* d = qobject_cast<CGRID*>(w); d && d->isVisible()) {
                        step(*d);
                        return;
                    }
                }
                ADD_FAILURE() << "no grid dialog shown";
            },
            Qt::QueuedConnection);
    }
};

TEST_F(MenuDrawing, LineAndCircleFromTheMenuAndClicks)
{
    choose({"図形", "線作成"});
    EXPECT_EQ(qelCADCommandFlg, mode::Line);
    const int before = doc->m_FigureCount;
    const QPoint a = at(150, 150);
    const QPoint b = at(250, 190);
    leftDrag(a, b);
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    EXPECT_EQ(last().type, FigureKind::Line);
    EXPECT_DOUBLE_EQ(last().sx, worldX(a));
    EXPECT_DOUBLE_EQ(last().sy, worldY(a));
    EXPECT_DOUBLE_EQ(last().ex, worldX(b));
    EXPECT_DOUBLE_EQ(last().ey, worldY(b));

    // The circle command shows its radius in the first field; a click
    // puts a circle of that radius there.
    choose({"図形", "円/円弧作成"});
    EXPECT_EQ(qelCADCommandFlg, mode::Circle);
    EXPECT_EQ(frame->InputField(CInputBar::LabelA)->Text(), "半径");
    frame->InputField(CInputBar::FieldA)->setText(QStringLiteral("12"));
    const QPoint c = at(200, 100);
    leftClick(c);
    ASSERT_EQ(doc->m_FigureCount, before + 2);
    EXPECT_EQ(last().type, FigureKind::Circle);
    EXPECT_DOUBLE_EQ(last().sx, worldX(c));
    EXPECT_DOUBLE_EQ(last().sy, worldY(c));
    EXPECT_DOUBLE_EQ(last().r, 12.0);
}

TEST_F(MenuDrawing, ColourChosenFromTheMenuGoesToTheNextFigure)
{
    choose({"図形", "属性色　赤　"});
    choose({"図形", "線作成"});
    leftDrag(at(150, 150), at(250, 150));
    EXPECT_EQ(last().color, 0x0000ffu);
}

TEST_F(MenuDrawing, FilterChecksFollowTheirSwitches)
{
    choose({"図形選択", "円"});
    EXPECT_EQ(settings().SelectFilter.Circle, 0);
    QAction* circle = menuEntry({"図形選択", "円"});
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->isChecked());
    EXPECT_TRUE(menuEntry({"図形選択", "線"})->isChecked());
}

TEST_F(MenuDrawing, GridDialogMovesTheClicksOfTheLineToTheNewGrid)
{
    whenGridDialogOpens([](CGRID& d) {
        d.findChild<QCheckBox*>("1114")->click();
        d.findChild<QLineEdit*>("1116")->setText(QStringLiteral("20"));
        d.findChild<QPushButton*>("1")->click();
    });
    choose({"表示(&V)", "グリッド設定"});
    const auto& g = settings().GridSettings;
    EXPECT_EQ(g.used, 1);
    EXPECT_DOUBLE_EQ(g.pitchX, 20.0);
    EXPECT_DOUBLE_EQ(g.pitchY, 20.0);

    choose({"図形", "線作成"});
    leftDrag(at(123, 138), at(178, 203));
    EXPECT_NEAR(last().sx, 120.0, 1e-9);
    EXPECT_NEAR(last().sy, 140.0, 1e-9);
    EXPECT_NEAR(last().ex, 180.0, 1e-9);
    EXPECT_NEAR(last().ey, 200.0, 1e-9);

    // F9 lays the grid with the new pitch: a node off the old 15 mm grid.
    gs_cls(m_DrawDC, settings().DisplayColours.bkcol);
    key(Qt::Key_F9);
    EXPECT_EQ(status(), " Create Grid");
    const QPoint node = at(40, 40);
    const QPoint offNode = at(50, 50);
    const COLORREF background = settings().DisplayColours.bkcol;
    EXPECT_NE(m_DrawDC->pixel(node.x(), node.y()), background);
    EXPECT_EQ(m_DrawDC->pixel(offNode.x(), offNode.y()), background);
}

} // namespace
