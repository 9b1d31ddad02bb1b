#pragma once
// Paths in and out of the callers' fixed buffers, and the folder parts of
// a path. Both "/" and "\" separate folders.
#include <string>

namespace filekit_detail {

// The text in a caller's buffer, read no further than the buffer's end.
std::string callerText(const char* buffer);

// Puts path into a caller's buffer, or raises platform::FileError when it
// does not fit (more than 1023 bytes); a path is never cut.
void putPath(char* buffer, const std::string& path);
void requireFits(const std::string& path);

// The path without its last component and the separator before it
// ("/w/a.nc" gives "/w"); a path without a separator gives "".
std::string parentOf(const std::string& path);

// Everything up to and including the last separator ("/w/a.nc" gives
// "/w/"); a path without a separator gives "".
std::string folderPartOf(const std::string& path);

} // namespace filekit_detail
