#include "classnc/toolfile/ToolTable.h"
#include "view/DrawingWindow.h"
