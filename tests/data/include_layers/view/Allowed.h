#include "toolfile/ToolTable.h"
#include "view/DrawingWindow.h"
