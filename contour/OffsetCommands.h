#pragma once
// The main frame's line-compensation commands: 33048 ("実行" under
// "ライン補正") runs the line compensation, 33046 ("最適化") the
// optimisation of the selected figures. Both act on the active drawing
// window and do nothing without one.
#include "contour/OffsetDriver.h"

class Shell;
class DrawingWindow;

// The driver's host for a drawing window: its document and settings, its
// window context, its redraw and Esc step, and the frame's status bar.
OffsetHost OffsetHostFor(DrawingWindow& view);

// Adds 33046 and 33048 to the frame's command table.
void RegisterOffsetCommands(Shell& shell);
