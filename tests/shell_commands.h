#pragma once
// The tests' composition root of the frame's commands: every subsystem's
// registration, as the program installs them at start. A fixture that
// builds the real main frame installs it first.
#include "classnc/ClassCommands.h"
#include "contour/ContourCommands.h"
#include "contour/ContourNc.h"
#include "contour/OffsetCommands.h"
#include "core/Shell.h"
#include "edit/FigureEditCommands.h"

inline void InstallShellCommands()
{
    SetShellCommandRegistration([](Shell& shell) {
        RegisterClassFrameCommands(shell);
        RegisterFigureEditFrameCommands(shell);
        RegisterOffsetCommands(shell);
        RegisterContourNcCommands(shell);
        RegisterContourCommands(shell);
    });
}
