#pragma once
// Reading back a text file the program wrote, one string a line, and
// finding a line in it.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/textfile.h"

inline std::vector<std::string> readTextLines(const std::string& path)
{
    platform::TextFile file(path, platform::TextFile::Mode::Read);
    std::vector<std::string> lines;
    std::string line;
    while (file.readLine(line))
        lines.push_back(line);
    return lines;
}

// The index of the first line that is text. Throws (failing the test
// that asks) when no line is, so that an edit of the line never writes
// past the end.
inline std::size_t indexOf(const std::vector<std::string>& lines, const std::string& text)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text)
            return i;
    throw std::out_of_range("no line \"" + text + "\"");
}
