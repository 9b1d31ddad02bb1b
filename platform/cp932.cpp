#include "platform/cp932.h"

#include <algorithm>

#include "platform/iconv_converter.h"

namespace platform::cp932 {

namespace {

using detail::Converter;

Converter& toCp932()
{
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

Converter& fromCp932()
{
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

// Length of the UTF-8 sequence that starts with lead (1 for a stray byte).
std::size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// The next character of text: its UTF-8 bytes, or a broken sequence (a
// stray byte, or a lead byte with the continuation bytes that follow it).
std::string_view nextChar(std::string_view text)
{
    const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(text[0])), text.size());
    std::size_t i = 1;
    while (i < n && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        ++i;
    return text.substr(0, i);
}

// The CP932 bytes of one character, or nothing when it has no CP932 form.
// glibc writes nothing for some characters (the tag characters
// U+E0000..U+E007F of flag emoji) and reports success: a character that
// gives no bytes has no CP932 form either.
std::optional<std::string> charToCp932(std::string_view ch)
{
    if (static_cast<unsigned char>(ch[0]) < 0x80)
        return std::string(ch);
    std::string out;
    std::string_view in = ch;
    if (toCp932().convert(in, out) != 0 || out.empty())
        return std::nullopt;
    return out;
}

// CP932 length of one character: 1 for ASCII, half-width katakana and
// characters without a CP932 form (their replacement), else 2.
std::size_t charBytes(std::string_view ch)
{
    if (static_cast<unsigned char>(ch[0]) < 0x80)
        return 1;
    const std::optional<std::string> bytes = charToCp932(ch);
    return bytes ? bytes->size() : 1;
}

// Encodes utf8 character by character; each character without a CP932
// form goes to onMissing, which returns false to stop.
template <class OnMissing>
bool encodeChars(std::string_view utf8, std::string& out, OnMissing onMissing)
{
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        // Runs of ASCII are the same bytes in CP932.
        std::size_t ascii = 0;
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80)
            ++ascii;
        out.append(utf8.substr(0, ascii));
        utf8.remove_prefix(ascii);
        if (utf8.empty())
            break;
        const std::string_view ch = nextChar(utf8);
        if (const std::optional<std::string> bytes = charToCp932(ch))
            out.append(*bytes);
        else if (!onMissing(out))
            return false;
        utf8.remove_prefix(ch.size());
    }
    return true;
}

// Walks utf8 character by character with the CP932 byte offset of each.
template <class Visit>
void walk(std::string_view utf8, Visit visit)
{
    std::size_t offset = 0;
    while (!utf8.empty()) {
        const std::string_view ch = nextChar(utf8);
        const std::size_t len = charBytes(ch);
        if (!visit(ch, offset, len))
            return;
        offset += len;
        utf8.remove_prefix(ch.size());
    }
}

} // namespace

std::optional<std::string> tryEncode(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    std::string out;
    if (!encodeChars(utf8, out, [](std::string&) { return false; }))
        return std::nullopt;
    return out;
}

std::string encode(std::string_view utf8, char replacement)
{
    if (isAscii(utf8))
        return std::string(utf8);
    // An unencodable character, an invalid byte or a sequence cut at the
    // end is replaced; the text goes on after it.
    std::string out;
    encodeChars(utf8, out, [replacement](std::string& o) {
        o.push_back(replacement);
        return true;
    });
    return out;
}

bool canEncode(std::string_view utf8)
{
    return tryEncode(utf8).has_value();
}

std::string decode(std::string_view bytes)
{
    // Plain ASCII reads the same in both.
    if (isAscii(bytes))
        return std::string(bytes);
    return detail::decodeReplacing(fromCp932(), bytes);
}

std::size_t byteLength(std::string_view utf8)
{
    std::size_t total = 0;
    walk(utf8, [&](std::string_view, std::size_t, std::size_t len) {
        total += len;
        return true;
    });
    return total;
}

std::string cutBytes(std::string_view utf8, std::size_t n)
{
    std::string out;
    walk(utf8, [&](std::string_view ch, std::size_t offset, std::size_t len) {
        if (offset + len > n)
            return false;
        out.append(ch);
        return true;
    });
    return out;
}

std::string padBytes(std::string_view utf8, std::size_t n)
{
    std::string out = cutBytes(utf8, n);
    out.append(n - byteLength(out), ' ');
    return out;
}

std::string midBytes(std::string_view utf8, std::size_t pos, std::size_t n)
{
    std::string out;
    const std::size_t end = pos + n < pos ? static_cast<std::size_t>(-1) : pos + n;
    walk(utf8, [&](std::string_view ch, std::size_t offset, std::size_t len) {
        if (offset + len > end)
            return false;
        if (offset >= pos)
            out.append(ch);
        return true;
    });
    return out;
}

} // namespace platform::cp932
