// Binary archives: little-endian numbers, the string length prefixes and
// reads past the end of a broken file.
#include <gtest/gtest.h>

#include <functional>

#include "platform/archive.h"
#include "platform/cp932.h"
#include "platform/file_error.h"
#include "file_bytes.h"
#include "test_full_disk.h"

using namespace platform;

namespace {

using platform_test::errorKind;
using platform_test::slurp;
using platform_test::spit;

std::string written(const std::function<void(Archive&)>& f)
{
    {
        Archive a("a.bin", Archive::Mode::Write);
        f(a);
        a.close();
    }
    return slurp("a.bin");
}

FileError::Kind readError(const std::string& bytes, const std::function<void(Archive&)>& f)
{
    spit("broken.bin", bytes);
    return errorKind([&] {
        Archive a("broken.bin", Archive::Mode::Read);
        f(a);
    });
}

} // namespace

TEST(Archive, NumbersAreLittleEndianWithoutPadding)
{
    const std::string bytes = written([](Archive& a) {
        a.writeInt32(297);
        a.writeUInt32(0xA1B2C3D4u);
        a.writeInt16(-2);
        a.writeUInt16(0x1234);
        a.writeInt8(-1);
        a.writeUInt8(7);
        a.writeDouble(1.5);
    });
    EXPECT_EQ(bytes, std::string("\x29\x01\x00\x00\xD4\xC3\xB2\xA1\xFE\xFF\x34\x12\xFF\x07"
                                 "\x00\x00\x00\x00\x00\x00\xF8\x3F",
                                 22));
    Archive a("a.bin", Archive::Mode::Read);
    EXPECT_EQ(a.bytesLeft(), 22u);
    EXPECT_EQ(a.readInt32(), 297);
    EXPECT_EQ(a.readUInt32(), 0xA1B2C3D4u);
    EXPECT_EQ(a.readInt16(), -2);
    EXPECT_EQ(a.readUInt16(), 0x1234);
    EXPECT_EQ(a.readInt8(), -1);
    EXPECT_EQ(a.readUInt8(), 7);
    EXPECT_EQ(a.readDouble(), 1.5);
    EXPECT_EQ(a.bytesLeft(), 0u);
}

TEST(Archive, StringPrefixBoundaries)
{
    // Length in CP932 bytes -> prefix bytes.
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    const Case cases[] = {
        {0, std::string("\x00", 1)},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {65533, "\xFF\xFD\xFF"},
        {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {65535, std::string("\xFF\xFF\xFF\xFF\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.length);
        // Full-width characters: the prefix counts bytes, not characters.
        std::string text;
        for (std::size_t i = 0; i < k.length / 2; ++i)
            text += "穴";
        if (k.length % 2)
            text += "A";
        const std::string bytes = written([&](Archive& a) { a.writeString(text); });
        ASSERT_EQ(bytes.size(), k.prefix.size() + k.length);
        EXPECT_EQ(bytes.substr(0, k.prefix.size()), k.prefix);
        Archive a("a.bin", Archive::Mode::Read);
        EXPECT_EQ(a.readString(), text);
        EXPECT_EQ(a.bytesLeft(), 0u);
    }
}

TEST(Archive, ReadsTheWideForm)
{
    // 0xFF 0xFFFE, then a length in 16-bit characters, then UTF-16LE.
    const std::string wide = std::string("\xFF\xFE\xFF\x03", 4) + std::string("A\x00\x74\x7A\x42\x30", 6);
    spit("w.bin", wide + "\x02xy");
    Archive a("w.bin", Archive::Mode::Read);
    EXPECT_EQ(a.readString(), "A穴あ");
    EXPECT_EQ(a.readString(), "xy");

    // The wide form with a long length: 0xFF 0xFFFE 0xFF u16.
    std::string longWide("\xFF\xFE\xFF\xFF\x2C\x01", 6);
    for (int i = 0; i < 300; ++i)
        longWide += std::string("\x42\x30", 2);
    spit("w2.bin", longWide);
    Archive b("w2.bin", Archive::Mode::Read);
    const std::string text = b.readString();
    EXPECT_EQ(cp932::byteLength(text), 600u);
}

TEST(Archive, UndecodableStringsKeepTheRestOfTheFile)
{
    // A lone lead byte (an older writer cut a character in half) and a
    // lone surrogate in the wide form: the broken character becomes one
    // mark, the rest of the text and every later value stay readable.
    const std::string bytes = std::string("\x04\x83" " AB", 5) +
                              std::string("\xFF\xFE\xFF\x02" "\x00\xD8" "A\x00", 8) +
                              std::string("\x29\x01\x00\x00", 4);
    spit("bad.bin", bytes);
    Archive a("bad.bin", Archive::Mode::Read);
    EXPECT_EQ(a.readString(), "\xEF\xBF\xBD AB");
    const std::string wide = a.readString();
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_NE(wide[0], 'A');
    EXPECT_EQ(wide[1], 'A');
    EXPECT_EQ(a.readInt32(), 297);
    EXPECT_EQ(a.bytesLeft(), 0u);
}

TEST(Archive, BrokenFilesRaiseEndOfFile)
{
    using K = FileError::Kind;
    auto readInt = [](Archive& a) { a.readInt32(); };
    auto readDouble = [](Archive& a) { a.readDouble(); };
    auto readString = [](Archive& a) { a.readString(); };
    EXPECT_EQ(readError("", readInt), K::EndOfFile);
    EXPECT_EQ(readError("\x01\x02\x03", readInt), K::EndOfFile);
    EXPECT_EQ(readError("1234567", readDouble), K::EndOfFile);
    EXPECT_EQ(readError("\x05" "abc", readString), K::EndOfFile);
    EXPECT_EQ(readError("\xFF\x01", readString), K::EndOfFile);
    // A prefix announcing 4 GiB in a tiny file fails before allocating.
    EXPECT_EQ(readError(std::string("\xFF\xFF\xFF\xFE\xFF\xFF\xFF", 7) + "abc", readString), K::EndOfFile);
    EXPECT_EQ(readError(std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9), readString), K::EndOfFile);
    EXPECT_EQ(readError("\xFF\xFE\xFF\x02" "a", readString), K::EndOfFile);
    try {
        Archive a("missing.bin", Archive::Mode::Read);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), K::Missing);
        EXPECT_EQ(e.path(), "missing.bin");
    }

    // After a failed read the values read before stay valid.
    spit("part.bin", std::string("\x01\x00\x00\x00\x02\x00", 6));
    Archive a("part.bin", Archive::Mode::Read);
    EXPECT_EQ(a.readInt32(), 1);
    EXPECT_THROW(a.readInt32(), FileError);
    EXPECT_EQ(a.readInt16(), 2);
}

