#pragma once
// File errors raised by the readers and writers; one catch point per
// command or dialog handler reports them in the standard error box.
#include <stdexcept>
#include <string>

namespace platform {

class FileError : public std::runtime_error {
public:
    enum class Kind { Missing, NoAccess, Read, Write, Format, EndOfFile };

    FileError(Kind kind, std::string path, const std::string& detail = {});

    Kind kind() const { return m_kind; }
    const std::string& path() const { return m_path; }
    // The system's reason in Japanese, for the standard error box.
    std::string reason() const;

private:
    Kind m_kind;
    std::string m_path;
};

// Shows the standard file-error box for e (path and reason).
void reportFileError(const FileError& e);

} // namespace platform
