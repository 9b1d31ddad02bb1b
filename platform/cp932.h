#pragma once
// Code page 932 at the file boundary. Texts are UTF-8 in the program and
// CP932 in files; byte layouts of the formats count CP932 bytes (a
// full-width character 2, ASCII and half-width katakana 1).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::cp932 {

// Whether text is plain ASCII, which reads the same in UTF-8 and CP932.
inline bool isAscii(std::string_view text)
{
    // No early exit: the compiler does the whole text many bytes at a time.
    unsigned char bits = 0;
    for (const char c : text)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

// The CP932 bytes of utf8, or nothing when a character has no CP932 form
// (or the text is not valid UTF-8).
std::optional<std::string> tryEncode(std::string_view utf8);
// The CP932 bytes of utf8, each character without a CP932 form (and each
// byte that is not UTF-8) written as replacement.
std::string encode(std::string_view utf8, char replacement = '?');
// Whether every character of utf8 has a CP932 form.
bool canEncode(std::string_view utf8);

// The UTF-8 text of CP932 bytes. A byte sequence that does not decode (a
// lead byte cut from its trail byte) becomes U+FFFD; the rest is kept.
std::string decode(std::string_view bytes);

// Length of utf8 in CP932 bytes; a character without a CP932 form counts
// as its one-byte replacement.
std::size_t byteLength(std::string_view utf8);
// The leading characters of utf8 that fit in n CP932 bytes; a character
// that would be split is left out.
std::string cutBytes(std::string_view utf8, std::size_t n);
// utf8 cut to n CP932 bytes and padded with blanks to exactly n bytes.
std::string padBytes(std::string_view utf8, std::size_t n);
// The characters of utf8 that lie wholly within the CP932 bytes
// [pos, pos + n).
std::string midBytes(std::string_view utf8, std::size_t pos, std::size_t n);

} // namespace platform::cp932
