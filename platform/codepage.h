#pragma once
// Texts of files written in a code page other than 932 (DXF files of other
// programs name theirs). The program keeps UTF-8 in memory.
#include <string>
#include <string_view>

namespace platform::codepage {

// Whether the converter knows the code page iconv calls name.
bool isKnown(const std::string& name);

// The UTF-8 text of bytes in the code page iconv calls name ("CP1252",
// "UTF-8"). A byte that does not decode becomes U+FFFD; the rest is kept.
// An unknown name decodes as code page 932.
std::string decode(std::string_view bytes, const std::string& name);

} // namespace platform::codepage
