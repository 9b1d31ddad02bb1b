#pragma once
// The main frame's line-compensation commands: cmd::LineCompensation
// ("実行" under "ライン補正") runs the line compensation,
// cmd::OptimizeFigures ("最適化") the optimisation of the selected figures.
// Both act on the active drawing window and do nothing without one.
#include "contour/OffsetDriver.h"

class Shell;
class DrawingWindow;

// The driver's host for a drawing window: its document and settings, its
// window context, its redraw and Esc step, and the frame's status bar.
OffsetHost OffsetHostFor(DrawingWindow& view);

// Adds cmd::OptimizeFigures and cmd::LineCompensation to the frame's
// command table.
void RegisterOffsetCommands(Shell& shell);
