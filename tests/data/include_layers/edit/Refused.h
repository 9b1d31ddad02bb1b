#include "contour/GeoOptimize.h"
#include "classnc/toolfile/ToolTable.h"
#include "app/Composition.h"
