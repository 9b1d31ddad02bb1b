#include "classnc/ClassCommands.h"

void RegisterClassFrameCommands(CMainFrame& frame)
{
    RegisterSettingFileFrameCommands(frame);
    RegisterClassModeFrameCommands(frame);
}

void RegisterClassViewCommands(CqelcadView& view)
{
    RegisterSettingFileViewCommands(view);
    RegisterClassModeViewCommands(view);
}
