// Expansion of one format line: every field "%w.p<TOKEN>" (with an
// optional "-" for left alignment) becomes the token's value, formatted by
// our own code; the modal words X, Y, Z, F, M and G are left out when
// their value has not changed.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "classnc/MachineTemplate.h"
#include "platform/cp932.h"
#include "platform/numbers.h"

namespace {
namespace expand {

constexpr std::size_t TailLimit = 90;    // bytes kept behind a token
constexpr std::size_t WorkLimit = 120;   // bytes of an expanded line

// The number field in front of a token, such as "%-4.0" in "F%-4.0<FEED>".
struct FieldFormat {
    bool left = false;
    int width = 0;
    int precision = 0;
    std::size_t length = 0;  // characters of the field text
};

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The field text in front of position p: the 5 characters when they
// hold "%-", else the 4. Only "%", an optional "-", one digit, ".", one
// digit is a field; anything else leaves the token as text.
bool parseField(const std::string& work, std::size_t p, FieldFormat& f)
{
    const std::size_t five = p >= 5 ? 5 : p;
    const std::string in5 = work.substr(p - five, five);
    if (in5.find("%-") != std::string::npos) {
        if (in5.size() != 5 || in5[0] != '%' || in5[1] != '-' || !isDigit(in5[2]) || in5[3] != '.' ||
            !isDigit(in5[4]))
            return false;
        f = {true, in5[2] - '0', in5[4] - '0', 5};
        return true;
    }
    if (p < 4)
        return false;
    const std::string in4 = work.substr(p - 4, 4);
    if (in4[0] != '%' || !isDigit(in4[1]) || in4[2] != '.' || !isDigit(in4[3]))
        return false;
    f = {false, in4[1] - '0', in4[3] - '0', 4};
    return true;
}

std::string format(double v, const FieldFormat& f)
{
    return f.left ? platform::formatC("%-*.*f", f.width, f.precision, v)
                  : platform::formatC("%*.*f", f.width, f.precision, v);
}

// How the value of a token is printed and remembered.
enum class Rule { Plain, XWord, YWord, ZWord, ZLevel, FeedWord, CoolantWord, GWord, Normalised, Diameter, Counter };

Rule ruleOf(const std::string& token)
{
    if (token == "<XPOS>")
        return Rule::XWord;
    if (token == "<YPOS>")
        return Rule::YWord;
    if (token == "<ZPOS>")
        return Rule::ZWord;
    if (token == "<WPOS>" || token == "<MPOS>" || token == "<RREF>")
        return Rule::ZLevel;
    if (token == "<FEED>")
        return Rule::FeedWord;
    if (token == "<POMP>")
        return Rule::CoolantWord;
    if (token == "<GCODE>")
        return Rule::GWord;
    if (token == "<QQQ>" || token == "<RUDS>" || token == "<IPOS>" || token == "<JPOS>")
        return Rule::Normalised;
    if (token == "<DIA>")
        return Rule::Diameter;
    if (token == "<ZSEQ>" || token == "<MSEQ>")
        return Rule::Counter;
    return Rule::Plain;
}

bool contains(const std::string& s, const char* what)
{
    const std::size_t at = s.find(what);
    return at != std::string::npos && at > 0;
}

// The field of the token where the expansion takes it: at the token's
// first occurrence in the line.
bool fieldOf(const std::string& line, const std::string& token, FieldFormat& f)
{
    const std::string work = " " + line;
    const std::size_t p = work.find(token);
    return !token.empty() && p != std::string::npos && p > 0 && parseField(work, p, f);
}

// Words per millimetre of a number mode.
double wordsPerMm(int mode) { return mode == 100 || mode == 1000 ? mode : 1.0; }

} // namespace expand
} // namespace

double MachineTemplate::WordValue(std::string_view text) const
{
    return platform::parseDouble(text) / expand::wordsPerMm(m_NumberMode);
}

namespace {
namespace expand {

// What a control reads from the word of value v in field f, in mm.
double printedValue(const MachineTemplate& t, double v, const FieldFormat& f, int mode)
{
    std::string text = format(v, f);
    NormalizeNumberText(text, mode);
    return t.WordValue(text);
}

} // namespace expand
} // namespace

