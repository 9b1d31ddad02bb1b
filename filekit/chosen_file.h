#pragma once
// What the dialogs do with a chosen file before they hand its path back:
// prove that it can be read, or that it can be created. Failures raise
// platform::FileError with the system's reason.
#include <string>

namespace filekit_detail {

// Opens the file for reading and closes it again; with readToEnd, reads
// every byte first.
void openForReading(const std::string& path, bool readToEnd);

// Creates the file empty when it is missing; an existing file is neither
// truncated nor changed.
void createWhenMissing(const std::string& path);

} // namespace filekit_detail
