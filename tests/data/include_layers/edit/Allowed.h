#include "toolfile/ToolTable.h"
#include "edit/EditToolCommon.h"
#include "view/DrawingWindow.h"
#include "core/Shell.h"
