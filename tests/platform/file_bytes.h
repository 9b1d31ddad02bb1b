#pragma once
// Whole files as bytes, and the kind of the file error an action raises,
// for the tests of the file classes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/file_error.h"

namespace platform_test {

// The bytes of the file as they are on disk.
inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the bytes as the whole file.
inline void spit(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The kind of the FileError that f raises; a failure when it raises none.
inline platform::FileError::Kind errorKind(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::FileError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no FileError";
    return platform::FileError::Kind::Format;
}

} // namespace platform_test
