#pragma once
// A 64-bit FNV-1a style hash of a program's bytes, for tests that hold
// large programs to what an earlier writer printed. The offset below is
// the one those stored hashes were taken with; changing it changes them.
#include <cstdint>
#include <string>

namespace qeltest {

inline std::uint64_t byteHash(const std::string& bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace qeltest
