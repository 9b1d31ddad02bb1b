#pragma once
// The resident tool table's built-in list and the reader of the text tool
// file (".tl") into it.
#include <string>

#include "core/ToolRecord.h"

// Fills the records the built-in list names (tool numbers 1 to 285); the
// others and every USRT keep what they held. Returns 0.
int LoadDefaultToolTable(ToolTableArray& table);

// Reads the tool file at path into the table by tool number and reports
// the outcome in message boxes. The exact path "NULL" names no file. When
// there is no file to read the table receives the built-in list. True when
// the file was opened and read to its end.
bool ReadToolFile(const std::string& path, ToolTableArray& table);
