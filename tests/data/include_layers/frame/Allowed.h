#include "toolfile/ToolTable.h"
#include "core/Shell.h"
#include "frame/TextBar.h"
