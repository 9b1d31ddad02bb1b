// The line-compensation commands in the real main frame and view: the
// menu command runs the offset of the selection, asks, and Esc takes the
// result away again.
#include "core/CommandIds.h"
#include "view_fixture.h"

#include "platform/messagebox.h"

namespace {

// Sends the offset commands through the main frame and checks the figure count, the status text
// and the question asked. rectangle() appends four selected lines, each test sets its option or
// offset in the settings before SendCommand, and the count taken beforehand shows whether Esc or
// Cancel removed the result.
class OffsetCommands : public ViewTest {
protected:
    void rectangle()
    {
        const double pts[5][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            // The count is also the index of the last figure, so it is raised first and then used
            // as the new slot.
            const int i = ++doc->m_FigureCount;
            ZUKEI z{};
            z.type = FigureKind::Line;
            z.sx = pts[k][0];
            z.sy = pts[k][1];
            z.ex = pts[k + 1][0];
            z.ey = pts[k + 1][1];
            doc->m_Figures[i] = z;
            doc->m_DisplayFlags[i] = 1;
            doc->m_SelectFlags[i] = 1;
        }
    }
};

} // namespace

TEST_F(OffsetCommands, LineCompensationAppendsThePathAndEscRemovesIt)
{
    rectangle();
    const int c0 = doc->m_FigureCount;
    settings().CommandInputs.lineOffsetValue = 5.0;
    platform::RecordingResponder boxes;
    ASSERT_TRUE(frame->SendCommand(cmd::LineCompensation));
    // Outward, the path has four shifted sides and four corner arcs, hence 8 more figures.
    EXPECT_EQ(doc->m_FigureCount, c0 + 8);
    EXPECT_EQ(frame->StatusText(1), "Ok  Line Offset　　　　　　");
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "Graphics was drawing performed correctly?");

    key(Qt::Key_Escape);
    EXPECT_EQ(doc->m_FigureCount, c0);
    EXPECT_EQ(frame->StatusText(1), "Cansel");
}

TEST_F(OffsetCommands, CancelInTheQuestionTakesTheResultAway)
{
    rectangle();
    const int c0 = doc->m_FigureCount;
    settings().CommandInputs.lineOffsetValue = -5.0;
    platform::RecordingResponder boxes;
    // The answer must be queued before the command, which asks its question while SendCommand
    // runs.
    boxes.answer(platform::MbResult::Cancel);
    ASSERT_TRUE(frame->SendCommand(cmd::LineCompensation));
    EXPECT_EQ(doc->m_FigureCount, c0);
}

TEST_F(OffsetCommands, OptimisationCommandRefusesWhenSwitchedOff)
{
    rectangle();
    settings().OptionWords[6] = 0;
    platform::RecordingResponder boxes;
    ASSERT_TRUE(frame->SendCommand(cmd::OptimizeFigures));
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "図形最適化オプション設定が無効なので実行されませんでした");
}