bool IsDifferent(double a, double b)
{
    const double d = a - b;
    return d <= -0.001 || d >= 0.001;
}

void NormalizeNumberText(std::string& text, int mode)
{
    if (text.empty())
        return;
    if (mode == 0 || mode == 1) {
        if (text.find('.') == std::string::npos)
            return;
        while (text.back() == '0' && !(mode == 1 && text.size() >= 2 && text[text.size() - 2] == '.'))
            text.pop_back();
        return;
    }
    if (mode == 100 || mode == 1000) {
        // The text's value scaled; the small bias keeps a decimal such as
        // 0.29 from falling to the integer below its binary form.
        const double scaled = platform::parseDouble(text) * mode;
        const double biased = scaled + (scaled < 0 ? -1e-7 : 1e-7);
        text = platform::formatC("%.0f", std::trunc(biased));
    }
}

void MachineTemplate::ExpandTemplateLine(std::string& line)
{
    using expand::Rule;
    std::string work = " " + line;
    if (expand::contains(work, "G91") || expand::contains(work, "<INC>"))
        m_Incremental = 1;
    if (work.find("G90") != std::string::npos || work.find("<ABS>") != std::string::npos)
        m_Incremental = 0;
    const bool inc = m_Incremental != 0;

    bool xSuppressed = false;
    bool ySuppressed = false;
    for (int i = m_VarCount; i >= 1; --i) {
        TemplateVariable& var = m_Vars[static_cast<std::size_t>(i)];
        if (var.token.empty())
            continue;
        const std::size_t p = work.find(var.token);
        if (p == std::string::npos || p == 0)
            continue;
        expand::FieldFormat f;
        if (!expand::parseField(work, p, f))
            continue;
        std::string head = work.substr(0, p - f.length);
        const std::string tail =
            platform::cp932::cutBytes(work.substr(p + var.token.size()), expand::TailLimit);

        const double value = var.value;
        const Rule rule = expand::ruleOf(var.token);
        double printed = value;
        bool written = true;
        int normalise = -1;  // no normalisation
        switch (rule) {
        case Rule::XWord:
        case Rule::YWord: {
            double& last = rule == Rule::XWord ? m_LastX : m_LastY;
            written = IsDifferent(value, last);
            if (inc && written) {
                printed = value - last;
                if (!IsDifferent(printed, 0.0))
                    printed = 0.0;
            }
            normalise = m_NumberMode;
            break;
        }
        case Rule::ZLevel:
            if (!inc)
                m_LastZ += 1.0;
            [[fallthrough]];
        case Rule::ZWord:
            written = value != m_LastZ;
            if (inc && IsDifferent(value, m_LastZ))
                printed = value - m_LastZ;
            normalise = m_NumberMode;
            break;
        case Rule::FeedWord:
            written = value != m_LastFeed;
            break;
        case Rule::GWord:
            written = value != m_LastGCode;
            break;
        case Rule::CoolantWord:
            // Every tool change switches the coolant on anew, after the
            // cancel block has switched it off, so it is never left out.
            break;
        case Rule::Normalised:
            normalise = m_NumberMode;
            break;
        case Rule::Diameter:
            normalise = 1;
            break;
        case Rule::Counter:
        case Rule::Plain:
            break;
        }

        std::string text;
        if (written) {
            text = expand::format(printed, f);
            if (normalise >= 0)
                NormalizeNumberText(text, normalise);
        } else if (!head.empty()) {
            // The word's address letter goes with it: the head's last
            // character, with every byte of its UTF-8 form.
            std::size_t last = head.size() - 1;
            while (last > 0 && (static_cast<unsigned char>(head[last]) & 0xC0) == 0x80)
                --last;
            head.erase(last);
        }

        if (written) {
            switch (rule) {
            case Rule::XWord:
            case Rule::YWord:
            case Rule::ZWord:
            case Rule::ZLevel: {
                double& last = rule == Rule::XWord ? m_LastX : rule == Rule::YWord ? m_LastY : m_LastZ;
                double& sum = rule == Rule::XWord ? m_SumX : rule == Rule::YWord ? m_SumY : m_SumZ;
                last = value;
                const double read = WordValue(text);
                double* machineAt = rule == Rule::XWord ? &m_WrittenX : rule == Rule::YWord ? &m_WrittenY : nullptr;
                if (!inc) {
                    sum = value;
                    if (machineAt)
                        *machineAt = read;
                } else {
                    sum += read;
                    if (machineAt)
                        *machineAt += read;
                    if (std::abs(sum - last) > 0.0004)
                        last = sum;
                }
                break;
            }
            case Rule::FeedWord:
                m_LastFeed = value;
                break;
            case Rule::CoolantWord:
                // The coolant line ends the feed's modal run: the next feed
                // word is written whatever its value.
                m_LastFeed = NoValue;
                break;
            case Rule::GWord:
                m_LastGCode = value;
                break;
            case Rule::Counter:
                var.value -= 1.0;
                break;
            default:
                break;
            }
        } else if (rule == Rule::XWord) {
            xSuppressed = true;
        } else if (rule == Rule::YWord) {
            ySuppressed = true;
        }

        work = head + text + tail;
        if (!work.empty() && work.front() == ' ')
            work.erase(0, 1);
        work = platform::cp932::cutBytes(work, expand::WorkLimit);
    }
    if (inc && xSuppressed && ySuppressed && work.empty())
        work = "X0";
    line = work + "\n";
}

