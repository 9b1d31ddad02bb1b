#include "view/DimensionTool.h"
#include "edit/PickEditTools.h"
#include "classnc/toolfile/ToolTable.h"
#include "app/Composition.h"
