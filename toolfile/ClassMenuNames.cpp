/*
 * Finds a data file's path by a lookup that ignores letter case.
 */
#include "toolfile/ClassMenuNames.h"

#include "platform/paths.h"

std::string FindProgramFile(const std::string& folder, const char* name)
{
    const std::string found = platform::findFileNoCase(folder, name);
    return found.empty() ? folder + name : found;
}
