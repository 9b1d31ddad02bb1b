#pragma once
// A folder on a file system that runs out of space, for the savers'
// tests. Where the test may mount, the folder is a small tmpfs of its own
// that fill() fills, and writes there fail with "no space left on device";
// elsewhere fill() limits the size of the files this process writes
// (RLIMIT_FSIZE), which fails the same writes with "file too large".
// Either way the space comes back when the object goes.
#include <sys/mount.h>
#include <sys/resource.h>

#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

class FullDisk {
public:
    // A new folder of that name in the working folder.
    explicit FullDisk(const std::string& name = "full-disk")
        : m_folder(QDir::current().absoluteFilePath(QString::fromStdString(name)).toStdString())
    {
        QDir().mkpath(QString::fromStdString(m_folder));
        if (::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0) {
            m_mounted = true;
            return;
        }
        const int mountError = errno;
        if (::getrlimit(RLIMIT_FSIZE, &m_limit) == 0) {
            m_limitable = true;
            return;
        }
        m_why = "neither a tmpfs could be mounted (" + std::string(std::strerror(mountError)) +
                ") nor the file size limit read (" + std::strerror(errno) + ")";
    }

    ~FullDisk()
    {
        release();
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
        QDir(QString::fromStdString(m_folder)).removeRecursively();
    }

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool usable() const { return m_mounted || m_limitable; }
    // Why the file system cannot be filled here, for the skip message.
    const std::string& why() const { return m_why; }
    const char* how() const { return m_mounted ? "full tmpfs" : "file size limit"; }
    std::string path(const std::string& file) const { return m_folder + "/" + file; }

    // From now on a new file takes at most `left` bytes (a multiple of the
    // page size on the tmpfs) before its writes fail.
    void fill(std::size_t left = 0)
    {
        if (m_mounted) {
            const std::string filler = path(".filler");
            const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0)
                return;
            const std::vector<char> block(1 << 16, 'f');
            off_t size = 0;
            for (;;) {
                const ssize_t n = ::write(fd, block.data(), block.size());
                if (n <= 0)
                    break;
                size += n;
            }
            const off_t keep = size > static_cast<off_t>(left) ? size - static_cast<off_t>(left) : 0;
            if (left > 0 && ::ftruncate(fd, keep) != 0)
                std::perror("giving back space on the full disk");
            ::close(fd);
            return;
        }
        if (!m_limitable || m_limited)
            return;
        // A write beyond the limit would otherwise end the process.
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_limit;
        small.rlim_cur = left;
        m_limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }

    // The space comes back (before the test reads or writes elsewhere).
    void release()
    {
        if (m_mounted) {
            std::remove(path(".filler").c_str());
            return;
        }
        if (!m_limited)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_oldSignal);
        m_limited = false;
    }

private:
    std::string m_folder;
    bool m_mounted = false;
    bool m_limitable = false;
    bool m_limited = false;
    rlimit m_limit{};
    void (*m_oldSignal)(int) = SIG_DFL;
    std::string m_why;
};

// The skip every full-disk test gives where the disk cannot be filled.
#define SKIP_WITHOUT_FULL_DISK(disk)                                                              \
    do {                                                                                          \
        if (!(disk).usable())                                                                     \
            GTEST_SKIP() << "no full file system can be made here: " << (disk).why();             \
    } while (0)
