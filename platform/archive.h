#pragma once
// Binary archives as the system's data files are written: little-endian
// numbers without padding and the framework's length-prefixed strings
// (code page 932 on disk, UTF-8 in the program). A read beyond the end of
// the file raises FileError(EndOfFile), never a partial value.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    std::int8_t readInt8();
    std::uint8_t readUInt8();
    std::int16_t readInt16();
    std::uint16_t readUInt16();
    std::int32_t readInt32();
    std::uint32_t readUInt32();
    double readDouble();
    // A length-prefixed string, decoded to UTF-8. A length larger than the
    // bytes left raises FileError(EndOfFile) before anything is read.
    std::string readString();
    // Exactly n bytes.
    std::string readBytes(std::size_t n);

    void writeInt8(std::int8_t v);
    void writeUInt8(std::uint8_t v);
    void writeInt16(std::int16_t v);
    void writeUInt16(std::uint16_t v);
    void writeInt32(std::int32_t v);
    void writeUInt32(std::uint32_t v);
    void writeDouble(double v);
    // utf8 in CP932 ("?" for a character without a CP932 form) with the
    // length prefix of its byte count.
    void writeString(std::string_view utf8);
    void writeBytes(std::string_view bytes);

    // Writes what is buffered and closes; a Replace archive then takes the
    // target's place. Raises FileError(Write), in which case a Replace
    // target is untouched.
    void close();

private:
    void fill(void* to, std::size_t n);
    void put(const void* from, std::size_t n);
    template <class T>
    T readLittle();
    template <class T>
    void writeLittle(T value);
    void flushBuffer();
    std::uint64_t readStringLength(bool& wide);

    std::string m_path;
    Mode m_mode;
    std::unique_ptr<QFileDevice> m_file;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;   // reading: next byte in the buffer
    std::size_t m_end = 0;   // reading: bytes in the buffer
    std::uint64_t m_fileLeft = 0;  // reading: bytes not yet in the buffer
};

} // namespace platform
