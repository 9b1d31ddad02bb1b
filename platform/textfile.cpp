#include "platform/textfile.h"

#include <QFileDevice>

#include <cstring>
#include <string>

#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/fileopen.h"

namespace platform {

namespace {

// Lines are cut from blocks of this size, read in one call each.
constexpr std::size_t kBlockSize = 1u << 20;

fileopen::Access accessOf(TextFile::Mode mode)
{
    switch (mode) {
    case TextFile::Mode::Read: return fileopen::Access::Read;
    case TextFile::Mode::Write: return fileopen::Access::Write;
    case TextFile::Mode::Append: return fileopen::Access::Append;
    case TextFile::Mode::Replace: return fileopen::Access::Replace;
    }
    return fileopen::Access::Read;
}

bool isAscii(const char* bytes, std::size_t n)
{
    // One pass without a branch per byte, which the compiler vectorises.
    unsigned char any = 0;
    for (std::size_t i = 0; i < n; ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return any < 0x80;
}

} // namespace

TextFile::TextFile(const std::string& path, Mode mode)
    : m_path(path), m_mode(mode), m_file(fileopen::open(path, accessOf(mode)))
{
}

TextFile::~TextFile()
{
    if (m_file)
        fileopen::abandon(*m_file, accessOf(m_mode));
}

bool TextFile::readRawLine(std::string& bytes)
{
    bytes.clear();
    std::string_view line;
    if (!readRawLine(line))
        return false;
    bytes.assign(line);
    return true;
}

bool TextFile::readLineOverBlocks(std::string_view& bytes)
{
    bytes = {};
    if (!m_file || m_mode != Mode::Read)
        throw FileError(FileError::Kind::Read, m_path);
    if (m_block.empty())
        m_block.resize(kBlockSize);
    // A line that lies inside the block is seen there; one that runs over
    // the block's end is joined in m_joined from its pieces.
    bool any = false;
    bool joined = false;
    for (;;) {
        if (m_blockPos == m_blockEnd) {
            const qint64 n = m_file->read(m_block.data(), static_cast<qint64>(m_block.size()));
            if (n < 0)
                throw FileError(FileError::Kind::Read, m_path, m_file->errorString().toStdString());
            if (n == 0)
                break;  // end of file
            m_blockPos = 0;
            m_blockEnd = static_cast<std::size_t>(n);
            m_plainAscii = m_plainAscii && isAscii(m_block.data(), m_blockEnd);
        }
        any = true;
        const char* from = m_block.data() + m_blockPos;
        const std::size_t left = m_blockEnd - m_blockPos;
        const auto* end = static_cast<const char*>(std::memchr(from, '\n', left));
        if (end != nullptr) {
            const std::size_t length = static_cast<std::size_t>(end - from);
            m_blockPos += length + 1;
            if (joined) {
                if (m_joined.size() + length > MaxLineBytes + 1)
                    throw lineTooLong();
                m_joined.append(from, length);
            } else
                bytes = std::string_view(from, length);
            break;
        }
        // The line goes on in the next block.
        if (!joined)
            m_joined.clear();
        joined = true;
        // Its CR, if it ends with one, may still come.
        if (m_joined.size() + left > MaxLineBytes + 1)
            throw lineTooLong();
        m_joined.append(from, left);
        m_blockPos = m_blockEnd;
    }
    if (!any)
        return false;
    if (joined)
        bytes = m_joined;
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.remove_suffix(1);
    // Joining left room for a CR at the end; a line without one must fit
    // as well.
    if (bytes.size() > MaxLineBytes)
        throw lineTooLong();
    ++m_lineNumber;
    return true;
}

FileError TextFile::lineTooLong() const
{
    const std::size_t line = m_lineNumber + 1;
    return FileError(FileError::Kind::Format, m_path,
                     "line " + std::to_string(line) + " is longer than " + std::to_string(MaxLineBytes) +
                         " bytes",
                     std::to_string(line) + " 行目が長すぎます（" + std::to_string(MaxLineBytes) +
                         " バイトを超えています）");
}

bool TextFile::readLine(std::string& utf8)
{
    std::string raw;
    if (!readRawLine(raw)) {
        utf8.clear();
        return false;
    }
    utf8 = cp932::decode(raw);
    return true;
}

void TextFile::writeRaw(std::string_view bytes)
{
    // Bytes as they are follow what came before them as it was given.
    if (!m_pendingBlanks.empty() && !bytes.empty()) {
        const std::string blanks = std::move(m_pendingBlanks);
        m_pendingBlanks.clear();
        put(blanks);
    }
    put(bytes);
}

void TextFile::put(std::string_view bytes)
{
    if (!m_file || m_mode == Mode::Read)
        throw FileError(FileError::Kind::Write, m_path);
    if (bytes.empty())
        return;
    const qint64 n = m_file->write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (n != static_cast<qint64>(bytes.size()))
        throw FileError(FileError::Kind::Write, m_path, m_file->errorString().toStdString());
}

void TextFile::writeLine(std::string_view utf8)
{
    std::string bytes = cp932::encode(utf8);
    // CP932 trail bytes never take the value of a blank or a tab, so the
    // line's last bytes are its last characters.
    bytes.resize(contentEnd(bytes, 0, bytes.size()));
    if (!bytes.empty())
        bytes.insert(0, m_pendingBlanks);
    m_pendingBlanks.clear();
    bytes.append("\r\n");
    put(bytes);
}

void TextFile::writeText(std::string_view utf8)
{
    // Writers give many short lines, mostly plain ASCII: those need no
    // copy to encode, and a short line is put together on the stack.
    std::string encoded;
    std::string_view bytes = cp932::isAscii(utf8) ? utf8 : std::string_view(encoded = cp932::encode(utf8));
    // Blanks held back from the last write belong in front of this text
    // unless the line ends before anything else stands on it.
    std::string joined;
    if (!m_pendingBlanks.empty() && !bytes.empty()) {
        joined = std::move(m_pendingBlanks);
        joined.append(bytes);
        bytes = joined;
    }
    m_pendingBlanks.clear();
    constexpr std::size_t ShortText = 256;
    char local[2 * ShortText];
    std::string heap;
    char* out = local;
    if (bytes.size() > ShortText) {
        heap.resize(2 * bytes.size());
        out = heap.data();
    }
    std::size_t n = 0;
    std::size_t from = 0;
    // CP932 trail bytes never take the value of "\n", a blank or a tab, so
    // each "\n" is a line end and the bytes before it are the line's last
    // characters; one already written as CR LF stays so.
    while (from < bytes.size()) {
        const void* found = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
        const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data())
                                      : bytes.size();
        if (!found) {
            // The line goes on in a later write: its blanks wait for it.
            const std::size_t stop = contentEnd(bytes, from, end);
            m_pendingBlanks.assign(bytes.substr(stop, end - stop));
            std::memcpy(out + n, bytes.data() + from, stop - from);
            n += stop - from;
            break;
        }
        const bool crLf = end > from && bytes[end - 1] == '\r';
        const std::size_t stop = contentEnd(bytes, from, crLf ? end - 1 : end);
        std::memcpy(out + n, bytes.data() + from, stop - from);
        n += stop - from;
        out[n++] = '\r';
        out[n++] = '\n';
        from = end + 1;
    }
    put(std::string_view(out, n));
}

std::size_t TextFile::contentEnd(std::string_view bytes, std::size_t from, std::size_t end)
{
    while (end > from && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t'))
        --end;
    return end;
}

void TextFile::close()
{
    // A closed file gives no more lines, not even those already read in.
    m_blockPos = m_blockEnd = 0;
    // Blanks after the last characters of a file without a final line
    // end are no more part of a line than those before a line end.
    m_pendingBlanks.clear();
    if (!m_file)
        return;
    std::unique_ptr<QFileDevice> file = std::move(m_file);
    try {
        fileopen::finish(*file, m_path, accessOf(m_mode));
    } catch (...) {
        fileopen::abandon(*file, accessOf(m_mode));
        throw;
    }
}

} // namespace platform
