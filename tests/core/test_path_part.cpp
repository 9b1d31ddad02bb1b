// Parts of a file path by part code.
#include <gtest/gtest.h>

#include <string>

#include "core/PathPart.h"
#include "platform/file_error.h"

namespace {

std::string part(const std::string& path, int code)
{
    char out[1024];
    GetPathPart(path.c_str(), out, code);
    return out;
}

TEST(PathPart, PartsByCode)
{
    const std::string p = "/work/nc/O1000.nc";
    EXPECT_EQ(part(p, 1), "");
    EXPECT_EQ(part(p, 2), "/work/nc/");
    EXPECT_EQ(part(p, 3), "O1000");
    EXPECT_EQ(part(p, 4), ".nc");
    EXPECT_EQ(part(p, 11), "/work/nc/");
    EXPECT_EQ(part(p, 12), "O1000.nc");
    EXPECT_EQ(part(p, 5), "");
    // A long name is copied whole; one beyond the buffer raises.
    const std::string name(900, 'n');
    EXPECT_EQ(part("/x/" + name + ".nc", 3), name);
    char out[1024] = "kept";
    EXPECT_THROW(GetPathPart(("/x/" + std::string(1100, 'n')).c_str(), out, 3), platform::FileError);
    EXPECT_STREQ(out, "kept");
}

} // namespace
