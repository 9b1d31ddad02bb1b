#include "core/ToolRecord.h"
#include "toolfile/ToolFileFormat.h"
#include "platform/textfile.h"
