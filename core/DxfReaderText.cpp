#include "core/DxfReaderText.h"

#include <limits>
#include <string>
#include <string_view>

#include "platform/cp932.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"

namespace dxftext {

namespace {

struct TextCode {
    std::string_view code;
    std::string_view replacement;
};

// In this order; each replaces only its first occurrence. The "\U+" codes
// of MTEXT are replaced together with their backslash.
constexpr TextCode TextCodes[] = {
    {"\\U+2205", "φ"}, {"\\U+00B0", "度"}, {"Fgdt;n}", " D "}, {"Fgdt;~}", "度"},
    {"%%c", "φ"},      {"%c", "径"},        {"%%d", "°"},       {"%d", "φ"},
    {"%%p", "±"},
};

// The rows of the symbol font's characters: in an MTEXT they stand in a
// group "{\Fgdt;n}", which goes with them.
bool isSymbolFontCode(const TextCode& code)
{
    return code.code.compare(0, 5, "Fgdt;") == 0;
}

void ReplaceTextCode(std::string& text, const TextCode& code, bool mtext)
{
    std::size_t pos = text.find(code.code);
    if (pos == std::string::npos)
        return;
    std::size_t length = code.code.size();
    if (mtext && isSymbolFontCode(code) && pos > 0 && text[pos - 1] == '\\') {
        --pos;
        ++length;
        if (pos > 0 && text[pos - 1] == '{') {
            --pos;
            ++length;
        }
    }
    text.replace(pos, length, code.replacement);
}

// The value of the n hex digits at text[pos], or -1 when they are not all
// hex digits.
long hexAt(const std::string& text, std::size_t pos, std::size_t n)
{
    if (pos + n > text.size())
        return -1;
    long value = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

void appendUtf8(std::string& out, unsigned long cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of "\U+XXXX" and of "\M+1XXXX".
constexpr std::size_t UnicodeEscapeLength = 7;
constexpr std::size_t MultiByteEscapeLength = 8;

// The character of the "\U+XXXX" code at text[pos] (a surrogate pair as
// two codes), with the length of the code; false when it is none.
bool unicodeEscapeAt(const std::string& text, std::size_t pos, std::string& out, std::size_t* length)
{
    if (text.compare(pos, 3, "\\U+") != 0)
        return false;
    const long cp = hexAt(text, pos + 3, 4);
    if (cp <= 0)
        return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        const std::size_t low = pos + UnicodeEscapeLength;
        const long lo = text.compare(low, 3, "\\U+") == 0 ? hexAt(text, low + 3, 4) : -1;
        if (lo < 0xDC00 || lo > 0xDFFF)
            return false;
        appendUtf8(out, 0x10000 + ((static_cast<unsigned long>(cp) - 0xD800) << 10) +
                            (static_cast<unsigned long>(lo) - 0xDC00));
        *length = 2 * UnicodeEscapeLength;
        return true;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF)
        return false;
    appendUtf8(out, static_cast<unsigned long>(cp));
    *length = UnicodeEscapeLength;
    return true;
}

// The character of the "\M+1XXXX" code at text[pos], a double byte of code
// page 932, with the length of the code; false when it is none.
bool multiByteEscapeAt(const std::string& text, std::size_t pos, std::string& out, std::size_t* length)
{
    if (text.compare(pos, 4, "\\M+1") != 0)
        return false;
    const long code = hexAt(text, pos + 4, 4);
    const long lead = code >> 8;
    if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)))
        return false;
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const std::string ch = platform::cp932::decode(std::string_view(bytes, 2));
    if (ch.find("\xEF\xBF\xBD") != std::string::npos)
        return false;
    out += ch;
    *length = MultiByteEscapeLength;
    return true;
}

} // namespace

void ConvertTextCodes(ZUKEI& record, bool mtext)
{
    std::string& text = record.str;
    for (const TextCode& code : TextCodes)
        ReplaceTextCode(text, code, mtext);
    if (mtext) {
        RemoveFormattingCodes(text, &record.ez);
        if (record.ex != 0.0 || record.ey != 0.0)
            record.sa = gs_GetAngle(0.0, 0.0, record.ex, record.ey);
    }
    DecodeCharacterCodes(text);
}

void RemoveFormattingCodes(std::string& text, double* widthFactor)
{
    if (text.find('\\') == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    int depth = 0;  // "{" groups open at the current place
    bool widthSeen = false;
    // The first ";" at or after the place a code's value starts. The
    // scan only moves on, so the ";" found is kept until it is passed,
    // and once none is left every later code knows it at once: a text of
    // codes without their ";" is read in one pass, not searched to its
    // end at every code.
    std::size_t semicolon = text.find(';');
    const auto semicolonFrom = [&](std::size_t from) {
        if (semicolon != std::string::npos && semicolon < from)
            semicolon = text.find(';', from);
        return semicolon;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}') {
            depth += c == '{' ? 1 : (depth > 0 ? -1 : 0);
            out += c;
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            ++i;
            continue;
        }
        const char letter = text[i + 1];
        switch (letter) {
        case 'P':  // paragraph: the text is drawn on one line
        case 'N':  // column break
        case 'X':  // the break below a dimension line
        case '~':  // non-breaking space
            out += ' ';
            i += 2;
            continue;
        case 'L': case 'l':  // underline on, off
        case 'O': case 'o':  // overline
        case 'K': case 'k':  // strike-through
            i += 2;
            continue;
        case 'A': case 'C': case 'c': case 'F': case 'f': case 'H': case 'p':
        case 'Q': case 'S': case 'T': case 'W': {
            const std::size_t end = semicolonFrom(i + 2);
            if (end == std::string::npos)
                break;  // no code without its ";": the characters stay
            const std::string_view value = std::string_view(text).substr(i + 2, end - i - 2);
            if (letter == 'W' && !widthSeen) {
                widthSeen = true;
                // A factor that is no finite number stays none, so that the
                // figure is refused by its entity's line.
                if (!platform::parseFiniteDouble(value, *widthFactor))
                    *widthFactor = std::numeric_limits<double>::quiet_NaN();
            }
            if ((letter == 'H' || letter == 'S') && depth > 0) {
                // The renderer reads heights and stacks inside a group.
                out.append(text, i, end + 1 - i);
            } else if (letter == 'S') {
                // A stack outside a group is written on the line: 1/2.
                for (char v : value)
                    out += v == '^' || v == '#' ? '/' : v;
            }
            i = end + 1;
            continue;
        }
        case '\\': case '{': case '}':
            // An escaped character stays escaped: it starts no code and no
            // group for the renderer.
            out.append(text, i, 2);
            i += 2;
            continue;
        default:
            break;
        }
        out += c;
        ++i;
    }
    text.swap(out);
}

void DecodeCharacterCodes(std::string& text)
{
    if (text.find('\\') == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        if (text[i] == '\\' && (unicodeEscapeAt(text, i, out, &length) ||
                                multiByteEscapeAt(text, i, out, &length))) {
            i += length;
        } else if (text.compare(i, 2, "\\\\") == 0) {
            out += "\\\\";  // an escaped backslash starts no code
            i += 2;
        } else {
            out += text[i++];
        }
    }
    text.swap(out);
}

} // namespace dxftext
