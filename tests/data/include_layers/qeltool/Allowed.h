#include "qeltool/ToolKinds.h"
#include "toolfile/ClassMenuGrammar.h"
#include "filekit/filekit.h"
