#include "contour/NcPlot.h"
#include <edit/EditToolCommon.h>
#include "view/DrawingWindow.h"
#include "frame/MainFrame.h"
#include "toolfile/ToolTable.h"
#include "app/Composition.h"
