// Display commands in a real window: fit all, zoom window both ways and
// the previous screen, the world origin at the centre, mask, unmask and
// swap, the class origin refused while the grid is on, and the commands
// routed to the view.
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include "classnc/ClassInputWindow.h"
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "platform/messagebox.h"
#include "view_fixture.h"
#include "test_param_name.h"

namespace {

class DisplayTest : public DisplayViewTest {
protected:
    // Whether the back buffer shows anything but the background within
    // two pixels of the world point.
    bool drawnNear(double wx, double wy)
    {
        const QPoint p = at(wx, wy);
        const COLORREF bk = settings().DisplayColours.bkcol;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (view->BackBuffer()->pixel(p.x() + dx, p.y() + dy) != bk)
                    return true;
        return false;
    }
};

TEST_F(DisplayTest, FitOnAnEmptyDrawingShowsMinus399To399AcrossTheWindow)
{
    doc->ClearFigures();
    view->OnViewAll();
    EXPECT_NEAR(gs_Getgscale(), view->width() / 798.0, 1e-9);
    EXPECT_NEAR(worldX(QPoint(0, 0)), -399.0, 1.0 / gs_Getgscale());
    EXPECT_NEAR(worldX(QPoint(view->width(), 0)), 399.0, 1.0 / gs_Getgscale());
    EXPECT_NEAR(worldY(QPoint(0, view->height() / 2)), 0.0, 1.0 / gs_Getgscale());
}

struct FitCase {
    const char* name;
    double x2, y2;          // a line from the origin to here
    double left, right;     // the x range across the window
    double centreY;         // the world y at the window centre
};

class FitAll : public DisplayTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitAll, ShowsTheDrawingAcrossTheWindowWidth)
{
    const FitCase& c = GetParam();
    doc->ClearFigures();
    addLine(0, 0, c.x2, c.y2);
    ASSERT_TRUE(frame->SendCommand(cmd::ViewAll));
    const double pixel = 1.0 / gs_Getgscale();
    EXPECT_NEAR(gs_Getgscale(), view->width() / (c.right - c.left), 1e-9);
    EXPECT_NEAR(worldX(QPoint(0, 0)), c.left, 2 * pixel);
    EXPECT_NEAR(worldX(QPoint(view->width(), 0)), c.right, 2 * pixel);
    EXPECT_EQ(view->m_ptViewCentre, QPoint(view->width() / 2, view->height() / 2));
    EXPECT_NEAR(worldY(view->m_ptViewCentre), c.centreY, 2 * pixel);
    EXPECT_TRUE(drawnNear(c.x2 / 2, c.y2 / 2));
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, FitAll,
    // The box holds the +-299 square; x gets 100 either side; a tall box
    // widens x about the origin by 1.25 H / W (here 1.25 x 2299 / 798).
    ::testing::Values(FitCase{"Wide", 1000, 10, -399, 1100, 0},
                      FitCase{"Tall", 100, 2000, -1436.875, 1436.875, 850.5}),
    testparam::CaseName());