void MachineTemplate::AimArcOffsets(const std::string& line, double cx, double cy)
{
    using expand::FieldFormat;
    FieldFormat fi, fj;
    const bool hasI = expand::fieldOf(line, Token(TemplateVar::IPos), fi);
    const bool hasJ = expand::fieldOf(line, Token(TemplateVar::JPos), fj);
    if (!hasI && !hasJ)
        return;
    const bool inc = m_Incremental != 0;
    // Where the line's X or Y word puts the machine: where it is when the
    // word is left out, else the value as the word prints it.
    auto endOf = [&](int index, double last, double start) {
        FieldFormat f;
        const double value = Value(index);
        if (!expand::fieldOf(line, Token(index), f) || !IsDifferent(value, last))
            return start;
        if (!inc)
            return expand::printedValue(*this, value, f, m_NumberMode);
        const double step = IsDifferent(value - last, 0.0) ? value - last : 0.0;
        return start + expand::printedValue(*this, step, f, m_NumberMode);
    };
    const double sx = m_WrittenX, sy = m_WrittenY;
    const double ex = endOf(TemplateVar::XPos, m_LastX, sx);
    const double ey = endOf(TemplateVar::YPos, m_LastY, sy);
    const double i0 = cx - m_OriginX - sx, j0 = cy - m_OriginY - sy;

    // The printed values next to the exact offset; an offset the line does
    // not write is 0 for the control.
    auto candidates = [&](bool has, const FieldFormat& f, double exact) {
        std::vector<double> out;
        if (!has) {
            out.push_back(0.0);
            return out;
        }
        const double perMm = expand::wordsPerMm(m_NumberMode);
        const double grid = std::max(std::pow(10.0, -f.precision), perMm > 1.0 ? 1.0 / perMm : 0.0);
        for (int d = -2; d <= 2; ++d)
            out.push_back(expand::printedValue(*this, exact + d * grid, f, m_NumberMode));
        return out;
    };
    // Of the centres whose circle the end misses by at most half a
    // thousandth the nearest to the exact one; else the one missing least.
    constexpr double CloseEnough = 0.0005;
    double bestI = i0, bestJ = j0, bestMiss = 0.0, bestShift = 0.0;
    bool first = true;
    for (double i : candidates(hasI, fi, i0)) {
        for (double j : candidates(hasJ, fj, j0)) {
            const double miss =
                std::max(CloseEnough, std::abs(std::hypot(ex - sx - i, ey - sy - j) - std::hypot(i, j)));
            const double shift = std::hypot(i - i0, j - j0);
            if (first || miss < bestMiss - 1e-12 || (std::abs(miss - bestMiss) <= 1e-12 && shift < bestShift)) {
                bestI = i;
                bestJ = j;
                bestMiss = miss;
                bestShift = shift;
                first = false;
            }
        }
    }
    if (hasI)
        SetArcI(bestI);
    if (hasJ)
        SetArcJ(bestJ);
}
