#include "platform/cp932.h"

#include <cerrno>
#include <iconv.h>

#include <algorithm>
#include <stdexcept>

namespace platform::cp932 {

namespace {

// One converter per direction, opened once and reset before each use.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much of in as it can, appending to out. Returns 0 when
    // all was converted, else the errno that stopped it (in then points at
    // the offending bytes).
    int convert(std::string_view& in, std::string& out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            std::size_t srcLeft = in.size();
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            const int err = errno;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            if (rc == static_cast<std::size_t>(-1) && err != E2BIG)
                return err;
        }
        return 0;
    }

private:
    iconv_t m_cd;
};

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

// CP932 length of one character: 1 for ASCII, half-width katakana and
// characters without a CP932 form (their replacement), else 2.
std::size_t charBytes(std::string_view ch)
{
    if (static_cast<unsigned char>(ch[0]) < 0x80)
        return 1;
    std::string out;
    std::string_view in = ch;
    if (toCp932().convert(in, out) != 0 || out.empty())
        return 1;
    return out.size();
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
    out.reserve(utf8.size());
    if (toCp932().convert(utf8, out) != 0)
        return std::nullopt;
    return out;
}

std::string encode(std::string_view utf8, char replacement)
{
    if (isAscii(utf8))
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    while (toCp932().convert(utf8, out) != 0) {
        // An unencodable character, an invalid byte or a sequence cut at
        // the end: replace it and go on after it.
        if (utf8.empty())
            break;
        out.push_back(replacement);
        utf8.remove_prefix(nextChar(utf8).size());
    }
    return out;
}

bool canEncode(std::string_view utf8)
{
    return tryEncode(utf8).has_value();
}

std::string decode(std::string_view bytes)
{
    if (isAscii(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    while (fromCp932().convert(bytes, out) != 0) {
        // A byte that starts no character here: one replacement mark, and
        // the next byte starts afresh, so a cut character costs one mark.
        if (bytes.empty())
            break;
        out.append("\xEF\xBF\xBD");
        bytes.remove_prefix(1);
    }
    return out;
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
