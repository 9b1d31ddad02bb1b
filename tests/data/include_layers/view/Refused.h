#include "edit/PickEditTools.h"
#include "frame/TextBar.h"
#include "classnc/toolfile/ToolTable.h"
#include "qeltool/ToolKinds.h"