// A line to (1e12, 1e12) is 1e10 pixels long at the smallest scale: the
// fit's origin lies at the end of the pixel range, the mapping saturates
// there instead of overflowing, and the window shows the part of the line
// that passes it, where mapping the window's points back puts it.
TEST_F(DisplayTest, ADrawingFarBeyondThePixelRangeIsFittedAndClipped)
{
    doc->ClearFigures();
    addLine(0, 0, 1e12, 1e12);
    // The marks of its ends are drawn a few pixels about them.
    settings().SelectFilter.MarkerDisplay = 1;
    ASSERT_TRUE(frame->SendCommand(cmd::ViewAll));
    EXPECT_EQ(gs_Getgscale(), SmScaleMin);
    for (const QPoint p : {QPoint(view->width() / 2, 0), QPoint(view->width() / 2 - 50, 50)}) {
        SCOPED_TRACE(p.x());
        const double wx = worldX(p);
        EXPECT_GT(wx, 1e11);
        EXPECT_NEAR(worldY(at(wx, wx)), wx, 2.0 / SmScaleMin);
        const QPoint q = at(wx, wx);
        ASSERT_TRUE(q.x() >= 0 && q.x() < view->width() && q.y() >= 0 && q.y() < view->height())
            << q.x() << ", " << q.y();
        EXPECT_TRUE(drawnNear(wx, wx));
    }
    // Nothing else is drawn: every pixel lies on the line or on the mark
    // of its end beyond the window's top.
    const COLORREF bk = settings().DisplayColours.bkcol;
    for (int y = 0; y < view->height(); ++y)
        for (int x = 0; x < view->width(); ++x)
            if (view->BackBuffer()->pixel(x, y) != bk) {
                ASSERT_LE(std::abs(at(worldX(QPoint(x, y)), worldX(QPoint(x, y))).y() - y), 4) << x << ", " << y;
            }
    // A pan at the end of the range keeps the origin there.
    ASSERT_TRUE(frame->SendCommand(cmd::ViewAll));
    const QPoint before = view->m_ptOriginOffset;
    ASSERT_EQ(before.y(), std::numeric_limits<int>::max());
    view->m_ptPress = QPoint(300, 300);
    view->m_ptLast = QPoint(400, 400);
    view->ViewGesture(103);
    EXPECT_EQ(view->m_ptOriginOffset, QPoint(before.x() + 100, std::numeric_limits<int>::max()));
    EXPECT_TRUE(drawnNear(worldX(QPoint(view->width() / 2, 100)), worldX(QPoint(view->width() / 2, 100))));
}

TEST_F(DisplayTest, ZoomWindowDirectionAndThePreviousScreen)
{
    crtCommandFlg = 102;
    const double scale = gs_Getgscale();
    const QPoint offset = view->m_ptOriginOffset;
    const QPoint a(300, 200);
    const QPoint b(400, 300);
    auto rightDrag = [&](QPoint from, QPoint to) {
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, from);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, to);
    };
    // Half the client diagonal over the dragged diagonal, twice.
    // The lengths are measured in single precision.
    const double factor = std::hypot(view->width() / 2, view->height() / 2) / std::hypot(100, 100) * 2;

    rightDrag(a, b);  // left to right: in
    EXPECT_NEAR(gs_Getgscale() / (scale * factor), 1.0, 1e-6);
    ASSERT_TRUE(frame->SendCommand(cmd::PreviousScreen));
    EXPECT_NEAR(gs_Getgscale(), scale, 1e-9);
    EXPECT_EQ(view->m_ptOriginOffset, offset);

    rightDrag(b, a);  // the same window right to left: out
    EXPECT_NEAR(gs_Getgscale() / (scale / factor), 1.0, 1e-6);
    ASSERT_TRUE(frame->SendCommand(cmd::PreviousScreen));
    EXPECT_NEAR(gs_Getgscale(), scale, 1e-9);

    // The previous screen after a pan restores the offset, not the scale.
    crtCommandFlg = 103;
    GRAPH::SetScale(scale * 2);
    const double panned = gs_Getgscale();
    const QPoint before = view->m_ptOriginOffset;
    rightDrag(a, a + QPoint(60, 30));
    EXPECT_EQ(view->m_ptOriginOffset, before + QPoint(60, 30));
    EXPECT_EQ(status(2), "Pan");
    ASSERT_TRUE(frame->SendCommand(cmd::PreviousScreen));
    EXPECT_EQ(view->m_ptOriginOffset, before);
    EXPECT_DOUBLE_EQ(gs_Getgscale(), panned);
}

TEST_F(DisplayTest, ScreenCentrePutsTheWorldOriginAtTheWindowCentre)
{
    view->m_ptOriginOffset = QPoint(120, -40);
    view->m_ptPreviousOffset = QPoint(5, 5);
    ASSERT_TRUE(frame->SendCommand(cmd::ScreenCentre));
    EXPECT_EQ(view->m_ptOriginOffset, QPoint(0, 0));
    EXPECT_EQ(view->m_ptPreviousOffset, QPoint(0, 0));
    EXPECT_EQ(at(0, 0), view->m_ptViewCentre);
    EXPECT_EQ(status(1), " Center Pos");
}

TEST_F(DisplayTest, ThePreviousScreenBeforeAnyGestureKeepsTheOriginInTheWindow)
{
    // No zoom window or pan yet: going back after the screen centre must
    // leave the world origin at the window centre, not in its corner.
    ASSERT_TRUE(frame->SendCommand(cmd::ScreenCentre));
    ASSERT_TRUE(frame->SendCommand(cmd::PreviousScreen));
    EXPECT_EQ(at(0, 0), QPoint(view->width() / 2, view->height() / 2));
}

