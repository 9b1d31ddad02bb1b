#pragma once
// The NC program while the class output writes it: its many short texts
// are gathered in memory, line ends made CR LF, and handed to the text
// file in large blocks. The bytes are those the file's own writeText
// gives for the same texts one call each.
#include <string>
#include <string_view>

namespace platform {
class TextFile;
}

class NcFile {
public:
    explicit NcFile(platform::TextFile& file);
    // What is not yet handed over is dropped: a run that stops writes no
    // more of its program.
    ~NcFile() = default;
    NcFile(const NcFile&) = delete;
    NcFile& operator=(const NcFile&) = delete;

    // As platform::TextFile::writeText: each "\n" becomes CR LF. A write
    // failure raises FileError at the latest in flush().
    void writeText(std::string_view utf8);
    // Hands everything written so far to the file.
    void flush();

private:
    platform::TextFile& m_file;
    std::string m_block;    // its first m_used bytes are not yet handed over
    std::size_t m_used = 0;
};
