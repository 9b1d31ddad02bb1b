// The file-path helper: splitting at both separators, the native name,
// long paths, file length and deletion.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/FilePathParts.h"
#include "platform/file_error.h"

namespace {

// Runs the path helper on fixed strings and on real files in the working directory. Split is
// called first, since the getters and both forms of MakeNativeName answer for the path last split.
// One form returns a string of any length, the other fills a fixed buffer and throws when the name
// does not fit.
TEST(FilePathParts, SplitsAtBothSeparatorsAndBuildsTheNativeName)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
        const char* native;
    } cases[] = {
        {"/home/user/work/part.dxf", "/home/user/work/", "part", ".dxf", "/home/user/work/part.qe2"},
        {"C:\\work\\part.dxf", "C:/work/", "part", ".dxf", "C:/work/part.qe2"},
        {"dir\\sub/mix.name.DXF", "dir/sub/", "mix.name", ".DXF", "dir/sub/mix.name.qe2"},
        {"/図面/部品Ａ.dxf", "/図面/", "部品Ａ", ".dxf", "/図面/部品Ａ.qe2"},
        {"/folder.v2/noext", "/folder.v2/", "noext", "", "/folder.v2/noext.qe2"},
        {"bare", "", "bare", "", "bare.qe2"},
        {"", "", "", "", ".qe2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FilePathParts parts;
        parts.Split(c.path);
        // Even "C:\\work\\part.dxf" gives an empty drive: the "C:" stays at the front of the
        // directory.
        EXPECT_EQ(parts.GetDrive(), "");
        EXPECT_EQ(parts.GetDirectory(), c.folder);
        EXPECT_EQ(parts.GetFileName(), c.name);
        EXPECT_EQ(parts.GetExtension(), c.extension);
        // The path comes back as given, backslashes included; only the directory and the native
        // name turn them into slashes.
        EXPECT_EQ(parts.GetPath(), c.path);
        EXPECT_EQ(parts.MakeNativeName(), c.native);
        char buffer[FilePathParts::BufferSize];
        parts.MakeNativeName(buffer);
        EXPECT_STREQ(buffer, c.native);
    }
}

TEST(FilePathParts, LongPathsAreNeverCut)
{
    const std::string folder = "/" + std::string(2000, 'f') + "/";
    FilePathParts parts;
    parts.Split(folder + "part.dxf");
    // The 8 is the length of "part.dxf"; with the 2002-byte folder the path has 2010 bytes, well
    // past BufferSize.
    EXPECT_EQ(parts.GetPath().size(), folder.size() + 8);
    EXPECT_EQ(parts.GetDirectory(), folder);
    EXPECT_EQ(parts.MakeNativeName(), folder + "part.qe2");

    // Into a 1024-byte buffer: 1023 bytes and the terminator fit; one more
    // byte raises the file error and leaves the buffer alone.
    const std::string fits = std::string(1023 - 4, 'n');
    // The 1019 letters plus ".qe2" make exactly 1023 bytes.
    parts.Split(fits + ".dxf");
    char buffer[FilePathParts::BufferSize];
    parts.MakeNativeName(buffer);
    EXPECT_EQ(std::strlen(buffer), 1023u);

    parts.Split(fits + "x.dxf");
    std::strcpy(buffer, "untouched");
    EXPECT_THROW(parts.MakeNativeName(buffer), platform::FileError);
    EXPECT_STREQ(buffer, "untouched");
}

TEST(FilePathParts, FileLengthAndDeletion)
{
    const std::string path = "length_probe.dat";
    EXPECT_EQ(GetFileLength(path), 0u);
    {
        // The inner scope closes the stream, so the five bytes are on disk before the length is
        // read.
        std::ofstream out(path, std::ios::binary);
        out << "12345";
    }
    EXPECT_EQ(GetFileLength(path), 5u);

    FilePathParts::DeleteFile(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Deleting a file that is already gone is no error.
    EXPECT_NO_THROW(FilePathParts::DeleteFile(path));
    EXPECT_EQ(GetFileLength(path), 0u);

    // A directory left by an earlier run does no harm, as create_directory then just returns
    // false.
    std::filesystem::create_directory("keep_me");
    // The directory is empty, so std::filesystem::remove would delete it; DeleteFile must leave
    // it.
    FilePathParts::DeleteFile("keep_me");
    EXPECT_TRUE(std::filesystem::is_directory("keep_me"));
}

} // namespace
