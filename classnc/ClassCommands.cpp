#include "classnc/ClassCommands.h"

#include "classnc/ClassNcCommand.h"
#include "classnc/NcCnvOption.h"

void RegisterClassFrameCommands(CMainFrame& frame)
{
    RegisterSettingFileFrameCommands(frame);
    RegisterClassModeFrameCommands(frame);
    RegisterClassDialogFrameCommands(frame);
}

void RegisterClassViewCommands(CqelcadView& view)
{
    RegisterSettingFileViewCommands(view);
    RegisterClassModeViewCommands(view);
    RegisterClassNcCommands(view);
}
