#include "view/DimensionTool.h"
#include "edit/PickEditTools.h"
