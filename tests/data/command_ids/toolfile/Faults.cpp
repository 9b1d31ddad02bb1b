#include "core/CommandIds.h"

// The tool-file library sends a command by its number.
void OpenToolFile(Shell& shell) { shell.SendCommand(57601); }
