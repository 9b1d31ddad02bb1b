#pragma once
// The contour commands of the main frame: the NC path tools, hatch,
// zigzag and area, the display switches of the contour tools, the offset
// options and the shape-up, and the NC back-plot and the 3D redraw (the
// back-plot's views and colours are the frame's own). Commands of a
// drawing act on the active drawing window and do nothing without one.
class Shell;

// Adds the contour commands to the frame's command table.
void RegisterContourCommands(Shell& shell);

