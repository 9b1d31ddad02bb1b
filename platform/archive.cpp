/*
 * Moves numbers and strings between a file and one memory buffer. When reading, fill reloads the
 * buffer and the positions track what is left; when writing, put collects bytes and flushBuffer
 * sends them out once the buffer is full. The inline templates of the header use the buffer
 * directly and fall back on fill and put. A writer must call close() to get its last buffered
 * bytes into the file, since the destructor does not flush them.
 */
#include "platform/archive.h"

#include <QFileDevice>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/fileopen.h"

namespace platform {

namespace {

// Large enough that a big file takes few system calls; pages of it that
// a small file does not reach are never touched.
constexpr std::size_t kBufferSize = 1024 * 1024;

fileopen::Access accessOf(Archive::Mode mode)
{
    switch (mode) {
    case Archive::Mode::Read: return fileopen::Access::Read;
    case Archive::Mode::Write: return fileopen::Access::Write;
    case Archive::Mode::Replace: return fileopen::Access::Replace;
    }
    return fileopen::Access::Read;
}

// UTF-16 little-endian code units to UTF-8; an unpaired surrogate becomes
// U+FFFD.
std::string utf16ToUtf8(const std::string& bytes)
{
    std::string out;
    auto putChar = [&](char32_t c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // U+3042 gives E3 81 82: the top 4 bits, then two groups of 6.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    };
    auto unit = [&](std::size_t i) -> char32_t {
        // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended. Bytes
        // 42 30 give 0x3042.
        return static_cast<unsigned char>(bytes[2 * i]) |
               (static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i + 1])) << 8);
    };
    const std::size_t n = bytes.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each surrogate carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                putChar(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        putChar(u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
    }
    return out;
}

} // namespace

Archive::Archive(const std::string& path, Mode mode)
    : m_path(path), m_mode(mode), m_file(fileopen::open(path, accessOf(mode)))
{
    if (mode == Mode::Read) {
        const qint64 size = m_file->size();
        m_fileLeft = size > 0 ? static_cast<std::uint64_t>(size) : 0;
        // A 500-byte file gets a 500-byte buffer. An empty one gets none, which holds because fill
        // raises EndOfFile before it would reload.
        m_capacity = static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, m_fileLeft));
    } else {
        m_capacity = kBufferSize;
        m_writable = true;
    }
    m_buffer = std::make_unique_for_overwrite<char[]>(m_capacity);
}

Archive::~Archive()
{
    if (m_file)
        fileopen::abandon(*m_file, accessOf(m_mode));
}

std::uint64_t Archive::bytesLeft() const
{
    return m_fileLeft + (m_end - m_pos);
}

void Archive::fill(void* to, std::size_t n)
{
    if (!m_file || m_mode != Mode::Read)
        throw FileError(FileError::Kind::Read, m_path);
    // Checked before any copying, so a read that is too long leaves the position where it was.
    if (n > bytesLeft())
        throw FileError(FileError::Kind::EndOfFile, m_path);
    auto* out = static_cast<char*>(to);
    while (n > 0) {
        if (m_pos == m_end) {
            // Bytes are still owed here, so m_fileLeft and the request are above zero and a result
            // of 0 means a real end. The size taken at opening is the limit, even if the file
            // grows.
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(m_capacity, m_fileLeft));
            const qint64 got = m_file->read(m_buffer.get(), static_cast<qint64>(want));
            if (got < 0)
                throw FileError(FileError::Kind::Read, m_path, m_file->errorString().toStdString());
            if (got == 0)  // the file shrank under us
                throw FileError(FileError::Kind::EndOfFile, m_path);
            m_pos = 0;
            m_end = static_cast<std::size_t>(got);
            m_fileLeft -= std::min<std::uint64_t>(m_fileLeft, static_cast<std::uint64_t>(got));
        }
        // A number may straddle two loads: with 3 bytes of a double left, 3 are copied, the buffer
        // is reloaded and 5 follow.
        const std::size_t take = std::min(n, m_end - m_pos);
        std::memcpy(out, m_buffer.get() + m_pos, take);
        m_pos += take;
        out += take;
        n -= take;
    }
}

std::string Archive::readBytes(std::size_t n)
{
    // Raised before the string is allocated, so a damaged length cannot demand a huge block.
    if (n > bytesLeft())
        throw FileError(FileError::Kind::EndOfFile, m_path);
    std::string out(n, '\0');
    fill(out.data(), n);
    return out;
}

