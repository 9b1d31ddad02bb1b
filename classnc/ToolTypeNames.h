#pragma once
// The resident tool table's two sources: the built-in list of tools and
// the text tool file (".tl"). Every user builds a ToolTypeNames on the
// stack for one call; nothing persists in it between calls.
#include <string>

#include "core/ToolRecord.h"

class ToolTypeNames {
public:
    // Fills the records the built-in list names (tool numbers 1 to 285);
    // the others and every USRT keep what they held. Returns 0.
    int LoadDefaultToolTable(ToolTableArray& table);

    // Reads the tool file at path into the table by tool number and
    // reports the outcome in message boxes. A path containing "NULL" names
    // no file. When the file cannot be opened the table receives the
    // built-in list.
    void ReadToolFile(const std::string& path, ToolTableArray& table);
};

// 1 when the file at path opens for reading, else 0.
int FileExists(const std::string& path);
