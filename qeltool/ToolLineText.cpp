/*
 * Finds and reads keyed values in one tool line and builds such a line from field texts. A line is
 * converted to code page 932 before searching, so positions and lengths are bytes of the file
 * layout and must not be used to index the original string. Values are located by their key and
 * not by a fixed column, which lets lines with different spacing be read alike.
 */
#include "qeltool/ToolLineText.h"

#include "platform/cp932.h"
#include "platform/numbers.h"

namespace {
namespace linetext {

// A decimal field: the key, one more blank for values of 5 or 6
// characters, then blanks up to 6 characters and the value, so values of
// 5 to 7 characters end up right-aligned.
std::string decimalField(const char* key, const char* format, double value)
{
    // 8.6 becomes "8.600", 5 characters, and gets two blanks; 25 becomes "25.000" and gets one;
    // 100 becomes "100.000" and gets none. The part after the key is thus 7 characters wide in
    // each case.
    const std::string v = platform::formatC(format, value);
    std::string out = key;
    if (v.size() == 5 || v.size() == 6)
        out += ' ';
    if (v.size() < 6)
        out.append(6 - v.size(), ' ');
    return out + v + "  ";
}

std::string intField(const char* key, const char* format, int value)
{
    // The format sets a minimum width: 9 with "%3d" gives "  9". A longer number moves the rest of
    // the line right, which the key search tolerates.
    return std::string(key) + platform::formatC(format, value) + "  ";
}

void copyKey(std::string_view line, std::string_view key, std::size_t n, std::size_t from,
             std::string& field)
{
    // Presence is tested separately because TextAfterKey returns an empty text both for a missing
    // key and for a key at the very end. The first must keep the field, the second empties it.
    if (FindKey(line, key, from) != std::string::npos)
        field = TextAfterKey(line, key, n, from);
}

} // namespace linetext
} // namespace

bool IsCommentOrHeader(std::string_view line)
{
    // An empty line is neither comment nor record, so the two tests are not opposites.
    return !line.empty() && (line.front() == '*' || line.front() == '[');
}

bool IsRecordLine(std::string_view line)
{
    return !line.empty() && !IsCommentOrHeader(line);
}

std::size_t FindKey(std::string_view line, std::string_view key, std::size_t from)
{
    // The key is searched as given, without conversion, so it has to be plain ASCII.
    return platform::cp932::encode(line).find(key, from);
}

bool HoldsKeyAfterFirst(std::string_view line, std::string_view key)
{
    return FindKey(line, key, 1) != std::string::npos;
}

std::string TextAfterKey(std::string_view line, std::string_view key, std::size_t n, std::size_t from)
{
    const std::string bytes = platform::cp932::encode(line);
    const std::size_t at = bytes.find(key, from);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size();
    if (start >= bytes.size())
        return {};
    // In "TN 204  DA   6.81" the key DA is at byte 8, so 7 bytes from byte 10 give "   6.81". Near
    // the end of the line the window is simply shorter.
    return platform::cp932::decode(bytes.substr(start, n));
}

int IntAfterKey(std::string_view line, std::string_view key, std::size_t n, std::size_t from)
{
    // A missing key and a written 0 look the same here; callers that must tell them apart ask
    // FindKey first.
    return platform::parseInt(TextAfterKey(line, key, n, from));
}

double NumberAfterKey(std::string_view line, std::string_view key, std::size_t n, std::size_t from)
{
    return platform::parseDouble(TextAfterKey(line, key, n, from));
}

int FieldInt(const std::string& text)
{
    return platform::parseInt(text);
}

double FieldNumber(const std::string& text)
{
    return platform::parseDouble(text);
}

std::string ComposeRecordLine(const ToolFields& f, int coolantCode)
{
    using linetext::decimalField;
    using linetext::intField;
    // Each text is converted to a number and printed again, so 8.6 is written as 8.600 and a text
    // that is no number as 0.
    return intField("TN ", "%3d", FieldInt(f.TN)) + decimalField("DA ", "%-4.3f", FieldNumber(f.DA)) +
           decimalField("SL ", "%-4.3f", FieldNumber(f.SL)) + decimalField("GL", "%2.3f", FieldNumber(f.GL)) +
           intField("SE ", "%4d", FieldInt(f.SE)) + intField("FE ", "%4d", FieldInt(f.FE)) +
           decimalField("QQ", "%2.3f", FieldNumber(f.QQ)) + intField("GD ", "%3d", FieldInt(f.GD)) +
           intField("PM ", "%2d", coolantCode) + intField("ST ", "%3d", FieldInt(f.ST)) +
           intField("LV ", "%3d", FieldInt(f.LV));
}

void ParseRecordLine(std::string_view line, ToolFields& f, int& coolantCode)
{
    using linetext::copyKey;
    // TN normally opens the line at position 0, so its search starts there, while the other keys
    // are expected after it.
    copyKey(line, "TN", 5, 0, f.TN);
    copyKey(line, "DA", 7, 1, f.DA);
    copyKey(line, "SL", 7, 1, f.SL);
    copyKey(line, "GL", 7, 1, f.GL);
    copyKey(line, "SE", 5, 1, f.SE);
    copyKey(line, "FE", 5, 1, f.FE);
    copyKey(line, "QQ", 7, 1, f.QQ);
    copyKey(line, "GD", 5, 1, f.GD);
    // Without this test a line lacking PM would set the coolant code to 0.
    if (FindKey(line, "PM", 1) != std::string::npos)
        coolantCode = IntAfterKey(line, "PM", 5, 1);
    copyKey(line, "ST", 5, 1, f.ST);
    copyKey(line, "LV", 5, 1, f.LV);
}

std::string CutToBytes(std::string_view text, std::size_t n)
{
    return platform::cp932::cutBytes(text, n);
}
