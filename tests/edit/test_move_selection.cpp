// Move, rotate, mirror and scale of the selection with the values of the
// move dialog, and the Esc undo of the move.
#include <QLineEdit>

#include "core/CommandIds.h"
#include "edit/MoveDialog.h"
#include "edit/MoveSelection.h"
#include "figure_edit_fixture.h"

namespace {

// The tests write the settings directly and send the menu commands, so the fields of the dialog
// play no part in them. The dialog still has to be open, because a transform sent while it is
// closed just opens it.
class MoveSelectionTest : public FigureEditTest {
protected:
    void SetUp() override
    {
        FigureEditTest::SetUp();
        send(cmd::OpenMoveDialog);  // the dialog opens and sets up translate mode
        ASSERT_NE(m_pMoveDxf, nullptr);
    }
    // This returns a reference to the live settings, so an assignment in a test is what the next
    // command reads. Values must be set after SetUp, since opening the dialog sets up the mode.
    SdMoveSettings& mv() { return settings().MoveSettings; }
};

// Each copy is turned one step further than the one before: the start (10, 0) goes to (0, 10) at
// 90 degrees and to (-10, 0) at 180. The selection leaves the original and ends on the last copy.
TEST_F(MoveSelectionTest, RotationBy90DegreesWithTwoCopiesAppendsTurnedCopiesAndPassesTheSelection)
{
    const int line = addLine(10, 0, 20, 0);
    select({line});
    mv().mode = 2;
    mv().copies = 2;
    mv().pointX = 0;
    mv().pointY = 0;
    mv().angle = 90;
    send(cmd::RotateSelection);
    ASSERT_EQ(doc->m_FigureCount, line + 2);
    EXPECT_POINT(fig(line).sx, fig(line).sy, 10, 0);  // the original stays
    EXPECT_POINT(fig(line + 1).sx, fig(line + 1).sy, 0, 10);
    EXPECT_POINT(fig(line + 1).ex, fig(line + 1).ey, 0, 20);
    EXPECT_POINT(fig(line + 2).sx, fig(line + 2).sy, -10, 0);
    EXPECT_POINT(fig(line + 2).ex, fig(line + 2).ey, -20, 0);
    EXPECT_EQ(doc->m_SelectFlags[line], 0);
    EXPECT_EQ(doc->m_SelectFlags[line + 2], 1);
    EXPECT_EQ(status(), "Ok  Line Rotat");

    // Esc drops both copies again.
    key(Qt::Key_Escape);
    // The line was the last record before the command, so its index equals the old figure count.
    EXPECT_EQ(doc->m_FigureCount, line);
}

// No rotation point is set here; the expected (0, 20) relies on it being the origin once the
// dialog has opened.
TEST_F(MoveSelectionTest, RotationWithoutCopiesTurnsTheFigureAndEscTurnsItBack)
{
    const int line = addLine(10, 0, 20, 0);
    select({line});
    mv().mode = 2;
    mv().angle = 90;
    send(cmd::RotateSelection);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 0, 20);
    key(Qt::Key_Escape);
    EXPECT_POINT(fig(line).sx, fig(line).sy, 10, 0);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 20, 0);
}

TEST_F(MoveSelectionTest, MoveWithThreeCopiesShiftsEachCopyOnceMoreAndClearsTheirFlags)
{
    const int line = addLine(0, 0, 5, 0);
    // The copies must not inherit these bits. A copy that kept them would be locked against
    // editing, tied to the original's group or taken for a corner.
    fig(line).flag1 = 0x0C;  // locked and grouped
    fig(line).flag3 = 0x01;  // corner mark
    select({line});
    mv().copies = 3;
    mv().dx = 10;
    mv().dy = 0;
    mv().selectLast = 1;
    send(cmd::MoveSelection);
    ASSERT_EQ(doc->m_FigureCount, line + 3);
    for (int k = 1; k <= 3; ++k) {
        // Copy k lies k offsets from the original, at x 10, 20 and 30.
        EXPECT_NEAR(fig(line + k).sx, 10.0 * k, 1e-9);
        EXPECT_EQ(fig(line + k).flag1, 0u);
        EXPECT_EQ(fig(line + k).flag3, 0u);
    }
    EXPECT_EQ(doc->m_SelectFlags[line], 0);
    EXPECT_EQ(doc->m_SelectFlags[line + 3], 1);
}

// Mirroring twice about one axis gives the original back, so a second copy would lie exactly on
// it. The count of 3 therefore yields a single copy, with (1, 1) landing on (-1, 1).
TEST_F(MoveSelectionTest, MirrorWithThreeCopiesAppendsOneMirroredCopy)
{
    const int line = addLine(1, 1, 5, 3);
    select({line});
    mv().mode = 3;
    mv().copies = 3;
    mv().pointX = 0;
    mv().pointY = 0;
    mv().angle = 90;  // the y axis
    send(cmd::MirrorSelection);
    ASSERT_EQ(doc->m_FigureCount, line + 1);
    EXPECT_POINT(fig(line + 1).sx, fig(line + 1).sy, -1, 1);
    EXPECT_POINT(fig(line + 1).ex, fig(line + 1).ey, -5, 3);
    EXPECT_EQ(status(), "Ok  Line Mirror");
}

