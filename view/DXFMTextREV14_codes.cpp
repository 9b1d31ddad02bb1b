// The run table and the inline codes of the text renderer. Positions and
// lengths are code page 932 bytes, as the codes were written for; every
// cut keeps whole characters.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932.h"
#include "platform/numbers.h"
#include "view/DXFMTextREV14.h"

namespace {

namespace cp932 = platform::cp932;

constexpr std::size_t kToEnd = static_cast<std::size_t>(-1);

// Byte position of the first occurrence of code, -1 when there is none.
// The codes are ASCII, so a match never falls inside a character.
long findCode(const std::string& s, std::string_view code)
{
    const std::size_t at = s.find(code);
    if (at == std::string::npos)
        return -1;
    return static_cast<long>(cp932::byteLength(std::string_view(s).substr(0, at)));
}

// Substrings with clamping: a negative start counts as 0, a negative
// length as 0, a length past the end stops at the end.
std::string mid(const std::string& s, long pos, long n)
{
    if (n <= 0)
        return {};
    return cp932::midBytes(s, static_cast<std::size_t>(pos < 0 ? 0 : pos), static_cast<std::size_t>(n));
}

std::string rest(const std::string& s, long pos, std::size_t limit = kToEnd)
{
    return cp932::midBytes(s, static_cast<std::size_t>(pos < 0 ? 0 : pos), limit);
}

std::string left(const std::string& s, long n)
{
    return n <= 0 ? std::string() : cp932::cutBytes(s, static_cast<std::size_t>(n));
}

// One run found by the split, with the text from where it starts to the
// end, which becomes the last run when the table overflows.
struct Piece {
    std::string text;
    bool literal;
    std::string fromHere;
};

} // namespace

int DXFMTextREV14::Truncate(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

void DXFMTextREV14::AddRun(const std::string& text, bool literal)
{
    TextRun& run = m_runs[static_cast<std::size_t>(++m_runCount)];
    run = TextRun{};
    run.text = text;
    run.height = m_height;
    run.literal = literal;
}

bool DXFMTextREV14::SplitRuns(std::string s)
{
    std::vector<Piece> pieces;
    bool grouped = false;
    long b = -1;
    long e = -1;
    do {
        b = findCode(s, "{");
        e = findCode(s, "}");
        if (b >= 0 && e < 0) {
            // A "{" that no "}" closes: before any group the whole text is
            // drawn as it stands; after one, the rest from the "{" on is
            // one last run drawn as it stands.
            if (!grouped)
                return false;
            if (b > 0)
                pieces.push_back({left(s, b), false, s});
            pieces.push_back({rest(s, b), true, rest(s, b)});
            s.clear();
            break;
        }
        if (b > 0)
            pieces.push_back({left(s, b), false, s});
        if (b >= 0 && e >= 0) {
            pieces.push_back({mid(s, b + 1, e - b - 1), false, rest(s, b)});
            s = rest(s, e + 1, RestLimit);
            grouped = true;
        }
    } while (b >= 0);
    if (grouped && e != 0 && !s.empty())
        pieces.push_back({s, false, s});

    // The table holds MaxRuns runs; from the one that would overflow it,
    // the rest of the text is its last run, drawn as it stands.
    if (pieces.size() > static_cast<std::size_t>(MaxRuns)) {
        Piece& last = pieces[MaxRuns - 1];
        last = {last.fromHere, true, last.fromHere};
        pieces.resize(MaxRuns);
    }
    for (const Piece& p : pieces)
        AddRun(p.text, p.literal);
    return grouped;
}

bool DXFMTextREV14::ParseHeight(std::string& run, int& height)
{
    const long p = findCode(run, "\\H");
    if (p < 0)
        return false;
    double value = platform::parseDouble(mid(run, p + 2, 9));
    // The code ends at the first ";" behind it; the text in front of it
    // stays in the run. Without a ";" the run stays as it is.
    const std::size_t code = run.find("\\H");
    const std::size_t end = run.find(';', code);
    // A value that ends in "x" ("\H0.7x;", as other programs write it) is
    // a factor of the text's own height, not a height.
    if (end != std::string::npos) {
        const std::size_t last = run.find_last_not_of(' ', end - 1);
        if (last > code + 1 && (run[last] == 'x' || run[last] == 'X'))
            value *= m_height;
    }
    height = Truncate(value);
    if (end != std::string::npos)
        run = run.substr(0, code) + cp932::cutBytes(std::string_view(run).substr(end + 1), RestLimit);
    return true;
}

std::string DXFMTextREV14::Shown(const std::string& run) const
{
    // In a multi-line DXF text "\\" is one backslash.
    if (!m_escapedBackslashes || run.find("\\\\") == std::string::npos)
        return run;
    std::string out;
    out.reserve(run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        out += run[i];
        if (run[i] == '\\' && i + 1 < run.size() && run[i + 1] == '\\')
            ++i;
    }
    return out;
}

bool DXFMTextREV14::ParseStacked(std::string& run, std::string& upper)
{
    const long p = findCode(run, "\\S");
    if (p < 0)
        return false;
    const long c = findCode(run, "^");
    const long q = findCode(run, ";");
    upper = mid(run, p + 2, c - p - 2);
    // The character right after "^" is skipped.
    run = mid(run, c + 2, q - c - 2);
    return true;
}

bool DXFMTextREV14::ParsePlusMinus(std::string& run)
{
    const long p = findCode(run, "\\U+00B1");
    if (p < 0)
        return false;
    run = " ±" + mid(run, p + 7, 7);
    return true;
}

bool DXFMTextREV14::ParseAlign(std::string& text)
{
    static const char* const kCodes[] = {"\\A0;", "\\A1;", "\\A2;"};
    int found = -1;
    for (int i = 0; i < 3; ++i) {
        if (text.find(kCodes[i]) != std::string::npos) {
            m_paragraphAlign = i;
            found = i;
        }
    }
    if (found < 0)
        return false;
    const std::string code = kCodes[found];
    for (std::size_t at = text.find(code); at != std::string::npos; at = text.find(code, at))
        text.erase(at, code.size());
    return true;
}
