#pragma once
// Registers the mouse and Esc steps of the symbol, dimension and text
// tools in the step table.
void RegisterAnnotationSteps();

// The registrations of each tool (view/SymbolTool.cpp,
// view/DimensionSteps.cpp, view/TextTool.cpp).
void RegisterSymbolSteps();
void RegisterDimensionSteps();
void RegisterTextSteps();