std::uint64_t Archive::readStringLength(bool& wide)
{
    wide = false;
    // Prefix examples: 05 is 5; FF 2C 01 is 300; FF FF FF is followed by a 32-bit length; FF FE FF
    // 05 is 5 wide characters.
    const std::uint8_t b = readUInt8();
    if (b < 0xFF)
        return b;
    std::uint16_t w = readUInt16();
    if (w == 0xFFFE) {
        // The wide form: a second prefix counts 16-bit characters.
        wide = true;
        const std::uint8_t b2 = readUInt8();
        if (b2 < 0xFF)
            return b2;
        w = readUInt16();
    }
    if (w < 0xFFFF)
        return w;
    return readUInt32();
}

std::string Archive::decodeText(std::string_view bytes)
{
    return bytes.empty() ? std::string() : cp932::decode(bytes);
}

std::string Archive::readAnyString()
{
    bool wide = false;
    const std::uint64_t length = readStringLength(wide);
    // The length is at most 32 bits, so doubling it cannot overflow 64.
    const std::uint64_t bytes = wide ? length * 2 : length;
    if (bytes > bytesLeft())
        throw FileError(FileError::Kind::EndOfFile, m_path);
    if (!wide && bytes <= m_end - m_pos) {
        // Decoded straight from the buffer.
        const std::string_view raw(m_buffer.get() + m_pos, static_cast<std::size_t>(bytes));
        m_pos += static_cast<std::size_t>(bytes);
        return decodeText(raw);
    }
    const std::string raw = readBytes(static_cast<std::size_t>(bytes));
    if (wide)  // held as the system holds text: what code page 932 can say
        return cp932::decode(cp932::encode(utf16ToUtf8(raw)));
    return cp932::decode(raw);
}

void Archive::put(const void* from, std::size_t n)
{
    if (!m_file || m_mode == Mode::Read)
        throw FileError(FileError::Kind::Write, m_path);
    const auto* in = static_cast<const char*>(from);
    while (n > 0) {
        // Flushing waits until more bytes need room, so a full buffer can stay pending until the
        // next write or close().
        if (m_written == m_capacity)
            flushBuffer();
        const std::size_t take = std::min(n, m_capacity - m_written);
        std::memcpy(m_buffer.get() + m_written, in, take);
        m_written += take;
        in += take;
        n -= take;
    }
}

void Archive::flushBuffer()
{
    if (m_written == 0)
        return;
    const qint64 n = m_file->write(m_buffer.get(), static_cast<qint64>(m_written));
    // A short write counts as a failure; the buffer is marked empty only after all of it went out.
    if (n != static_cast<qint64>(m_written))
        throw FileError(FileError::Kind::Write, m_path, m_file->errorString().toStdString());
    m_written = 0;
}

void Archive::writeString(std::string_view utf8)
{
    // Plain ASCII is its own CP932 form.
    const bool ascii = cp932::isAscii(utf8);
    std::string encoded;
    if (!ascii)
        encoded = cp932::encode(utf8);
    // The prefix counts encoded bytes: a kana of 3 bytes in UTF-8 is written with length 2. The
    // view may point into encoded, which must live until put is done.
    const std::string_view bytes = ascii ? utf8 : std::string_view(encoded);
    const std::size_t n = bytes.size();
    if (n < 0xFF) {
        writeUInt8(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        writeUInt8(0xFF);
        writeUInt16(static_cast<std::uint16_t>(n));
    } else {
        if (n > std::numeric_limits<std::uint32_t>::max() - 1)
            throw FileError(FileError::Kind::Write, m_path, "string too long");
        writeUInt8(0xFF);
        writeUInt16(0xFFFF);
        writeUInt32(static_cast<std::uint32_t>(n));
    }
    put(bytes.data(), n);
}

void Archive::writeBytes(std::string_view bytes) { put(bytes.data(), bytes.size()); }

void Archive::close()
{
    if (!m_file)
        return;
    // Taking the file out of the member first makes a second close() do nothing and keeps the
    // destructor from abandoning the file again, even if a step below raises.
    std::unique_ptr<QFileDevice> file = std::move(m_file);
    const fileopen::Access access = accessOf(m_mode);
    // Nothing more goes through the buffer.
    m_writable = false;
    // With both positions equal, later reads miss the inline path and reach fill, which raises
    // because the file is gone; clearing m_writable sends writes to put in the same way.
    m_pos = m_end = 0;
    try {
        if (m_mode != Mode::Read) {
            // Written here rather than by flushBuffer, which works on m_file, now null.
            const qint64 n = m_written == 0 ? 0 : file->write(m_buffer.get(), static_cast<qint64>(m_written));
            if (n != static_cast<qint64>(m_written))
                throw FileError(FileError::Kind::Write, m_path, file->errorString().toStdString());
            m_written = 0;
        }
        fileopen::finish(*file, m_path, access);
    } catch (...) {
        // A failed write or finish ends in abandon, and the caller still gets the first error.
        fileopen::abandon(*file, access);
        throw;
    }
}

} // namespace platform
