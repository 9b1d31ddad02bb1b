#pragma once
// The offset driver: one offset of the selected contour for a command
// code, checked, trimmed, condensed, moved back and optimised as the
// settings ask, with the offset marks cleared and the drawn result put to
// the user. On return the tool-path figures are the records from the old
// count + 1 to the figure count, and the saved figure count holds the old
// count, so that the view's Esc step removes them.
//
// Also the line-compensation command (cmd::LineCompensation), the
// optimisation command (cmd::OptimizeFigures) and the leave lines for rest
// machining.
#include <functional>
#include <string>

#include "figure_record/figure_record.h"
#include "platform/messagebox.h"

class CqelcadDoc;
class SystemData;

namespace platform {
class DrawContext;
}

// What the driver needs of the window it works in.
struct OffsetHost {
    CqelcadDoc& doc;
    SystemData& settings;
    // The window's client context; the checks draw into it. May be null.
    platform::DrawContext* dc = nullptr;
    std::function<void()> redraw;
    // Shows what was drawn into dc on the window.
    std::function<void()> refresh;
    // The view's Esc step.
    std::function<void()> undoStep;
    std::function<void(int pane, const std::string& text)> status;
    // Where a drawing area (world x1, y1 to x2, y2) stands on the screen;
    // unset: the questions stand where the toolkit puts them.
    std::function<platform::ScreenArea(double x1, double y1, double x2, double y2)> onScreen;
    // Set by a run whose result must not be used: a step said it stops,
    // the table filled up, or the offset was larger than the contour allows.
    bool failed = false;
};

// Runs one offset for mode 543 (line compensation), 544 (contour NC for
// milling) or 549 (wire cut). Returns 1.
int RunLineOffset(OffsetHost& host, int mode);

// Animates the tool path from..to (unless the tool is smaller than two
// pixels) and asks, beside the path, whether it was drawn correctly;
// Cancel runs the Esc step. With ncFlag 0 the tool radius counts as 0.001.
void CheckOffsetDisplay(OffsetHost& host, platform::DrawContext* dc, int from, int to,
                        double toolRadius, int pace, int ncFlag);

// Where the figures from..to, grown by margin (mm), stand on the screen:
// what a question about them must leave in sight. Empty without a window.
platform::ScreenArea PathOnScreen(const OffsetHost& host, int from, int to, double margin);

// Command cmd::LineCompensation: the line compensation, in one or both
// directions, or the leave lines when the settings ask for them.
void OnLineCompensation(OffsetHost& host);
// Command cmd::OptimizeFigures: the optimisation of the selected figures
// without offset.
void OnOptimizeFigures(OffsetHost& host);

// The leave lines of a first tool for a second, smaller one (diameters).
// Returns 1, or 0 after the tool message.
int CreateLeaveLines(OffsetHost& host, double firstTool, double secondTool);
// The stretches of from2..to2 between the ends of the corner arcs of
// from1..to1, appended after to2; returns how many were appended.
int ExtractLeaveLines(OffsetHost& host, ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                      long from1, long to1, long from2, long to2, double distance,
                      double tolerance);
