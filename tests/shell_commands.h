#pragma once
// The tests' composition root of the frame's commands: every subsystem's
// registration, as the program installs them at start. A fixture that
// builds the real main frame installs it first.
#include "core/Shell.h"
#include "edit/FigureEditCommands.h"

inline void InstallShellCommands()
{
    SetShellCommandRegistration([](Shell& shell) {
        RegisterFigureEditFrameCommands(shell);
    });
}
