#include "classnc/ClassCommands.h"

#include "classnc/ClassNcCommand.h"
#include "classnc/NcCnvOption.h"

void RegisterClassFrameCommands(Shell& shell)
{
    RegisterSettingFileFrameCommands(shell);
    RegisterClassModeFrameCommands(shell);
    RegisterClassDialogFrameCommands(shell);
}

void RegisterClassViewCommands(DrawingWindow& view)
{
    RegisterSettingFileViewCommands(view);
    RegisterClassModeViewCommands(view);
    RegisterClassNcCommands(view);
}
