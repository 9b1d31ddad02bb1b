#pragma once
// File errors raised by the readers and writers; one catch point per
// command or dialog handler reports them in the standard error box.
#include <stdexcept>
#include <string>

namespace platform {

class FileError : public std::runtime_error {
public:
    enum class Kind { Missing, NoAccess, Read, Write, Format, EndOfFile };

    // detail is for the log (what()); note, in Japanese, goes into the
    // error box below the reason: where in the file the fault lies.
    FileError(Kind kind, std::string path, const std::string& detail = {}, std::string note = {});

    // Memory ran out while path was read or written.
    static FileError outOfMemory(const std::string& path);

    Kind kind() const { return m_kind; }
    const std::string& path() const { return m_path; }
    // The system's reason in Japanese, for the standard error box.
    std::string reason() const;
    const std::string& note() const { return m_note; }

private:
    Kind m_kind;
    std::string m_path;
    std::string m_note;
};

// Shows the standard file-error box for e (path and reason).
void reportFileError(const FileError& e);

// For the last catch of a command or a paint step: shows what ended it,
// the standard file-error box for a FileError, an error box otherwise
// (in Japanese when memory ran out), and the program goes on.
void reportFailure(const std::exception& e);

} // namespace platform
