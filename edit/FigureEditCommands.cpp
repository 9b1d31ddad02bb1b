/*
 * Connects command ids and mouse steps to the functions that edit figures. The view commands come
 * from one table of id and handler, and each handler is called with the view it was registered
 * for; the two frame commands only open dialogs. For a pick tool, a ToolSteps record is filled
 * with the callbacks that tool needs and registered under its code. The callbacks hold no state of
 * their own: they adapt a general mouse event to the tool's function and work through the view,
 * its document and the globals m_flgraver, m_LDragFlg and aline.
 */
#include "edit/FigureEditCommands.h"

#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "edit/AttributeCommands.h"
#include "edit/BendDevelop.h"
#include "edit/MinimumBlank.h"
#include "edit/MoveDialog.h"
#include "edit/MoveSelection.h"
#include "edit/MultiTouch.h"
#include "edit/Perimeter.h"
#include "edit/TouchMove.h"
#include "platform/commandrouter.h"
#include "view/ToolSteps.h"
#include "view/DrawingWindow.h"

namespace {
namespace figedit {

enum Code : int { MultiTouch = mode::MultiTouch, TouchMove = mode::TouchMove, Bend = mode::BendDevelop };

struct ViewCommand {
    int id;
    void (*handler)(DrawingWindow&);
};
const ViewCommand ViewCommands[] = {
    {cmd::ChangeAttribute, OnChangeAttribute},
    {cmd::GetAttribute, OnGetAttribute},
    {cmd::ChangeHeight, OnChangeHeight},
    {cmd::SplineToLine, OnSplineToLine},
    {cmd::LockSelection, OnLockSelection},
    {cmd::UnlockSelection, OnUnlockSelection},
    {cmd::GroupSelection, OnGroupSelection},
    {cmd::UngroupSelection, OnUngroupSelection},
    {cmd::MoveSelection, OnMoveSelection},
    {cmd::RotateSelection, OnRotateSelection},
    {cmd::MirrorSelection, OnMirrorSelection},
    {cmd::ScaleSelection, OnScaleSelection},
    {cmd::SelectionPerimeter, OnSelectionPerimeter},
    {cmd::MultiTouchExecute, OnMultiTouchExecute},
    {cmd::MultiTouchClear, OnMultiTouchClear},
    {cmd::MinBoundingBox, OnMinBoundingBox},
};

} // namespace figedit
} // namespace

void RegisterFigureEditViewCommands(DrawingWindow& view)
{
    // The handler pointer is copied into the callback, but the view is held by reference, so a
    // callback must not run after its view is gone.
    for (const figedit::ViewCommand& c : figedit::ViewCommands)
        view.CommandTable().add(c.id, [&view, h = c.handler] { h(view); });
}

void RegisterFigureEditFrameCommands(Shell& shell)
{
    platform::CommandTable& t = shell.FrameCommands();
    t.add(cmd::OpenMoveDialog, [] { OpenMoveDialog(); });
    t.add(cmd::OpenLayoutDialog, [] { OpenLayoutDialog(); });
}

void RegisterFigureEditSteps()
{
    using namespace figedit;

    // The multi-touch box is dragged as a rectangle; its release marks
    // (and in one-box mode moves) the ends inside.
    ToolSteps multiTouch;
    multiTouch.press = [](DrawingWindow&, unsigned, int, int) { m_flgraver = 2; };
    multiTouch.release = toolstep::ClickStep2;
    multiTouch.click = [](DrawingWindow& view, const ToolClick& c) {
        return MultiTouchPick(view, c.x, c.y);
    };
    multiTouch.undo = MultiTouchRedraw;
    RegisterToolSteps(MultiTouch, multiTouch);

    ToolSteps touch;
    touch.press = [](DrawingWindow& view, unsigned, int x, int y) { TouchEditMouseDown(view, x, y); };
    touch.click = [](DrawingWindow& view, const ToolClick& c) {
        return TouchEditPick(view, c.nearest, c.step, c.wx, c.wy);
    };
    // One move event serves two purposes: while m_LDragFlg is 1 it goes to the touch move,
    // otherwise to the ordinary snap hover. Without the test, idle moves would enter the drag
    // code.
    touch.hover = [](DrawingWindow& view, unsigned flags, int x, int y) {
        if (m_LDragFlg == 1)
            TouchEditMouseMove(view, x, y);
        else
            toolstep::HoverSnap(view, flags, x, y);
    };
    touch.release = [](DrawingWindow& view, unsigned, int x, int y) { TouchEditMouseUp(view, x, y); };
    // Taking the step back changes figure data as well, so the document is marked modified here
    // too.
    touch.undo = [](DrawingWindow& view) {
        CqelcadDoc& doc = *view.GetDocument();
        toolstep::RestoreWorkFigure(doc, aline, 1);
        doc.SetModified(true);
    };
    RegisterToolSteps(TouchMove, touch);

    ToolSteps bend;
    bend.release = toolstep::ClickStep2;
    bend.hover = toolstep::HoverSnap;
    bend.click = [](DrawingWindow& view, const ToolClick& c) { return OnBendCommand(view, c.nearest); };
    RegisterToolSteps(Bend, bend);

    ToolSteps attribute;
    // ClickStep2 runs first and m_flgraver is set afterwards, so 1 is the value left behind
    // whatever the step did to it.
    attribute.release = [](DrawingWindow& view, unsigned flags, int x, int y) {
        toolstep::ClickStep2(view, flags, x, y);
        m_flgraver = 1;
    };
    attribute.click = [](DrawingWindow& view, const ToolClick& c) {
        return PickGetAttribute(view, c.nearest);
    };
    RegisterToolSteps(GetAttributePickCode, attribute);
}
