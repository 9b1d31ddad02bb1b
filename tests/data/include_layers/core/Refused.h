#include "contour/NcPlot.h"
#include <edit/EditToolCommon.h>
