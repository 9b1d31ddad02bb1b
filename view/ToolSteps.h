#pragma once
// The step table: what each tool does with the mouse and the Esc key,
// looked up by command code.
//
// The view's mouse, click and key handlers act themselves only for the
// view's own commands (construction, selection, origins, properties, the
// print position). For every other command code they ask this table and
// call the tool's step, or do nothing when the tool has no such step. In
// the click dispatcher a code nobody registered gets the view's
// construction by clicks instead. The corner R (246) and edge (247) modes
// are the view's, but a click of theirs that snapped a figure's end goes
// to the click step registered for their code, and their Esc undo is the
// registered one.
//
// How a tool plugs in: its subsystem has one registration function in its
// own folder (RegisterEditSteps in edit/, RegisterContourSteps in contour/,
// RegisterClassSteps in classnc/, RegisterAnnotationSteps in view/) that
// calls RegisterToolSteps(code, steps) for each of its codes, filling only
// the steps it has; a code belongs to one tool, and registering it again
// replaces its entry whole. The composition root (app/main.cpp, the test
// fixtures) gives the tools' registrations to InstallQelcadView
// (view/ViewTools.h), which runs the view's own and then theirs through
// RegisterAllToolSteps. A new subsystem adds its call there.
//
// Two rules for every step:
// - a step that appends figures clears fx_mUndo (unless it sets up an undo
//   of its own for them): an earlier step's Esc cuts the table back to its
//   saved count and would take the new figures too;
// - a step that writes the figure table directly (not through the
//   document's add and cancel operations) calls CqelcadDoc::SetModified(true).
#include <functional>

class CqelcadDoc;
class DrawingWindow;

// What the click dispatcher found for a click: the pointer (pixels), the
// step (1 press or hover, 2 release or left-drag move), the nearest and
// second-nearest figures (0 none), whether the snapper took a point, and
// the snapped world point (the pointer in world millimetres when nothing
// was snapped).
struct ToolClick {
    int x = 0, y = 0;
    int step = 0;
    int nearest = 0, second = 0;
    int snapped = 0;
    double wx = 0.0, wy = 0.0;
};

// The steps see the window through its interface (view/DrawingWindow.h).
// A mouse step: the window, the key and button flags (MouseFlag) and the
// pointer in pixels.
using ToolMouseStep = std::function<void(DrawingWindow& view, unsigned flags, int x, int y)>;
// The click step; its result is the dispatcher's result.
using ToolClickStep = std::function<int(DrawingWindow& view, const ToolClick& click)>;
// The Esc undo of the last step, run only while fx_mUndo is set.
using ToolUndoStep = std::function<void(DrawingWindow& view)>;

// The steps of one command, in the order the view calls them. Each runs
// under the same conditions as the view's own steps of that kind:
struct ToolSteps {
    // Left press, while no pick step is pending (fx_mSelect 0).
    ToolMouseStep press;
    // Left release, unless Ctrl is held, a pick step is pending or the
    // press ended its command; fx_mStPos is already 0.
    ToolMouseStep release;
    // The dispatcher's step after picking and snapping (never while the
    // mouse moves: moves only give snap feedback).
    ToolClickStep click;
    // Every processed move while no pick step is pending, after the rubber
    // band update; the step looks at m_LDragFlg and m_RDragFlg itself.
    ToolMouseStep hover;
    // Moves while a pick step is pending and the right button is up.
    ToolMouseStep dragPreview;
    // Left double click; a command with this step keeps its pending pick
    // (others drop it).
    ToolMouseStep doubleClick;
    // Middle-button release (whatever is pending), before both drag flags
    // are cleared.
    ToolMouseStep middleUp;
    // Right-button release while a pick step is pending with fx_mPopMenu set.
    ToolMouseStep finishRight;
    // End of every right-button release, after its step and before the
    // context menu.
    ToolMouseStep rightRelease;
    // Esc while fx_mUndo is set, before the view redraws; the common reset
    // of the step state (counters, step flags, aline to cline, fx_mUndo)
    // follows.
    ToolUndoStep undo;
    // A left press in this command leaves the class-move byte armed (every
    // other command disarms it at the press).
    bool keepsClassMove = false;
};

// Registers (or replaces) the steps of command `code`.
void RegisterToolSteps(int code, ToolSteps steps);
// The steps of `code`, or nullptr when no tool registered it.
const ToolSteps* FindToolSteps(int code);
// Empties the table and runs the view's registration and the installed
// tools' (view/ViewTools.h).
void RegisterAllToolSteps();

// Ready-made steps shared by many tools.
namespace toolstep {
// Hover snap of a picking tool: with both buttons up, dispatcher step 1 at
// the pointer (highlight, tags, relative coordinates; nothing is built).
void HoverSnap(DrawingWindow& view, unsigned flags, int x, int y);
// Dispatcher step 1 at the pointer.
void ClickStep1(DrawingWindow& view, unsigned flags, int x, int y);
// Dispatcher step 2 at the pointer.
void ClickStep2(DrawingWindow& view, unsigned flags, int x, int y);
// Puts work record `slot` back into figure `index` when it exists.
void RestoreWorkFigure(CqelcadDoc& doc, int index, int slot);
// Esc undo of a step that appended figures after saving the count:
// status "Cansel" and the table is cut back to the saved count.
void CancelAppendedFigures(DrawingWindow& view);
} // namespace toolstep
