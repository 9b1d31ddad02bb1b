#pragma once
// The commands of the machining-class side: the class menu and class
// modes, the NC plot settings, the setting files and their display. The
// frame's and the view's command tables each get them through one call.
class CMainFrame;
class CqelcadView;

void RegisterClassFrameCommands(CMainFrame& frame);
void RegisterClassViewCommands(CqelcadView& view);

// The frame and view halves of the setting-file commands and of the class
// commands; the two calls above run them.
void RegisterSettingFileFrameCommands(CMainFrame& frame);
void RegisterSettingFileViewCommands(CqelcadView& view);
void RegisterClassModeFrameCommands(CMainFrame& frame);
void RegisterClassModeViewCommands(CqelcadView& view);
