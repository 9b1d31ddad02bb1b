#include "core/DxfReaderText.h"

#include <string>
#include <string_view>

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

// Length of the paragraph alignment code "\A" with its digit and ";".
constexpr std::size_t AlignmentCodeLength = 4;

void ReplaceTextCode(std::string& text, const TextCode& code)
{
    const std::size_t pos = text.find(code.code);
    if (pos != std::string::npos)
        text.replace(pos, code.code.size(), code.replacement);
}

bool isUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

void ConvertTextCodes(ZUKEI& record, bool mtext)
{
    std::string& text = record.str;
    if (mtext) {
        const std::size_t width = text.find("\\W");
        if (width != std::string::npos)
            record.ez = platform::parseDouble(std::string_view(text).substr(width + 2));
        const std::size_t align = text.find("\\A");
        if (align != std::string::npos) {
            std::size_t from = align + AlignmentCodeLength;
            // A malformed code must not leave half a character behind.
            while (from < text.size() && isUtf8Continuation(text[from]))
                ++from;
            text = from < text.size() ? text.substr(from) : std::string();
        }
        if (record.ex != 0.0 || record.ey != 0.0)
            record.sa = gs_GetAngle(0.0, 0.0, record.ex, record.ey);
    }
    for (const TextCode& code : TextCodes)
        ReplaceTextCode(text, code);
}

} // namespace dxftext
