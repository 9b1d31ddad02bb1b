#pragma once
// Binary archives as the system's data files are written: little-endian
// numbers without padding and the framework's length-prefixed strings
// (code page 932 on disk, UTF-8 in the program). A read beyond the end of
// the file raises FileError(EndOfFile), never a partial value.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

class QFileDevice;

namespace platform {

class Archive {
public:
    enum class Mode {
        Read,
        Write,   // created, or emptied in place
        Replace  // written beside the target; close() puts it in place
    };

    // Opens path; raises FileError (Missing, NoAccess, Read or Write).
    Archive(const std::string& path, Mode mode);
    // Closes without raising; a Replace archive that was not closed is
    // dropped and the target stays as it was.
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const std::string& path() const { return m_path; }
    // Bytes not yet read.
    std::uint64_t bytesLeft() const;

    std::int8_t readInt8() { return static_cast<std::int8_t>(readUInt8()); }
    std::uint8_t readUInt8() { return readLittle<std::uint8_t>(); }
    std::int16_t readInt16() { return readLittle<std::int16_t>(); }
    std::uint16_t readUInt16() { return readLittle<std::uint16_t>(); }
    std::int32_t readInt32() { return readLittle<std::int32_t>(); }
    std::uint32_t readUInt32() { return readLittle<std::uint32_t>(); }
    double readDouble() { return readLittle<double>(); }
    // Numbers in a row, each in the width of its type (fixed-width
    // integers and doubles), as the reads one by one would give them, with
    // one look at the buffer for all.
    template <class... T>
    void readFields(T&... fields)
    {
        constexpr std::size_t n = (sizeof(T) + ...);
        const char* from;
        char b[n];
        if (m_end - m_pos >= n) {
            from = m_buffer.get() + m_pos;
            m_pos += n;
        } else {
            fill(b, n);
            from = b;
        }
        ((fields = fromLittle<T>(from), from += sizeof(T)), ...);
    }
    // A length-prefixed string, decoded to UTF-8. A length larger than the
    // bytes left raises FileError(EndOfFile) before anything is read.
    std::string readString()
    {
        // Most texts are short and lie in the buffer behind a one-byte
        // length; the others take the whole way.
        if (m_pos < m_end) {
            const auto length = static_cast<unsigned char>(m_buffer[m_pos]);
            if (length < 0xFF && length < m_end - m_pos) {
                m_pos += 1 + std::size_t{length};
                return decodeText({m_buffer.get() + m_pos - length, length});
            }
        }
        return readAnyString();
    }
    // Exactly n bytes.
    std::string readBytes(std::size_t n);

    void writeInt8(std::int8_t v) { writeUInt8(static_cast<std::uint8_t>(v)); }
    void writeUInt8(std::uint8_t v) { writeLittle(v); }
    void writeInt16(std::int16_t v) { writeLittle(v); }
    void writeUInt16(std::uint16_t v) { writeLittle(v); }
    void writeInt32(std::int32_t v) { writeLittle(v); }
    void writeUInt32(std::uint32_t v) { writeLittle(v); }
    void writeDouble(double v) { writeLittle(v); }
    // Numbers in a row, as the writes one by one would give them.
    template <class... T>
    void writeFields(T... values)
    {
        constexpr std::size_t n = (sizeof(T) + ...);
        if (m_writable && m_capacity - m_written >= n) {
            toLittle(m_buffer.get() + m_written, values...);
            m_written += n;
            return;
        }
        char b[n];
        toLittle(b, values...);
        put(b, sizeof b);
    }
    // utf8 in CP932 ("?" for a character without a CP932 form) with the
    // length prefix of its byte count.
    void writeString(std::string_view utf8);
    void writeBytes(std::string_view bytes);

    // Writes what is buffered and closes; a Replace archive then takes the
    // target's place. Raises FileError(Write), in which case a Replace
    // target is untouched.
    void close();

private:
    // Numbers come from and go to the buffer directly while it holds the
    // bytes or the room; fill and put refill, flush, check and raise.
    template <class T>
    T readLittle()
    {
        T v;
        readFields(v);
        return v;
    }
    template <class T>
    void writeLittle(T value)
    {
        writeFields(value);
    }
    // A number from its little-endian bytes; a double from those of its
    // bit pattern.
    template <class T>
    static T fromLittle(const char* b)
    {
        static_assert(std::is_integral_v<T> || std::is_same_v<T, double>);
        if constexpr (std::is_same_v<T, double>) {
            return std::bit_cast<double>(fromLittle<std::uint64_t>(b));
        } else {
            using U = std::make_unsigned_t<T>;
            U v = 0;
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(&v, b, sizeof v);
            } else {
                for (std::size_t i = 0; i < sizeof(T); ++i)
                    v = static_cast<U>(v | (static_cast<U>(static_cast<unsigned char>(b[i])) << (8 * i)));
            }
            return static_cast<T>(v);
        }
    }
    template <class T, class... More>
    static void toLittle(char* b, T value, More... more)
    {
        static_assert(std::is_integral_v<T> || std::is_same_v<T, double>);
        if constexpr (std::is_same_v<T, double>) {
            toLittle(b, std::bit_cast<std::uint64_t>(value));
        } else {
            using U = std::make_unsigned_t<T>;
            const U v = static_cast<U>(value);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(b, &v, sizeof v);
            } else {
                for (std::size_t i = 0; i < sizeof(T); ++i)
                    b[i] = static_cast<char>(static_cast<unsigned char>(v >> (8 * i)));
            }
        }
        if constexpr (sizeof...(More) > 0)
            toLittle(b + sizeof(T), more...);
    }

    void fill(void* to, std::size_t n);
    void put(const void* from, std::size_t n);
    void flushBuffer();
    std::uint64_t readStringLength(bool& wide);
    std::string readAnyString();
    static std::string decodeText(std::string_view bytes);

    std::string m_path;
    Mode m_mode;
    std::unique_ptr<QFileDevice> m_file;
    std::unique_ptr<char[]> m_buffer;  // left as it comes: only what is used is touched
    std::size_t m_capacity = 0;
    std::size_t m_pos = 0;   // reading: next byte in the buffer
    std::size_t m_end = 0;   // reading: bytes in the buffer (0 unless reading)
    std::uint64_t m_fileLeft = 0;  // reading: bytes not yet in the buffer
    std::size_t m_written = 0;     // writing: bytes in the buffer
    bool m_writable = false;       // open for writing
};

} // namespace platform
