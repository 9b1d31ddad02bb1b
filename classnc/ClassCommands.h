#pragma once
// The commands of the machining-class side: the class menu and class
// modes, the NC plot settings, the setting files and their display. The
// frame's and the view's command tables each get them through one call.
#include "classnc/ClassNcCommand.h"

class DrawingWindow;
struct ZUKEI;
class Shell;

void RegisterClassFrameCommands(Shell& shell);
// The class NC command among them runs plot after its program.
void RegisterClassViewCommands(DrawingWindow& view, NcBackPlot plot);

// The frame and view halves of the setting-file commands and of the class
// commands; the two calls above run them.
void RegisterSettingFileFrameCommands(Shell& shell);
void RegisterSettingFileViewCommands(DrawingWindow& view);
void RegisterClassModeFrameCommands(Shell& shell);
void RegisterClassModeViewCommands(DrawingWindow& view);

// The view halves: the setting files (the set-up option, the tool and
// machine file imports and exports) and the class modes (the new class
// number, the element placement).
void OnSetupOption(DrawingWindow& view);
void OnImportToolFile(DrawingWindow& view);
void OnImportMachineFile(DrawingWindow& view);
void OnExportToolFile(DrawingWindow& view);
void OnExportToolFileNoLevel(DrawingWindow& view);
void OnExportMachineFile(DrawingWindow& view);
void OnNewClassNumber(DrawingWindow& view);
void OnPlaceClassElement(DrawingWindow& view);
// Copies a class element's attributes into the class settings.
void LoadClassAttributes(DrawingWindow& view, const ZUKEI* figure);

// The frame's handlers of the class menu and the setting files. The shell
// gives the window the colour dialogs belong to, runs the commands they
// send and names the program folder the files are found in.
void OnClassCreateMenu(Shell& shell);
void OnClassCreate(Shell& shell);
void OnNcDataConvert(Shell& shell);
void OnAppendMode();
void OnKeyInput();
void OnGetElementMode();
void OnGetClassNumberMode();
void OnGetHeightMode();
void OnHeightWithPick();
void OnClassDisplayCurrent();
void OnClassSearchMode();
void OnSameCircleMode();
void OnChangeHeightMode();
void OnMoveBetweenClassesMode();
void OnReferenceLayerLimit();
void OnNcViewIso();
void OnNcViewX();
void OnNcViewY();
void OnNcViewZ();
void OnNcColour1(Shell& shell);
void OnNcColour2(Shell& shell);
void OnNcColour3(Shell& shell);
void OnToolEdit();
void OnShowToolFile(const Shell& shell);
void OnShowMachineFile(const Shell& shell);
void OnShowClassToolList();
void OnShowContourToolList();
void OnDeleteContourToolList();
void OnShowClassMenuFile(const Shell& shell, int id);

// Takes a picked place point into the class settings and the class input
// window and previews the element there; 0 when the window is not open.
int ShowPickedHeight(Shell& shell, double px, double py, int kind, double cx, double cy, double cz,
                     int index);
