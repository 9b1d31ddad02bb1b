// The steps of the editing tools that exist so far: each picks at its
// release and snaps while hovering; the picks themselves come with the
// tools. The Esc undo puts back the figures the step kept in the work
// records.
#include "edit/EditSteps.h"

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "view/ToolSteps.h"
#include "view/qelcadView.h"

namespace {
namespace editsteps {

// The command codes of the editing tools.
enum EditCommand : int {
    MultiTouch = 239, TouchMove, Extend, Divide, Offset, MoveCorrection,
    Trim = 248,
    HiddenLine = 285, Cut, DivideAtCross,
    Bend = 291,
};

// A tool that picks at the release and snaps while hovering.
ToolSteps picking()
{
    ToolSteps s;
    s.release = toolstep::ClickStep2;
    s.hover = toolstep::HoverSnap;
    return s;
}

void restoreFirst(CqelcadView& view)
{
    toolstep::RestoreWorkFigure(*view.GetDocument(), aline, 1);
}

} // namespace editsteps
} // namespace

void RegisterEditSteps()
{
    using namespace editsteps;

    // The multi-touch window is dragged as a rectangle; its marks are
    // redrawn by the multi-touch tool itself.
    ToolSteps multiTouch;
    multiTouch.press = [](CqelcadView&, unsigned, int, int) { m_flgraver = 2; };
    multiTouch.release = toolstep::ClickStep2;
    RegisterToolSteps(MultiTouch, multiTouch);

    ToolSteps touchMove;
    touchMove.press = [](CqelcadView&, unsigned, int, int) { m_flgraver = 1; };
    touchMove.hover = toolstep::HoverSnap;
    touchMove.undo = restoreFirst;
    RegisterToolSteps(TouchMove, touchMove);

    for (int code : {Extend, MoveCorrection}) {
        ToolSteps s = picking();
        s.undo = restoreFirst;
        RegisterToolSteps(code, s);
    }
    // These steps save the count before their append, so a refused append
    // removes nothing and n copies all go.
    for (int code : {Divide, Offset}) {
        ToolSteps s = picking();
        s.undo = [](CqelcadView& view) {
            view.GetDocument()->CancelFiguresToCount();
            restoreFirst(view);
        };
        RegisterToolSteps(code, s);
    }
    ToolSteps trim = picking();
    trim.undo = [](CqelcadView& view) {
        restoreFirst(view);
        toolstep::RestoreWorkFigure(*view.GetDocument(), bline, 2);
    };
    RegisterToolSteps(Trim, trim);

    for (int code : {HiddenLine, Cut, DivideAtCross, Bend})
        RegisterToolSteps(code, picking());
}