TEST_F(MoveSelectionTest, ScaleDoublesACircleAboutTheOriginAndLeavesASplineDeselected)
{
    const int circle = addCircle(1, 1, 3);
    ZUKEI sp{};
    // A spline record is left out of the scaling and loses its selection flag, while the figures
    // that were scaled stay selected.
    sp.type = FigureKind::SplineFirst;
    sp.sx = 7;
    sp.sy = 7;
    doc->AddFigure(&sp, 0);
    const int spline = doc->m_FigureCount;
    ZUKEI text{};
    text.type = FigureKind::Text;
    text.sx = 2;
    text.sy = 4;
    text.r = 5;
    doc->AddFigure(&text, 0);
    const int textIndex = doc->m_FigureCount;
    ZUKEI angle{};
    angle.type = FigureKind::Dimension;
    // A dimension with ltype 81 keeps angles in ex and ey. Scaling must double its point from (1,
    // 2) to (2, 4) but leave 30 and 60 alone, while lwidth grows like a length from 11 to 22.
    angle.ltype = 81;
    angle.sx = 1;
    angle.sy = 2;
    angle.ex = 30;  // angles, not a point
    angle.ey = 60;
    angle.lwidth = 11;
    doc->AddFigure(&angle, 0);
    const int dim = doc->m_FigureCount;
    fig(dim).ltype = 81;  // the table completes a new record's style fields
    fig(dim).lwidth = 11;
    select({circle, spline, textIndex, dim});
    mv().mode = 4;
    mv().copies = 2;  // scaling never copies
    mv().scale = 2.0;
    mv().scalePointX = 0;
    mv().scalePointY = 0;
    send(cmd::ScaleSelection);
    EXPECT_EQ(doc->m_FigureCount, dim);
    EXPECT_NEAR(fig(circle).r, 6.0, 1e-9);
    EXPECT_POINT(fig(circle).sx, fig(circle).sy, 2, 2);
    EXPECT_EQ(doc->m_SelectFlags[circle], 1);
    EXPECT_POINT(fig(spline).sx, fig(spline).sy, 7, 7);
    EXPECT_EQ(doc->m_SelectFlags[spline], 0);
    EXPECT_POINT(fig(textIndex).sx, fig(textIndex).sy, 4, 8);
    EXPECT_NEAR(fig(textIndex).r, 10.0, 1e-9);
    EXPECT_POINT(fig(dim).sx, fig(dim).sy, 2, 4);
    EXPECT_POINT(fig(dim).ex, fig(dim).ey, 30, 60);
    EXPECT_EQ(fig(dim).lwidth, 22);
    EXPECT_EQ(status(), "Ok  MoveScale");
}

TEST_F(MoveSelectionTest, CopiesBeyondTheTableLimitAreRefusedWhole)
{
    const int first = addLine(0, 0, 1, 0);
    select({first, addLine(0, 1, 1, 1)});
    const int count = doc->m_FigureCount;
    // The room left is m_FigureMax - m_FigureCount - Reserve + 1, here 2 + 1 = 3. Two figures with
    // two copies need four records, so nothing may be added, not even the three that would fit.
    doc->m_FigureMax = doc->m_FigureCount + FigureTable::Reserve + 2;  // room for three more
    mv().copies = 2;                                                  // four wanted
    mv().dx = 5;
    send(cmd::MoveSelection);
    EXPECT_EQ(doc->m_FigureCount, count);
    EXPECT_POINT(fig(first).sx, fig(first).sy, 0, 0);
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts().back(), FigureTable::FullMessage);

    // This run also shows that the refusal left the selection alone: both lines are still selected
    // and give two new records.
    mv().copies = 1;  // two fit
    send(cmd::MoveSelection);
    EXPECT_EQ(doc->m_FigureCount, count + 2);
}

// This test uses the plain fixture, so no dialog is open when the command arrives. The offset of
// 10 is ready in the settings, yet the command just shows the dialog and switches to its pick
// code, and the line stays at 0 despite the "Ok" status.
TEST_F(FigureEditTest, TransformWithTheDialogClosedOpensItAndChangesNothing)
{
    const int line = addLine(0, 0, 5, 0);
    select({line});
    settings().MoveSettings.dx = 10;
    send(cmd::MoveSelection);
    ASSERT_NE(m_pMoveDxf, nullptr);
    EXPECT_TRUE(m_pMoveDxf->isVisible());
    EXPECT_POINT(fig(line).sx, fig(line).sy, 0, 0);
    EXPECT_EQ(status(), "Ok  Line Move");
    EXPECT_EQ(qelCADCommandFlg, MoveDxf::PickCode);
}

} // namespace
