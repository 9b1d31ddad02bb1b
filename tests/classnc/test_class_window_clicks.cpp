// The class input window opened from the menu ("作成") in the real frame:
// while it is open a click moves the place point and the store click (the
// left button with the right one held) stores the element there, as when
// it is opened from the tool bar, whatever command was active before.
#include <gtest/gtest.h>

#include "classnc/ClassInputWindow.h"
#include "core/CommandIds.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

struct Before {
    const char* name;
    int command;  // sent before the menu command; 0 none
};

class MenuOpenedClassWindow : public ViewTest, public ::testing::WithParamInterface<Before> {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_saved = settings().ClassSettings;
    }
    void TearDown() override
    {
        if (ClassInputWindowExists())
            delete m_pSubmMenu1.data();
        settings().ClassSettings = m_saved;
        ViewTest::TearDown();
    }
    void storeClick(QPoint p)
    {
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, p);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, p);
    }

private:
    SdClassSettings m_saved;
};

TEST_P(MenuOpenedClassWindow, ClicksPlaceWhereTheUserClicks)
{
    platform::RecordingResponder boxes;
    // Two circles to click on: a click takes the centre of the one under
    // the pointer.
    const int first = addCircle(30, 40, 5);
    addCircle(80, 20, 5);
    if (GetParam().command != 0) {
        ASSERT_TRUE(frame->SendCommand(GetParam().command));
    }
    ASSERT_TRUE(frame->SendCommand(cmd::ClassCreateMenu));
    ASSERT_TRUE(ClassInputWindowExists());
    SdClassSettings& cls = settings().ClassSettings;
    ASSERT_EQ(cls.inputWindowOpen, 1);
    cls.classCode = 1012;
    cls.toolKind = 2;
    cls.nominalSize = 8.0;
    cls.depth = 10.0;
    cls.placeX = cls.placeY = 0.0;

    leftClick(at(35, 40));
    EXPECT_EQ(cls.placeX, 30.0);
    EXPECT_EQ(cls.placeY, 40.0);
    EXPECT_EQ(doc->m_FigureCount, first + 1);  // nothing drawn by the click
    storeClick(at(35, 40));
    ASSERT_EQ(doc->m_FigureCount, first + 2);
    EXPECT_EQ(last().type, 1012);
    EXPECT_EQ(last().sx, 30.0);
    EXPECT_EQ(last().sy, 40.0);

    // The next element where the next click is, not on the first one.
    leftClick(at(85, 20));
    storeClick(at(85, 20));
    ASSERT_EQ(doc->m_FigureCount, first + 3);
    EXPECT_EQ(last().type, 1012);
    EXPECT_EQ(last().sx, 80.0);
    EXPECT_EQ(last().sy, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Commands, MenuOpenedClassWindow,
                         ::testing::Values(Before{"NoneActive", 0}, Before{"LineTool", cmd::DrawLine}),
                         [](const ::testing::TestParamInfo<Before>& info) { return std::string(info.param.name); });

} // namespace
