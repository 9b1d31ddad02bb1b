// The keys of the view (Esc undo of the current step, the pan axis, window
// switching, NC plot pacing, the grid) and the undo of a command step.
#include <QKeyEvent>
#include <QMdiArea>

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "core/CommandIds.h"
#include "core/qelcadDoc.h"
#include "core/Shell.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/ToolSteps.h"
#include "view/qelcadView.h"

namespace {
namespace viewkeys {

// Must list the same keys as PreTranslateMessage. A key handled there but absent here can be taken
// by a shortcut of the frame before keyPressEvent sees it.
bool isViewKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Y:
    case Qt::Key_N:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_F10:
        return true;
    default:
        return false;
    }
}

} // namespace viewkeys
} // namespace

bool CqelcadView::event(QEvent* event)
{
    // The view's keys are its own, before any shortcut of the frame.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only bare keys are claimed, so Ctrl+N or Ctrl+Y stays free for a shortcut. Accepting the
        // override makes Qt deliver the key to this view as an ordinary key press.
        if (key->modifiers() == Qt::NoModifier && viewkeys::isViewKey(key->key())) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void CqelcadView::keyPressEvent(QKeyEvent* event)
{
    // Only the key code goes on, so Shift+Y acts like Y. A false result leaves the key to QWidget,
    // which lets the parent have it.
    if (PreTranslateMessage(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool CqelcadView::PreTranslateMessage(int key)
{
    SystemData& sd = Settings();
    Shell* shell = TheShell();
    // The level is written to the settings here only when there is no shell to take it.
    auto pacing = [&](int level) {
        if (shell)
            shell->ShowStatusProgress(level);
        else
            sd.NcDrawSettings.PlotPacingLevel = level;
    };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F1:
        return true;
    case Qt::Key_Escape: {
        Status(1, "Undo");
        UndoCommandStep();
        ShowWindow();
        dm_ST = 0;
        // The diameter and radius dimensions wait for a figure again; the
        // other kinds keep their selection step.
        if (dm_type == 41 || dm_type == 42)
            dm_Sel = 1;
        dm_removeflg = 1;
        fx_mSelect = 0;
        fx_mStPos = 0;
        fx_mPopMenu = 0;
        auto& in = sd.CommandInputs;
        // The next segment of a continuous line starts from the figure that is last after the
        // undo, so this must follow UndoCommandStep. Figures count from 1, which makes
        // m_FigureCount the index of the last one.
        if (in.continuousLine) {
            CqelcadDoc& doc = *m_pDocument;
            gs_getGeoCheinPoint(doc.m_Figures[doc.m_FigureCount], &in.lastPointX, &in.lastPointY,
                                0);
        }
        return true;
    }
    case Qt::Key_Y:
        platform::messageBox(" Y Key  PUSH !!");
        return true;
    case Qt::Key_N:
        platform::messageBox(" N Key  PUSH !!");
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Only sets the axis; WheelPan reads it at the next pan with Shift and the wheel.
        m_bPanHorizontal = 1;
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_bPanHorizontal = 0;
        return true;
    case Qt::Key_F2:
        if (shell)
            shell->ActivateNextWindow();
        return true;
    case Qt::Key_F5:
        pacing(9);
        return true;
    case Qt::Key_F6:
        pacing(5);
        return true;
    case Qt::Key_F7:
        pacing(2);
        return true;
    case Qt::Key_F8:
        SendViewCommand(cmd::PlotNcFile);
        return true;
    case Qt::Key_F9:
        DrawGrid();
        return true;
    case Qt::Key_F10:
        platform::messageBox(" F10 Key  PUSH !!");
        return true;
    default:
        return false;
    }
}

void CqelcadView::DrawGrid()
{
    const SystemData& sd = Settings();
    const auto& g = sd.GridSettings;
    if (g.used != 0) {
        Status(1, " Create Grid");
        const int cx = width() / 2;
        const int cy = height() / 2;
        // A result of 0 from either grid routine is reported on the status line as a grid too
        // small.
        const int drawn =
            g.kind == 0 ? gs_GridLineMain(m_DrawDC, m_ClassOriginX, m_ClassOriginY, cx, cy,
                                          g.pitchX, g.pitchY, g.angle)
                        : gs_GridCircleMain(m_DrawDC, m_ClassOriginX, m_ClassOriginY, cx, cy,
                                            g.arcPitch, g.angle, g.startAngle);
        if (drawn == 0)
            Status(1, " Cancel Grid small");
    }
    ShowWindow();
}

// The command's own undo runs before the counters are cleared, so it still sees the step as it
// stood. The reset at the end happens even when there was nothing to undo.
int CqelcadView::UndoCommandStep()
{
    if (fx_mUndo) {
        switch (qelCADCommandFlg) {
        case 382:
            toolstep::CancelAppendedFigures(*this);
            break;
        case 411:
            UndoFigureMove();
            break;
        default:
            if (const ToolSteps* tool = FindToolSteps(qelCADCommandFlg); tool && tool->undo)
                tool->undo(*this);
            break;
        }
        Redraw();
    }
    dm_count = 0;
    dm_ST = 0;
    fx_mStPos = 0;
    fx_mSelect = 0;
    fx_mMoveMous = 0;
    aline = 0;
    bline = 0;
    cline = 0;
    m_2PointMouseCount = 0;
    // Keeps a second Esc from undoing the same step again.
    fx_mUndo = 0;
    SendViewCommand(cmd::MultiTouchClear);
    return 0;
}

// Reverses the last move by applying its inverse to the same figures, or by dropping the copies it
// made. The record is emptied first, so one step is undone only once.
void CqelcadView::UndoFigureMove()
{
    const FigureMoveStep step = m_LastFigureMove;
    m_LastFigureMove = {};
    // Nothing kept, or a scaling, which has no undo.
    if (step.mode < 1 || step.mode > 3)
        return;
    CqelcadDoc& doc = *m_pDocument;
    if (step.copies != 0) {
        // CancelFiguresToCount takes no argument, so the count to cut back to has to be in the
        // settings before the call.
        Settings().MoveSettings.SavedFigureCount = step.countBefore;
        doc.CancelFiguresToCount();
        return;
    }
    ZUKEI* figs = doc.m_Figures.data();
    int* disp = doc.m_DisplayFlags.data();
    int* mask = doc.m_MaskFlags.data();
    const int n = doc.m_FigureCount;
    // The figures the step moved, whatever was selected since.
    std::vector<int> moved(static_cast<std::size_t>(n) + 1, 0);
    // Numbers beyond the present count are skipped: with n = 5, a step that moved 2, 5 and 7 marks
    // 2 and 5.
    for (int i : step.figures)
        if (i >= 1 && i <= n)
            moved[static_cast<std::size_t>(i)] = 1;
    int* sel = moved.data();
    switch (step.mode) {
    case 1:
        gs_MoveTranseDxf(figs, disp, sel, mask, n, 0, -step.dx, -step.dy, 0);
        break;
    case 2:
        gs_MoveRotatDxf(figs, disp, sel, mask, n, 0, step.pointX, step.pointY, -step.angle);
        break;
    default:
        // A mirror is its own inverse, so the same axis is applied unchanged, whereas a shift of
        // (10, -4) is undone by (-10, 4) and a turn of 30 by -30.
        gs_MoveMirrorDxf(figs, disp, sel, mask, n, 0, step.pointX, step.pointY, step.angle, 0);
        break;
    }
    doc.SetModified(true);
}
