// The steps of the editing tools: the pick tools pick at the release and
// snap while hovering, preview while a figure is picked and finish at the
// right-button release; the corner tools add their end-point clicks and
// the steps after the view's own. The Esc undo puts back the figures the
// step kept in the work records.
#include "edit/EditSteps.h"

#include <utility>

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "edit/CornerRTool.h"
#include "edit/DivEdit.h"
#include "edit/FigureEditCommands.h"
#include "edit/PickEditTools.h"
#include "view/ToolSteps.h"
#include "view/DrawingWindow.h"

namespace {
namespace editsteps {

// The command codes of the editing tools.
enum EditCommand : int {
    Extend = mode::Extend, Divide = mode::Divide, Offset = mode::Offset, MoveCorrection = mode::MoveCorrection,
    CornerR = mode::CornerR, Edge = mode::Edge, Trim = mode::Trim,
    HiddenLine = mode::HiddenLine, Cut = mode::CutAtCross, DivideAtCross = mode::DivideAtCross,
};

// A tool that picks at the release and snaps while hovering.
ToolSteps picking()
{
    ToolSteps s;
    s.release = toolstep::ClickStep2;
    s.hover = toolstep::HoverSnap;
    return s;
}

void restoreFirst(DrawingWindow& view)
{
    toolstep::RestoreWorkFigure(*view.GetDocument(), aline, 1);
}

void cancelAndRestoreFirst(DrawingWindow& view)
{
    view.GetDocument()->CancelFiguresToCount();
    restoreFirst(view);
}

using PickStep = int (*)(DrawingWindow&, int, int, int);
using PointStep = int (*)(DrawingWindow&, int, int);

// A pick-edit tool: the click picks the nearest figure, moves while it is
// picked preview, the right-button release finishes.
ToolSteps pickEdit(PickStep pick, PointStep preview, PointStep finish)
{
    ToolSteps s = picking();
    s.click = [pick](DrawingWindow& view, const ToolClick& c) { return pick(view, c.nearest, c.x, c.y); };
    if (preview)
        s.dragPreview = [preview](DrawingWindow& view, unsigned, int x, int y) { preview(view, x, y); };
    s.finishRight = [finish](DrawingWindow& view, unsigned, int x, int y) { finish(view, x, y); };
    return s;
}

// The corner tools' click step ran in this left release, so the step
// that follows the release has nothing left to set up.
bool cornerClickRan = false;

} // namespace editsteps
} // namespace

void RegisterEditSteps()
{
    using namespace editsteps;

    ToolSteps extend = pickEdit(PickExtendFigure, PreviewExtend, FinishExtend);
    extend.undo = restoreFirst;
    RegisterToolSteps(Extend, extend);

    // These steps save the count before their append, so a refused append
    // removes nothing and n copies all go.
    ToolSteps divide = pickEdit(PickDivideFigure, PreviewDivide, FinishDivide);
    divide.undo = cancelAndRestoreFirst;
    RegisterToolSteps(Divide, divide);
    ToolSteps offset = pickEdit(PickOffsetFigure, PreviewOffset, FinishOffset);
    offset.undo = cancelAndRestoreFirst;
    RegisterToolSteps(Offset, offset);
    ToolSteps moveCorrection = pickEdit(PickOffsetFigure, PreviewOffset, FinishOffset);
    moveCorrection.undo = restoreFirst;
    RegisterToolSteps(MoveCorrection, moveCorrection);

    ToolSteps trim = pickEdit(PickTrimFigures, nullptr, FinishTrim);
    trim.dragPreview = [](DrawingWindow& view, unsigned, int x, int y) {
        PreviewTrim(view, aline, bline, x, y);
    };
    trim.undo = [](DrawingWindow& view) {
        restoreFirst(view);
        toolstep::RestoreWorkFigure(*view.GetDocument(), bline, 2);
    };
    RegisterToolSteps(Trim, trim);

    // The corner modes are the view's; their end-point clicks, what
    // follows the left release and the right-button confirmation are the
    // tools', and so is the Esc undo of both. Their state starts afresh
    // with the registration.
    CornerState() = {};
    ToolSteps corner;
    corner.click = [](DrawingWindow& view, const ToolClick& c) {
        cornerClickRan = c.step == 2;
        return SelectCornerRReference(view, c.nearest, c.x, c.y, c.wx, c.wy);
    };
    corner.release = [](DrawingWindow& view, unsigned, int, int) {
        if (std::exchange(cornerClickRan, false))
            return;
        if (CreateCornerR(view, aline, bline) == 0) {
            view.Status(2, "コーナーＲを作成することが出来ません");
            fx_mSelect = 0;
            fx_mStPos = 0;
        }
    };
    corner.finishRight = [](DrawingWindow& view, unsigned, int, int) { FinishCornerR(view, aline, bline); };
    corner.undo = UndoCornerStep;
    RegisterToolSteps(CornerR, corner);

    ToolSteps edge;
    edge.click = [](DrawingWindow& view, const ToolClick& c) {
        cornerClickRan = c.step == 2;
        return PickEdgeFigure(view, c.nearest, c.x, c.y, c.wx, c.wy);
    };
    edge.release = [](DrawingWindow& view, unsigned, int x, int y) {
        if (!std::exchange(cornerClickRan, false))
            PickEdgeFigures(view, aline, bline, x, y);
    };
    edge.dragPreview = [](DrawingWindow& view, unsigned, int x, int y) {
        PreviewEdge(view, aline, bline, x, y);
    };
    edge.finishRight = [](DrawingWindow& view, unsigned, int x, int y) { FinishEdge(view, x, y); };
    edge.undo = UndoCornerStep;
    RegisterToolSteps(Edge, edge);

    const struct {
        int code;
        int (*step)(DrawingWindow&, int, int, int);
    } crossTools[] = {{HiddenLine, HideAtPick}, {Cut, CutAtPick}, {DivideAtCross, DivideAtPick}};
    for (const auto& t : crossTools) {
        ToolSteps s = picking();
        s.click = [step = t.step](DrawingWindow& view, const ToolClick& c) {
            return step(view, c.nearest, c.x, c.y);
        };
        RegisterToolSteps(t.code, s);
    }

    // The touch and multi-touch moves, the bend development and the
    // attribute pick.
    RegisterFigureEditSteps();
}
