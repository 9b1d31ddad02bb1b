// The main window on a small screen: it can be made as small as a screen
// of 1024 x 768 pixels, its tool bars stay inside it, and what does not
// fit into a bar folds behind the bar's extension button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "core/CommandIds.h"
#include "frame/ArrowAsist.h"
#include "frame/AttributeBar.h"
#include "frame/InputBar.h"
#include "test_shell_fixture.h"

namespace {

using SmallScreen = ShellTest;

TEST_F(SmallScreen, TheMainWindowFitsAScreenOf1024By768)
{
    auto frame = makeFrame();
    frame->resize(1600, 1200);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->resize(1024, 768);
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), QSize(1024, 768));
    EXPECT_LE(frame->minimumSizeHint().width(), 1024);
    EXPECT_LE(frame->minimumSizeHint().height(), 768);

    for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
        if (bar->isHidden())
            continue;
        EXPECT_TRUE(frame->rect().contains(bar->geometry())) << bar->windowTitle().toStdString();
    }
    // The attribute bar keeps its fields; those it cannot show at this
    // width are behind its extension button.
    QToolBar* attributes = frame->AttributeBarHolder();
    CLineAttriBar* bar = frame->AttributeBar();
    int folded = 0;
    for (QWidget* control : {static_cast<QWidget*>(bar->Box(CLineAttriBar::StyleBox)),
                             static_cast<QWidget*>(bar->LayerEdit()),
                             static_cast<QWidget*>(bar->InputFields()->Field(CInputBar::FieldA)),
                             static_cast<QWidget*>(bar->InputFields()->Field(CInputBar::FieldB)),
                             static_cast<QWidget*>(bar->InputFields()->Field(CInputBar::Relative))}) {
        EXPECT_TRUE(attributes->isAncestorOf(control));
        if (control->isVisible()) {
            EXPECT_TRUE(attributes->rect().contains(control->geometry()));
        } else {
            ++folded;
        }
    }
    auto* extension = attributes->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->isVisible(), folded > 0);

    // A wide window shows them all.
    frame->resize(1600, 1200);
    QApplication::processEvents();
    EXPECT_TRUE(bar->InputFields()->Field(CInputBar::Relative)->isVisible());
    EXPECT_FALSE(extension->isVisible());
}

// A dialog of the program opened from its command keeps the size of its
// content: the window manager can neither resize nor maximise it.
TEST_F(SmallScreen, TheProgramsDialogsHaveAFixedSize)
{
    auto frame = makeFrame();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    ASSERT_TRUE(frame->SendCommand(cmd::DimensionAssist));  // the dimension assist
    ASSERT_NE(m_pArrowAsist, nullptr);
    QDialog* dialog = m_pArrowAsist;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->size(), dialog->sizeHint());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
}

} // namespace
