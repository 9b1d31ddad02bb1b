#pragma once
// Text files as the system's files are: code page 932 on disk, UTF-8 in
// the program, lines ended by CR LF. No written line ends in a blank or a
// tab: they show nothing, and a compare of two files would show them as a
// difference. Reading takes CR LF or LF and always strips a trailing CR;
// it refuses a line longer than MaxLineBytes.
// Failures raise FileError.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QFileDevice;

namespace platform {

class FileError;

class TextFile {
public:
    enum class Mode {
        Read,
        Write,    // created, or emptied in place
        Append,   // created, or extended in place (logs)
        Replace   // written beside the target; close() puts it in place
    };

    // Opens path; raises FileError (Missing, NoAccess, Read or Write).
    TextFile(const std::string& path, Mode mode);
    // Closes the file without raising. A Replace file that was not closed
    // is dropped and the target stays as it was.
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    const std::string& path() const { return m_path; }

    // The next line, decoded, without its line end; false at the end of
    // the file. Raises FileError(Read).
    bool readLine(std::string& utf8);
    // The next line as the file's bytes, without its line end.
    bool readRawLine(std::string& bytes);
    // The same line seen where it was read, without a copy: the view
    // stays valid until the next read. Empty and false at the end.
    bool readRawLine(std::string_view& bytes)
    {
        // Most lines lie whole inside the block read last; they are cut
        // here without a call, since readers take millions of them.
        const std::size_t left = m_blockEnd - m_blockPos;
        const char* from = m_block.data() + m_blockPos;
        const auto* end = left == 0 ? nullptr : static_cast<const char*>(std::memchr(from, '\n', left));
        if (end == nullptr)
            return readLineOverBlocks(bytes);
        std::size_t length = static_cast<std::size_t>(end - from);
        m_blockPos += length + 1;
        ++m_lineNumber;
        if (length > 0 && from[length - 1] == '\r')
            --length;
        bytes = std::string_view(from, length);
        return true;
    }

    // The longest line a reader takes, in bytes without its line end: far
    // longer than a line of any of the system's text formats may be (a
    // DXF value, an NC block, a menu entry), yet short enough that a file
    // of one endless line is refused before it takes the memory it would
    // ask for. A longer line raises FileError(Format) that names it.
    static constexpr std::size_t MaxLineBytes = std::size_t{4} << 20;
    // The number of the line read last, 1 for the first.
    std::size_t lineNumber() const { return m_lineNumber; }

    // Whether every byte read from the file so far, the lines still to be
    // cut from the last block included, is ASCII: a reader that must treat
    // other bytes apart need not look at each line then.
    bool plainAsciiSoFar() const { return m_plainAscii; }

    // Writes utf8 and CR LF, without the blanks and tabs at its end.
    // Characters without a CP932 form are written as "?". Raises
    // FileError(Write).
    void writeLine(std::string_view utf8);
    // Writes utf8 with each "\n" as CR LF and no blank or tab before a
    // line end. Blanks at the end of a text that ends inside a line are
    // held until the next write shows whether the line goes on after them.
    void writeText(std::string_view utf8);
    // Writes bytes as they are (already CP932, line ends included): for
    // text that must keep each byte, such as a value of a drawing's text.
    void writeRaw(std::string_view bytes);

    // Flushes and closes; a Replace file then takes the target's place.
    // Raises FileError(Write), in which case a Replace target is untouched.
    void close();

private:
    // Writes bytes to the file. Raises FileError(Write).
    void put(std::string_view bytes);
    // Where the bytes from..end stop when the blanks and tabs at their end
    // are left off.
    static std::size_t contentEnd(std::string_view bytes, std::size_t from, std::size_t end);
    // A line that starts a new block or runs over the block's end.
    bool readLineOverBlocks(std::string_view& bytes);
    // The refusal of the line being read, longer than MaxLineBytes.
    FileError lineTooLong() const;

    std::string m_path;
    Mode m_mode;
    std::unique_ptr<QFileDevice> m_file;
    // Reading: a large block of the file, cut into lines where they end.
    std::vector<char> m_block;
    std::size_t m_blockPos = 0;  // next byte of the block
    std::size_t m_blockEnd = 0;  // bytes in the block
    std::string m_joined;        // a line that runs over a block's end
    bool m_plainAscii = true;    // no byte read so far is 0x80 or above
    std::size_t m_lineNumber = 0;
    // Writing: the blanks at the end of the last text, not yet written.
    std::string m_pendingBlanks;
};

} // namespace platform
