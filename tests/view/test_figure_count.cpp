// The figure summary and the delete of the selection or of the figure
// entered last, through the view's commands.
#include "core/CommandIds.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

// Sends the commands through the frame's router and checks the figure table afterwards. Two kinds
// of delete must be told apart: a selected figure keeps its slot with its type negated and the
// count stays, while the last figure taken without a selection leaves type 0 and a count one
// lower.
class FigureCountTest : public ViewTest {
protected:
    void send(int id) { frame->Router().send(id); }
    // Figures are numbered from 1, so the count after the add is also the index of the new figure.
    int addDimension(int subKind)
    {
        ZUKEI z{};
        gs_SetDxfLine_dim(&z, 0, 0, 10, 0, 5, 5, 0, 0, 0);
        doc->AddFigure(&z, subKind);
        return doc->m_FigureCount;
    }
    // Uses the symbol geometry with sub kind 52; the summary counts it on the dimension line.
    int addBalloon()
    {
        ZUKEI z{};
        gs_SetDxfLine_symb(&z, 0, 0, 10, 10, 10, 10, 0, 0, 0);
        doc->AddFigure(&z, 52);
        return doc->m_FigureCount;
    }
};

TEST_F(FigureCountTest, SummaryCountsDimensionsAndSymbolsTogether)
{
    doc->ClearFigures();
    addLine(0, 0, 10, 0);
    addLine(10, 0, 10, 10);
    addDimension(11);
    addBalloon();
    const int gone = addCircle(0, 0, 5);
    // A negated type marks the circle as deleted while it still occupies its slot. The summary
    // therefore shows 0 circles and 1 deleted element, and the total stays 5: two lines, two
    // dimensions or symbols and the deleted one.
    doc->m_Figures[gone].type = -FigureKind::Circle;
    platform::RecordingResponder boxes;
    send(cmd::FigureCount);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0],
              "図形総数　5/190000 \n\n線\t2  \n円弧\t0  \n円\t0  \nスプライン\t0  \n文字\t0  \n"
              "寸法線\t2  \n クラス\t0  \n削除要素\t1\n");
}

TEST_F(FigureCountTest, DeleteWithoutSelectionRemovesTheLastFiguresForGood)
{
    doc->ClearFigures();
    addLine(0, 0, 10, 0);
    addLine(10, 0, 10, 10);
    addLine(10, 10, 0, 10);
    view->UpdateVisibleSet();
    // The count goes from 3 to 2, 1 and 0. Slot n + 1 is the one just given up, and its type must
    // be 0, not negative, or the undo below could find it.
    for (int n = 2; n >= 0; --n) {
        send(cmd::DeleteSelectedOrLast);
        EXPECT_EQ(doc->m_FigureCount, n);
        EXPECT_EQ(doc->m_Figures[n + 1].type, 0);
    }
    send(cmd::UndoDelete);  // the undo of deletes brings none of them back
    EXPECT_EQ(doc->m_FigureCount, 0);
}

// The selection takes precedence over the last figure. The count stays 2 because the deleted line
// keeps its slot.
TEST_F(FigureCountTest, DeleteTakesTheSelectionAndSparesTheLastFigure)
{
    doc->ClearFigures();
    const int first = addLine(0, 0, 10, 0);
    const int lastIndex = addLine(10, 0, 10, 10);
    view->UpdateVisibleSet();
    doc->m_SelectFlags[first] = 1;
    send(cmd::DeleteSelectedOrLast);
    EXPECT_EQ(doc->m_Figures[first].type, -FigureKind::Line);
    EXPECT_EQ(doc->m_Figures[lastIndex].type, FigureKind::Line);
    EXPECT_EQ(doc->m_FigureCount, 2);
}

TEST_F(FigureCountTest, AHiddenLastFigureIsNotDeleted)
{
    doc->ClearFigures();
    addLine(0, 0, 10, 0);
    const int n = addDimension(12);
    // Nothing is selected, so the command turns to the last figure; hidden, it is refused with a
    // box and the count stays 2.
    doc->m_DisplayFlags[n] = 0;
    platform::RecordingResponder boxes;
    send(cmd::DeleteSelectedOrLast);
    EXPECT_EQ(doc->m_FigureCount, 2);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "削除を実行する場合は表示されているものでないとあかんよ   270");
}

// With a count of 0 there is no last figure to look at, and the command answers with the same
// message instead of touching the table.
TEST_F(FigureCountTest, AnEmptyTableDeletesNothing)
{
    doc->ClearFigures();
    platform::RecordingResponder boxes;
    send(cmd::DeleteSelectedOrLast);
    EXPECT_EQ(doc->m_FigureCount, 0);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "削除を実行する場合は表示されているものでないとあかんよ   0");
}

// The second line runs from (10, 5) to (30, 40), and the stored last point is its end. Once it is
// deleted, the point must go back to (10, 5), the end of the first line, so that the next segment
// joins a figure that still exists.
TEST_F(FigureCountTest, ContinuousLineRestartsAtTheEndOfTheFigureNowLast)
{
    auto& in = settings().CommandInputs;
    in.continuousLine = 1;
    addLine(0, 0, 10, 5);
    addLine(10, 5, 30, 40);
    view->UpdateVisibleSet();
    in.lastPointX = 30;
    in.lastPointY = 40;
    send(cmd::DeleteSelectedOrLast);
    EXPECT_DOUBLE_EQ(in.lastPointX, 10.0);
    EXPECT_DOUBLE_EQ(in.lastPointY, 5.0);
}

} // namespace