TEST(Archive, ManyValuesCrossTheBuffer)
{
    written([](Archive& a) {
        for (int i = 0; i < 50000; ++i) {
            a.writeInt32(i);
            a.writeDouble(i * 0.5);
            a.writeString(i % 7 ? "線" : std::string(300, 'x'));
        }
    });
    Archive a("a.bin", Archive::Mode::Read);
    for (int i = 0; i < 50000; ++i) {
        ASSERT_EQ(a.readInt32(), i);
        ASSERT_EQ(a.readDouble(), i * 0.5);
        ASSERT_EQ(a.readString(), i % 7 ? "線" : std::string(300, 'x'));
    }
    EXPECT_EQ(a.bytesLeft(), 0u);
}

TEST(Archive, ShortStringsMeetTheBufferEdgeAtEveryOffset)
{
    // The archive reads in blocks of 1 MB. Strings put at each offset
    // around the end of the first block: the length byte last in it, the
    // text cut by it, the text ending with it, and beyond.
    constexpr std::size_t block = 1 << 20;
    const std::string text = "穴A穴";  // 5 bytes in CP932
    for (std::size_t k = 0; k <= 8; ++k) {
        SCOPED_TRACE(k);
        written([&](Archive& a) {
            a.writeBytes(std::string(block - k, 'f'));
            a.writeString(text);
            a.writeString("");
            a.writeString(text);
        });
        Archive a("a.bin", Archive::Mode::Read);
        EXPECT_EQ(a.readBytes(block - k).size(), block - k);
        EXPECT_EQ(a.readString(), text);
        EXPECT_EQ(a.readString(), "");
        EXPECT_EQ(a.readString(), text);
        EXPECT_EQ(a.bytesLeft(), 0u);
    }
}

TEST(Archive, GroupsOfNumbersAreTheSingleNumbersAcrossTheBuffer)
{
    // Groups of 17 bytes, so that they meet the buffer's edges at every
    // offset on the way through a file of some megabytes.
    constexpr int kGroups = 200000;
    const std::string single = written([](Archive& a) {
        for (int i = 0; i < kGroups; ++i) {
            a.writeInt32(-i);
            a.writeDouble(i * 0.25);
            a.writeUInt8(static_cast<std::uint8_t>(i));
            a.writeUInt32(~static_cast<std::uint32_t>(i));
        }
    });
    const std::string grouped = written([](Archive& a) {
        for (int i = 0; i < kGroups; ++i)
            a.writeFields(std::int32_t{-i}, i * 0.25, static_cast<std::uint8_t>(i), ~static_cast<std::uint32_t>(i));
    });
    ASSERT_EQ(grouped.size(), 17u * kGroups);
    EXPECT_TRUE(grouped == single);

    Archive a("a.bin", Archive::Mode::Read);
    for (int i = 0; i < kGroups; ++i) {
        std::int32_t n;
        double d;
        std::uint8_t b;
        std::uint32_t u;
        a.readFields(n, d, b, u);
        ASSERT_EQ(n, -i);
        ASSERT_EQ(d, i * 0.25);
        ASSERT_EQ(b, static_cast<std::uint8_t>(i));
        ASSERT_EQ(u, ~static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(a.bytesLeft(), 0u);

    // A group cut by the end of the file fails whole.
    EXPECT_EQ(readError(std::string(11, '\0'), [](Archive& r) {
                  std::int32_t n;
                  double d;
                  r.readFields(n, d);
              }),
              FileError::Kind::EndOfFile);
}

TEST(Archive, ReplaceKeepsTheTargetUntilClose)
{
    spit("d.qe2", "old");
    {
        Archive a("d.qe2", Archive::Mode::Replace);
        a.writeInt32(297);
        // Left without close: as if an error ended the write.
    }
    EXPECT_EQ(slurp("d.qe2"), "old");
    {
        Archive a("d.qe2", Archive::Mode::Replace);
        a.writeInt32(297);
        EXPECT_EQ(slurp("d.qe2"), "old");
        a.close();
    }
    EXPECT_EQ(slurp("d.qe2"), std::string("\x29\x01\x00\x00", 4));
}

TEST(Archive, ReplaceOnAFullDiskFailsAndKeepsTheTarget)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const std::string target = disk.path("d.qe2");
    spit(target, "old");
    disk.fill();
    EXPECT_EQ(errorKind([&] {
                  Archive a(target, Archive::Mode::Replace);
                  a.writeInt32(297);
                  a.writeString("drawing");
                  a.close();
              }),
              FileError::Kind::Write)
        << disk.how();
    disk.release();
    EXPECT_EQ(slurp(target), "old");
}
