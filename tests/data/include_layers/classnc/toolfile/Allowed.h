#include "core/ToolRecord.h"
