#pragma once
// Reading back a text file the program wrote, one string a line.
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
