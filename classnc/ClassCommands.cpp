/*
 * Runs the registrars of the frame and of the view in turn; plot is taken by value and moved on
 * into the class NC commands.
 */
#include "classnc/ClassCommands.h"

#include <utility>

#include "classnc/ClassNcCommand.h"
#include "classnc/NcCnvOption.h"

void RegisterClassFrameCommands(Shell& shell)
{
    RegisterSettingFileFrameCommands(shell);
    RegisterClassModeFrameCommands(shell);
    RegisterClassDialogFrameCommands(shell);
}

void RegisterClassViewCommands(DrawingWindow& view, NcBackPlot plot)
{
    RegisterSettingFileViewCommands(view);
    RegisterClassModeViewCommands(view);
    RegisterClassNcCommands(view, std::move(plot));
}
