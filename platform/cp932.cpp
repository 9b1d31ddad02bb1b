#include "platform/cp932.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/iconv_converter.h"

namespace platform::cp932 {

namespace {

using detail::Converter;

Converter& toCp932()
{
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

unsigned byteAt(std::string_view text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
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

// The shortest UTF-8 form of a character of the Basic Multilingual Plane
// (a surrogate too) into out; returns its length.
std::size_t putUtf8(char32_t c, char* out)
{
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

// The one BMP character of the UTF-8 text the converter gave for one code.
char16_t onlyCharacter(const std::string& utf8)
{
    const std::size_t n = utf8.empty() ? 0 : utf8Length(static_cast<unsigned char>(utf8[0]));
    if (n == 0 || n > 3 || n != utf8.size())
        throw std::runtime_error("code page 932: a code that is not one character");
    if (n == 1)
        return static_cast<char16_t>(utf8[0]);
    char32_t c = byteAt(utf8, 0) & (n == 2 ? 0x1F : 0x0F);
    for (std::size_t i = 1; i < n; ++i)
        c = (c << 6) | (byteAt(utf8, i) & 0x3F);
    return static_cast<char16_t>(c);
}

// The code page as lookup tables, filled from the converter once for each
// direction: a lookup gives what the converter gives for the same code,
// at a fraction of the cost of a call.
struct DecodeTables {
    // The character of each byte that stands alone; NoChar for a lead byte
    // and for a byte that starts no character.
    static constexpr std::int32_t NoChar = -1;
    std::array<std::int32_t, 256> single{};
    // The character of each two-byte code, indexed lead << 8 | trail; 0
    // where the two bytes are no character.
    std::vector<char16_t> pair = std::vector<char16_t>(0x10000, 0);

    DecodeTables()
    {
        Converter from("UTF-8", "CP932");
        std::string out;
        for (unsigned b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            std::string_view in(&byte, 1);
            out.clear();
            single[b] = from.convert(in, out) == 0 ? onlyCharacter(out) : NoChar;
        }
        for (unsigned lead = 0; lead < 256; ++lead) {
            if (single[lead] != NoChar)
                continue;
            for (unsigned trail = 0; trail < 256; ++trail) {
                const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                std::string_view in(code, 2);
                out.clear();
                if (from.convert(in, out) == 0)
                    pair[lead << 8 | trail] = onlyCharacter(out);
            }
        }
    }
};

struct EncodeTable {
    // The CP932 form of each BMP character, as the converter gives it for
    // the shortest UTF-8 form: 0 where there is none (or the converter
    // writes nothing), one byte below 0x100, else lead << 8 | trail.
    std::vector<std::uint16_t> form = std::vector<std::uint16_t>(0x10000, 0);

    EncodeTable()
    {
        Converter to("CP932", "UTF-8");
        std::string out;
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            char utf8[3];
            std::string_view in(utf8, putUtf8(c, utf8));
            out.clear();
            if (to.convert(in, out) != 0 || out.empty())
                continue;
            if (out.size() > 2)
                throw std::runtime_error("code page 932: a form longer than two bytes");
            form[c] = static_cast<std::uint16_t>(out.size() == 1 ? byteAt(out, 0)
                                                                 : byteAt(out, 0) << 8 | byteAt(out, 1));
        }
    }
};

const DecodeTables& decodeTables()
{
    static const DecodeTables t;
    return t;
}

const EncodeTable& encodeTable()
{
    static const EncodeTable t;
    return t;
}

// The UTF-8 text of CP932 bytes into out, which has room for three bytes
// for each of them; returns its length. A byte that starts no character
// here gives U+FFFD and the next byte starts afresh, as decodeReplacing
// does.
std::size_t decodeInto(std::string_view bytes, char* out)
{
    const DecodeTables& t = decodeTables();
    char* const start = out;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned b = byteAt(bytes, i);
        char16_t c;
        if (t.single[b] != DecodeTables::NoChar) {
            c = static_cast<char16_t>(t.single[b]);
            ++i;
        } else {
            const char16_t pair = i + 1 < bytes.size() ? t.pair[b << 8 | byteAt(bytes, i + 1)] : 0;
            c = pair != 0 ? pair : u'\uFFFD';
            i += pair != 0 ? 2 : 1;
        }
        out += putUtf8(c, out);
    }
    return static_cast<std::size_t>(out - start);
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

// The CP932 form of one character as the table holds it, or nullptr when
// ch is not the shortest form of a BMP character (those few go to the
// converter).
const std::uint16_t* tableForm(std::string_view ch)
{
    const unsigned lead = byteAt(ch, 0);
    char32_t c;
    if (ch.size() == 2 && (lead & 0xE0) == 0xC0)
        c = (lead & 0x1F) << 6 | (byteAt(ch, 1) & 0x3F);
    else if (ch.size() == 3 && (lead & 0xF0) == 0xE0)
        c = (lead & 0x0F) << 12 | (byteAt(ch, 1) & 0x3F) << 6 | (byteAt(ch, 2) & 0x3F);
    else
        return nullptr;
    if (c < 0x80 || (ch.size() == 3 && c < 0x800))
        return nullptr;
    return &encodeTable().form[c];
}

// Appends the CP932 bytes of one non-ASCII character to out; false, with
// nothing appended, when it has no CP932 form. glibc writes nothing for
// some characters (the tag characters U+E0000..U+E007F of flag emoji) and
// reports success: a character that gives no bytes has no CP932 form
// either.
bool appendCp932(std::string_view ch, std::string& out)
{
    if (const std::uint16_t* form = tableForm(ch)) {
        if (*form == 0)
            return false;
        if (*form > 0xFF)
            out.push_back(static_cast<char>(*form >> 8));
        out.push_back(static_cast<char>(*form & 0xFF));
        return true;
    }
    const std::size_t before = out.size();
    std::string_view in = ch;
    if (toCp932().convert(in, out) != 0 || out.size() == before) {
        out.resize(before);
        return false;
    }
    return true;
}

// CP932 length of one character: 1 for ASCII, half-width katakana and
// characters without a CP932 form (their replacement), else 2.
std::size_t charBytes(std::string_view ch)
{
    if (static_cast<unsigned char>(ch[0]) < 0x80)
        return 1;
    if (const std::uint16_t* form = tableForm(ch))
        return *form > 0xFF ? 2 : 1;
    std::string bytes;
    return appendCp932(ch, bytes) ? bytes.size() : 1;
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
        if (!appendCp932(ch, out) && !onMissing(out))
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
    // Decoded on the stack where it fits, so that the text is allocated
    // once, at its size.
    char onStack[256];
    std::unique_ptr<char[]> onHeap;
    char* buffer = onStack;
    if (bytes.size() > sizeof onStack / 3) {
        onHeap = std::make_unique_for_overwrite<char[]>(bytes.size() * 3);
        buffer = onHeap.get();
    }
    return std::string(buffer, decodeInto(bytes, buffer));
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
