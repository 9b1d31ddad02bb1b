#pragma once
// A long program a test writes, held to the copy of it kept under
// tests/data: compared line by line, so that a change shows which lines
// changed and how, not only that something did. The kept copy is judged
// by the machine check in the same test; the comparison says only that
// nothing changed unnoticed.
//
// With QEL_REWRITE_PROGRAMS=1 in the environment the tests write their
// kept copies from the code as it stands instead of comparing (after a
// meant change of the output; the diff of the files then shows it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace programfile {

inline bool rewriting()
{
    const char* v = std::getenv("QEL_REWRITE_PROGRAMS");
    return v != nullptr && std::string(v) == "1";
}

inline std::string path(const std::string& name) { return std::string(QEL_TEST_DATA) + "/" + name; }

namespace detail {

inline std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace detail

// Expects bytes to be the kept program name (a path under tests/data);
// on a difference, reports the first lines that differ with their line
// numbers. Writes the kept program instead while rewriting.
inline void expectSame(const std::string& name, const std::string& bytes)
{
    const std::string file = path(name);
    if (rewriting()) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream out(file, std::ios::binary);
        out << bytes;
        EXPECT_TRUE(out.flush().good()) << "cannot write " << file;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in.good()) << file << " is missing: run the test with QEL_REWRITE_PROGRAMS=1 to write it";
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (kept == bytes)
        return;
    const std::vector<std::string> was = detail::linesOf(kept), is = detail::linesOf(bytes);
    std::ostringstream why;
    why << name << " differs (" << kept.size() << " bytes kept, " << bytes.size() << " written):\n";
    int told = 0;
    for (std::size_t i = 0; i < std::max(was.size(), is.size()) && told < 8; ++i) {
        const bool inWas = i < was.size(), inIs = i < is.size();
        if (inWas && inIs && was[i] == is[i])
            continue;
        why << "line " << i + 1 << ":\n  kept:    " << (inWas ? was[i] : "(none)") << "\n  written: "
            << (inIs ? is[i] : "(none)") << "\n";
        ++told;
    }
    if (told == 0)
        why << "the lines are alike; the line ends differ\n";
    ADD_FAILURE() << why.str();
}

} // namespace programfile
