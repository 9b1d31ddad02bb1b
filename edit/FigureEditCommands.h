#pragma once
// The figure commands of the view and the frame that change attributes,
// flags and positions of figures: attributes, heights, splines, locks and
// groups; move, rotate, mirror and scale of the selection and the move
// dialog; perimeter; touch and multi-touch moves; bend development; the
// minimum blank.
class DrawingWindow;
class Shell;

// Adds the view commands of these tools to the view's command table.
void RegisterFigureEditViewCommands(DrawingWindow& view);
// Adds the frame commands that open the move and minimum-blank dialogs.
void RegisterFigureEditFrameCommands(Shell& shell);
// Registers the mouse and Esc steps of the touch move (240), the
// multi-touch (239), the bend development (291) and the attribute pick
// (535) in the step table.
void RegisterFigureEditSteps();
