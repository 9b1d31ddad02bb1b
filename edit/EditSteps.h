#pragma once
// Registers the mouse and Esc steps of the editing tools (multi-touch,
// touch move, extend, divide, offset, trim, hidden line, cut, divide at
// intersections, bend development) in the step table.
void RegisterEditSteps();
