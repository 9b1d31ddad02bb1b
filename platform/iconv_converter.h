#pragma once
// Internal to the platform layer: glibc iconv behind the code page
// conversions of cp932 and codepage.
#include <iconv.h>

#include <string>
#include <string_view>

namespace platform::detail {

// One converter per direction, opened once and reset before each use.
class Converter {
public:
    Converter(const char* to, const char* from);
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much of in as it can, appending to out. Returns 0 when
    // all was converted, else the errno that stopped it (in then points at
    // the offending bytes).
    int convert(std::string_view& in, std::string& out);

private:
    iconv_t m_cd;
};

// The UTF-8 text of bytes through from: a byte that starts no character
// becomes one U+FFFD and the next byte starts afresh.
std::string decodeReplacing(Converter& from, std::string_view bytes);

} // namespace platform::detail
