#pragma once
// DXF text for the reader tests, written compactly: the group codes and
// values of "code|value|code|value..." become one line each.
#include <string>

namespace dxftext {

inline std::string dxf(const std::string& pairs)
{
    std::string out;
    for (char c : pairs)
        out += c == '|' ? '\n' : c;
    return out + "\n";
}

} // namespace dxftext
