#pragma once
// The class NC command of the drawing view: writes the NC program of the
// drawing's class elements and "tool.lst".
#include <functional>

class DrawingWindow;

// The command's code; the class NC window's Go button sends it as well.
constexpr int ClassNcCommandCode = 32858;

// The back-plot of the program named by the plot settings on the window
// (the contour subsystem's plot command, handed in by the composition
// root).
using NcBackPlot = std::function<void(DrawingWindow& view)>;

// Command 32858: the class NC program of the drawing, plotted with plot
// when the plot option is set.
void OnCreateClassNc(DrawingWindow& view, const NcBackPlot& plot);
// Adds the class NC command to the window's command table.
void RegisterClassNcCommands(DrawingWindow& view, NcBackPlot plot);
