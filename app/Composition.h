#pragma once
// The composition root: every subsystem's frame commands and the tools'
// parts of the drawing view. The program installs them at start; the
// tests and benches that build the real main frame or a view install the
// same list first.
#include "classnc/ClassCommands.h"
#include "classnc/ClassElement.h"
#include "classnc/ClassInputWindow.h"
#include "classnc/ClassSteps.h"
#include "classnc/NcPropSheets.h"
#include "contour/ContourCommands.h"
#include "contour/ContourNc.h"
#include "contour/ContourSteps.h"
#include "contour/NcPlot.h"
#include "contour/OffsetCommands.h"
#include "core/Shell.h"
#include "edit/EditSteps.h"
#include "edit/FigureEditCommands.h"
#include "edit/PickEditTools.h"
#include "edit/MoveDialog.h"
#include "edit/RectangleCorners.h"
#include "view/DimensionTool.h"
#include "view/ViewFactory.h"

inline void InstallShellCommands()
{
    SetShellCommandRegistration([](Shell& shell) {
        RegisterClassFrameCommands(shell);
        RegisterFigureEditFrameCommands(shell);
        RegisterOffsetCommands(shell);
        RegisterContourNcCommands(shell, NCRinPropthSheet::run);
        RegisterContourCommands(shell);
        RegisterTrimFrameCommands(shell);
        RegisterDimensionFrameCommands(shell);
    });
}

inline ViewTools AllViewTools()
{
    ViewTools tools;
    tools.steps = [] {
        RegisterEditSteps();
        RegisterContourSteps();
        RegisterClassSteps();
    };
    tools.commands = [](DrawingWindow& window) {
        RegisterClassViewCommands(window, OnPlotNcFile);
        RegisterContourNcViewCommands(window);
        RegisterFigureEditViewCommands(window);
    };
    tools.overlay = [](DrawingWindow& window) { DrawNcStartPoints(window); };
    tools.classSymbol = DrawClassElementSymbol;
    tools.classInputWindowShown = ClassInputWindowExists;
    tools.classWindowClickCommand = ClassWindowClickCommand;
    tools.rectangleCornerCount = RectangleCornerFigureCount;
    tools.rectangleCorners = AppendRectangleCorners;
    tools.movePicks = TakeMovePicks;
    return tools;
}
