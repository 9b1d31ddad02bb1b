#pragma once
// Opening files for the readers and writers of the platform layer, with
// the failure sorted into a FileError kind. Private to platform/.
#include <QFileDevice>

#include <memory>
#include <string>

namespace platform::fileopen {

enum class Access {
    Read,     // an existing file
    Write,    // created or emptied in place
    Append,   // created or extended in place
    Replace   // written beside the target, renamed over it on commit
};

// The opened file; raises FileError (Missing, NoAccess, Read or Write).
std::unique_ptr<QFileDevice> open(const std::string& path, Access access);

// Finishes a file opened by open(): flushes and closes it, and for Replace
// renames the written file over the target. Raises FileError(Write) when
// that fails (the target then stays as it was).
void finish(QFileDevice& file, const std::string& path, Access access);

// Drops a file without finishing it: a replacement file is removed and the
// target left untouched. Never raises.
void abandon(QFileDevice& file, Access access) noexcept;

} // namespace platform::fileopen
