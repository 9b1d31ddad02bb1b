#pragma once
// The class NC command of the drawing view: writes the NC program of the
// drawing's class elements and "tool.lst".
#include <functional>

class DrawingWindow;

// The back-plot of the program named by the plot settings on the window
// (the contour subsystem's plot command, handed in by the composition
// root).
using NcBackPlot = std::function<void(DrawingWindow& view)>;

// Command cmd::CreateClassNc: the class NC program of the drawing, plotted
// with plot when the plot option is set; the class NC window's Go button
// sends it as well.
void OnCreateClassNc(DrawingWindow& view, const NcBackPlot& plot);
// Adds the class NC command to the window's command table.
void RegisterClassNcCommands(DrawingWindow& view, NcBackPlot plot);