TEST_F(DisplayTest, MaskThenUnmaskLeavesEveryFigureDisplayedAndUnselected)
{
    const int a = addLine(-50, 10, 50, 10);
    const int b = addCircle(200, 150, 30);
    doc->m_SelectFlags[a] = 1;
    settings().SelectFilter.DirectionDisplay = 1;

    ASSERT_TRUE(frame->SendCommand(cmd::Mask));
    EXPECT_EQ(doc->m_MaskFlags[a], 1);
    EXPECT_EQ(doc->m_DisplayFlags[a], 0);
    EXPECT_EQ(doc->m_MaskFlags[b], 0);
    EXPECT_EQ(doc->m_DisplayFlags[b], 1);
    EXPECT_EQ(settings().SelectFilter.DirectionDisplay, 0);
    // The masked line is gone from the picture, the circle is there.
    EXPECT_FALSE(drawnNear(40, 10));
    EXPECT_TRUE(drawnNear(230, 150));

    doc->m_SelectFlags[b] = 1;
    ASSERT_TRUE(frame->SendCommand(cmd::Unmask));
    for (int i = 1; i <= doc->m_FigureCount; ++i) {
        EXPECT_EQ(doc->m_MaskFlags[i], 0) << i;
        EXPECT_EQ(doc->m_SelectFlags[i], 0) << i;
        EXPECT_EQ(doc->m_DisplayFlags[i], 1) << i;
    }
    EXPECT_TRUE(drawnNear(40, 10));
}

TEST_F(DisplayTest, MaskSwapShowsOnlyTheMaskedFigures)
{
    const int a = addLine(-50, 0, 50, 0);
    const int b = addLine(-50, 20, 50, 20);
    doc->m_SelectFlags[a] = 1;
    view->OnMask();
    ASSERT_TRUE(frame->SendCommand(cmd::MaskSwap));
    EXPECT_EQ(doc->m_MaskFlags[a], 0);
    EXPECT_EQ(doc->m_DisplayFlags[a], 1);
    EXPECT_EQ(doc->m_MaskFlags[b], 1);
    EXPECT_EQ(doc->m_DisplayFlags[b], 0);
}

TEST_F(DisplayTest, ClassOriginWithTheGridOnAndCancelChangesNothing)
{
    settings().GridSettings.used = 1;
    qelCADCommandFlg = mode::Line;
    platform::RecordingResponder boxes;
    boxes.answer(platform::MbResult::Cancel);
    ASSERT_TRUE(frame->SendCommand(cmd::ClassOrigin));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].buttons, platform::MbButtons::OkCancel);
    EXPECT_EQ(boxes.shown()[1].text, "Grid チェックマークがOnの状態で原点設定が出来ません");
    EXPECT_EQ(boxes.shown()[1].icon, platform::MbIcon::Information);
    EXPECT_EQ(qelCADCommandFlg, mode::Line);
    EXPECT_EQ(settings().GridSettings.used, 1);
}

TEST_F(DisplayTest, ClassOriginSwitchesTheGridOffOnOkAndWaitsForTheOriginClick)
{
    settings().GridSettings.used = 1;
    settings().OriginSettings.relativeDisplay = 0;
    // A program folder without class menus, whatever a first start by hand
    // left beside the test program.
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    const std::string savedFolder = settings().FilePaths.m_ProgramFolder;
    settings().FilePaths.m_ProgramFolder = programFolder.path().toStdString() + "/";
    platform::RecordingResponder boxes;
    view->OnClassOrigin();
    settings().FilePaths.m_ProgramFolder = savedFolder;
    // The grid question, then the class input window that the command
    // opens reports the class list missing from the program folder.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text.rfind("クラスメニューファイルが存在しません\n\n", 0), 0u);
    EXPECT_TRUE(ClassInputWindowExists());
    EXPECT_EQ(settings().GridSettings.used, 0);
    EXPECT_EQ(qelCADCommandFlg, mode::ClassOrigin);
    EXPECT_EQ(m_flgraver, 0);
    EXPECT_EQ(settings().OriginSettings.relativeDisplay, 1);
}

} // namespace
