/*
 * Probes a chosen path with plain POSIX calls and turns each reported failure into a
 * platform::FileError. Both entry points hand errno to raise, which picks the error kind. No
 * descriptor stays open afterwards, whether the probe succeeds or throws.
 */
#include "filekit/chosen_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_error.h"

namespace filekit_detail {

namespace {

using Kind = platform::FileError::Kind;

[[noreturn]] void raise(const std::string& path, int error, Kind otherwise)
{
    // The caller's kind, Read or Write, stands only for error codes not listed here.
    Kind kind = otherwise;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        kind = Kind::Missing;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        kind = Kind::NoAccess;
        break;
    default:
        break;
    }
    throw platform::FileError(kind, path, std::strerror(error));
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { ::close(m_fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

void openForReading(const std::string& path, bool readToEnd)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        raise(path, errno, Kind::Read);
    Descriptor file(fd);

    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        raise(path, errno, Kind::Read);
    // Opening a directory read-only succeeds on POSIX systems, so it is refused here and reported
    // as NoAccess.
    if (S_ISDIR(info.st_mode))
        raise(path, EISDIR, Kind::Read);
    if (!readToEnd)
        return;

    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got == 0)
            return;
        // A read interrupted by a signal is tried again.
        if (got < 0 && errno != EINTR)
            raise(path, errno, Kind::Read);
    }
}

void createWhenMissing(const std::string& path)
{
    // Without O_TRUNC an existing file keeps its content; the mode 0666 is narrowed by the process
    // umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        raise(path, errno, Kind::Write);
    ::close(fd);
}

} // namespace filekit_detail
