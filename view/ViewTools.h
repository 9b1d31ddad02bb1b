#pragma once
// What the tools (edit, contour, classnc) put into the drawing view. The
// view calls no tool itself: the composition root (app/main.cpp, and the
// fixtures of the tests) hands InstallQelcadView these parts, and the view
// runs whatever it was given, or nothing where a part is left empty.
#include <functional>

#include "figure_record/figure_record.h"

class CqelcadDoc;
class DrawingWindow;

namespace platform {
class DrawContext;
}

// The two picks and the two points of a construction click.
struct ConstructionPicks {
    int pick1 = 0, pick2 = 0;
    double p1x = 0.0, p1y = 0.0, p2x = 0.0, p2y = 0.0;
};

struct ViewTools {
    // Fills the step table with the tools' steps (RegisterToolSteps); run
    // after the view's own steps are registered.
    std::function<void()> steps;
    // Adds the tools' commands to a new window's command table.
    std::function<void(DrawingWindow& window)> commands;
    // Draws over the window after each redraw (the NC start points).
    std::function<void(DrawingWindow& window)> overlay;
    // Draws the symbol of a class element figure: in its class colour
    // when colour is not 0, grey when it is 0.
    std::function<void(platform::DrawContext* dc, const ZUKEI& figure, int colour)> classSymbol;
    // Whether the class input window is open, and the command a click
    // goes to while it is (from the current command).
    std::function<bool()> classInputWindowShown;
    std::function<int(int current)> classWindowClickCommand;
    // The corner figures of the rectangle command's machined-part kinds:
    // how many a kind adds (0 none), and their append after the
    // rectangle's fourth line, the table's last figure, drawn into dc
    // (the number appended, which the caller adds to the count).
    std::function<int(int kind)> rectangleCornerCount;
    std::function<int(platform::DrawContext* dc, CqelcadDoc& doc, int kind, double size,
                      double overshoot)>
        rectangleCorners;
    // Takes the picks of a construction click in the move mode (411).
    std::function<void(DrawingWindow& window, const ConstructionPicks& picks)> movePicks;
};

// The parts installed last (all empty before).
const ViewTools& InstalledViewTools();
