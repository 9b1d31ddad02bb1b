#include "classnc/ToolTypeNames.h"
#include "view/ViewTools.h"
#include "contour/NcPlot.h"
#include "edit/EditToolCommon.h"
