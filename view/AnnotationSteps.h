#pragma once
// Registers the mouse and Esc steps of the symbol, dimension and text
// tools in the step table.
void RegisterAnnotationSteps();
