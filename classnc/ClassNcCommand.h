#pragma once
// The class NC command of the drawing view: writes the NC program of the
// drawing's class elements and "tool.lst".
class CqelcadView;

// The command's code; the class NC window's Go button sends it as well.
constexpr int ClassNcCommandCode = 32858;

// Adds the class NC command (CqelcadView::OnCreateClassNc) to the view's
// command table.
void RegisterClassNcCommands(CqelcadView& view);
