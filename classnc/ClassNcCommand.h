#pragma once
// The class NC command of the drawing view: writes the NC program of the
// drawing's class elements and "tool.lst".
class DrawingWindow;

// The command's code; the class NC window's Go button sends it as well.
constexpr int ClassNcCommandCode = 32858;

// Command 32858: the class NC program of the drawing.
void OnCreateClassNc(DrawingWindow& view);
// Adds the class NC command to the window's command table.
void RegisterClassNcCommands(DrawingWindow& view);
