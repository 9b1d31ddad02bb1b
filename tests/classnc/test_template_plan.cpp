// The compiled expansion of template lines against the expansion it
// replaced, which searched every line for every token, printed through
// printf and rebuilt the line after each field. That expansion is kept
// here, and only here, as the reference: both run side by side over the
// same long sequence of lines and values, and must write the same bytes
// and leave the same modal memories. The number printer is held against
// printf over a million values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "classnc/MachineTemplate.h"
#include "platform/cp932.h"
#include "platform/numbers.h"

namespace {
namespace reference {

// The first limit cuts the text behind a token, the second the whole line. Both apply only when a
// field is replaced, so a line without fields keeps its length.
constexpr std::size_t TailLimit = 90;
constexpr std::size_t WorkLimit = 120;

// length is the number of characters the format takes up in front of the token: 5 for "%-4.0", 4
// for "%4.3". The expansion cuts that many from the head.
struct Field {
    bool left = false;
    int width = 0, precision = 0;
    std::size_t length = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// p is where the token starts, and the format must end right there. For " X%4.3<XPOS>" p is 6, the
// four characters before it are "%4.3", and the field gets width 4, precision 3 and length 4. On
// false the caller leaves the token in the line as it stands.
bool parseField(const std::string& work, std::size_t p, Field& f)
{
    // Clamped because p is unsigned: near the start of the line p - 5 would wrap round to a huge
    // position.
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

std::string format(double v, const Field& f)
{
    // The width is a minimum: 12.5 under "%4.3" gives "12.500", longer than 4, while 8 under
    // "%-4.0" gives "8" and three blanks.
    return f.left ? platform::formatC("%-*.*f", f.width, f.precision, v)
                  : platform::formatC("%*.*f", f.width, f.precision, v);
}

// Modes 0 and 1 strip trailing zeros, so "1.000" becomes "1." or "1.0"; modes 100 and 1000 turn
// the number into whole hundredths or thousandths; other modes leave the text alone.
void normalise(std::string& text, int mode)
{
    if (text.empty())
        return;
    if (mode == 0 || mode == 1) {
        if (text.find('.') == std::string::npos)
            return;
        // The point found above ends the loop at the latest, so the text cannot run empty. Blanks
        // that pad a left-aligned field end it at once, and the zeros before them stay.
        while (text.back() == '0' && !(mode == 1 && text.size() >= 2 && text[text.size() - 2] == '.'))
            text.pop_back();
        return;
    }
    if (mode == 100 || mode == 1000) {
        const double scaled = platform::parseDouble(text) * mode;
        // The small push away from zero makes up for products that land just under a whole number:
        // 0.29 * 100 is 28.999999999999996 in binary and would be cut to 28, not 29.
        const double biased = scaled + (scaled < 0 ? -1e-7 : 1e-7);
        text = platform::formatC("%.0f", std::trunc(biased));
    }
}

enum class Rule { Plain, XWord, YWord, ZWord, ZLevel, FeedWord, CoolantWord, GWord, Normalised, Diameter, Counter };

// A token not named here is Plain: it is printed each time, without normalising, and changes no
// memory.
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

void expand(MachineTemplate& t, std::string& line)
{
    // The blank in front moves the first character of the line to index 1, so a G91 at the very
    // start passes the test for a position above 0. A line without fields keeps the blank: "M06"
    // becomes " M06".
    std::string work = " " + line;
    if (contains(work, "G91") || contains(work, "<INC>"))
        t.m_Incremental = 1;
    // Tested after G91, so a line that holds both ends up absolute. The mode is kept in the
    // template and holds for the following lines too.
    if (work.find("G90") != std::string::npos || work.find("<ABS>") != std::string::npos)
        t.m_Incremental = 0;
    const bool inc = t.m_Incremental != 0;
    bool xSuppressed = false, ySuppressed = false;
    // Fields are replaced in the order of the variable table from its end, not in the order of the
    // line. The order shows in the result, because each replacement rebuilds and cuts the line
    // that the next token is searched in. Each token is replaced once; a second one of the same
    // name stays.
    for (int i = t.m_VarCount; i >= 1; --i) {
        TemplateVariable& var = t.m_Vars[static_cast<std::size_t>(i)];
        if (var.token.empty())
            continue;
        const std::size_t p = work.find(var.token);
        if (p == std::string::npos || p == 0)
            continue;
        Field f;
        if (!parseField(work, p, f))
            continue;
        std::string head = work.substr(0, p - f.length);
        const std::string tail = platform::cp932::cutBytes(work.substr(p + var.token.size()), TailLimit);
        // Copied before anything is written back, as a counter is lowered further down and the
        // printed number must be the one from before.
        const double value = var.value;
        const Rule rule = ruleOf(var.token);
        double printed = value;
        bool written = true;
        int mode = -1;
        switch (rule) {
        case Rule::XWord:
        case Rule::YWord: {
            double& last = rule == Rule::XWord ? t.m_LastX : t.m_LastY;
            // A word whose value has not moved is left out. In incremental mode the distance is
            // printed instead: from 10 to 15 gives 5. A distance that no longer counts as
            // different from 0 is set to exactly 0, so no tiny remainder or minus sign gets
            // printed.
            written = IsDifferent(value, last);
            if (inc && written) {
                printed = value - last;
                if (!IsDifferent(printed, 0.0))
                    printed = 0.0;
            }
            mode = t.m_NumberMode;
            break;
        }
        case Rule::ZLevel:
            // Raising the memory by 1 makes a level at the same height count as new: after 185 it
            // holds 186, so 185 is written again and only 186 is left out.
            if (!inc)
                t.m_LastZ += 1.0;
            [[fallthrough]];
        case Rule::ZWord:
            // Compared exactly, unlike X and Y, so even a tiny change of Z writes the word.
            written = value != t.m_LastZ;
            if (inc && IsDifferent(value, t.m_LastZ))
                printed = value - t.m_LastZ;
            mode = t.m_NumberMode;
            break;
        case Rule::FeedWord:
            written = value != t.m_LastFeed;
            break;
        case Rule::GWord:
            written = value != t.m_LastGCode;
            break;
        case Rule::Normalised:
            mode = t.m_NumberMode;
            break;
        case Rule::Diameter:
            // Fixed at 1 whatever the number mode is, so a diameter keeps its decimal point: 20
            // prints as "20.0".
            mode = 1;
            break;
        default:
            break;
        }
        std::string text;
        if (written) {
            text = format(printed, f);
            if (mode >= 0)
                normalise(text, mode);
        } else if (!head.empty()) {
            // The address letter in front of the field goes with the word left out. UTF-8
            // continuation bytes have the form 10xxxxxx, so stepping back over them finds the
            // first byte of a longer character, which is then removed whole and not cut in the
            // middle.
            std::size_t last = head.size() - 1;
            while (last > 0 && (static_cast<unsigned char>(head[last]) & 0xC0) == 0x80)
                --last;
            head.erase(last);
        }
        // The memories follow only what was really written; a word left out keeps the old value as
        // the one to compare with.
        if (written) {
            switch (rule) {
            case Rule::XWord:
            case Rule::YWord:
            case Rule::ZWord:
            case Rule::ZLevel: {
                double& last = rule == Rule::XWord ? t.m_LastX : rule == Rule::YWord ? t.m_LastY : t.m_LastZ;
                double& sum = rule == Rule::XWord ? t.m_SumX : rule == Rule::YWord ? t.m_SumY : t.m_SumZ;
                last = value;
                // The number as the written text gives it, which can differ from the value through
                // the rounding of the field.
                const double read = t.WordValue(text);
                double* machineAt = rule == Rule::XWord ? &t.m_WrittenX : rule == Rule::YWord ? &t.m_WrittenY : nullptr;
                if (!inc) {
                    sum = value;
                    if (machineAt)
                        *machineAt = read;
                } else {
                    sum += read;
                    if (machineAt)
                        *machineAt += read;
                    // Keeps rounding from adding up over increments. With one decimal and a start
                    // at 0, a target of 0.333 is written as 0.3, which is off by more than 0.0004,
                    // so the memory becomes 0.3. The next target 0.666 is then counted from there
                    // as 0.366 and written as 0.4.
                    if (std::abs(sum - last) > 0.0004)
                        last = sum;
                }
                break;
            }
            case Rule::FeedWord:
                t.m_LastFeed = value;
                break;
            case Rule::CoolantWord:
                // Forgets the feed, so that the next feed word is written even when its value is
                // unchanged.
                t.m_LastFeed = MachineTemplate::NoValue;
                break;
            case Rule::GWord:
                t.m_LastGCode = value;
                break;
            case Rule::Counter:
                // Lowered only after printing: 2001 is written and 2000 is left for the next line.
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
        // Takes one blank per replaced field, not just the one put in front at the start, so a
        // line indented by blanks loses more of them with each further field.
        if (!work.empty() && work.front() == ' ')
            work.erase(0, 1);
        work = platform::cp932::cutBytes(work, WorkLimit);
    }
    // Applies only when nothing else is left of the line; a comment or another word beside the two
    // positions prevents the X0.
    if (inc && xSuppressed && ySuppressed && work.empty())
        work = "X0";
    line = work + "\n";
}

} // namespace reference

// Bit-equal, so that -0.0 and 0.0 or two NaNs are told apart or matched
// as the memories hold them.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSameMemories(const MachineTemplate& a, const MachineTemplate& b, const std::string& line)
{
    // Both arrays must list the memories in the same order. The number in a failure message is the
    // index here: 0 is the last X, 3 the last feed, 8 the written X.
    const double ma[] = {a.m_LastX, a.m_LastY, a.m_LastZ, a.m_LastFeed, a.m_LastGCode, a.m_SumX,
                         a.m_SumY,  a.m_SumZ,  a.m_WrittenX, a.m_WrittenY};
    const double mb[] = {b.m_LastX, b.m_LastY, b.m_LastZ, b.m_LastFeed, b.m_LastGCode, b.m_SumX,
                         b.m_SumY,  b.m_SumZ,  b.m_WrittenX, b.m_WrittenY};
    for (std::size_t k = 0; k < std::size(ma); ++k)
        ASSERT_TRUE(same(ma[k], mb[k])) << "memory " << k << " after " << line;
    ASSERT_EQ(a.m_Incremental, b.m_Incremental) << line;
    // The variables are compared as well, because expanding a counter changes its value.
    for (int i = 1; i < MachineTemplate::TableSize; ++i)
        ASSERT_TRUE(same(a.Value(i), b.Value(i))) << "variable " << i << " after " << line;
}

TEST(TemplatePlan, NumberFieldsPrintAsPrintf)
{
    // A fixed seed repeats the same values on each run with the same library, so a failure can be
    // found again.
    std::mt19937_64 random(38);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-12, 12);
    // Limits and awkward values come first: both zeros, ties such as 0.125, the largest and the
    // smallest double, the infinities and NaN. 4503599627370497 is 2 to the power of 52 plus 1,
    // where a double has no bits left for a fraction.
    std::vector<double> values = {0.0,    -0.0,    1.0,     -1.0,   100.0,   1000.0, 0.5,     1.5,    2.5,
                                  0.125,  0.0005,  0.00049, 0.29,   1.001,   9.9995, -0.0004, 0.05,   1e-300,
                                  1e300,  -1e300,  1e22,    1e23,   4503599627370497.0,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    while (values.size() < 1000000) {
        switch (values.size() % 4) {
        case 0: {  // any finite double
            double v;
            const std::uint64_t b = bits(random);
            std::memcpy(&v, &b, sizeof v);
            values.push_back(std::isfinite(v) ? v : 0.0);
            break;
        }
        case 1:  // a number of a drawing
            // The remainder keeps its sign, so the exponent runs from -4 to 4 and the values stay
            // within 10000 of zero.
            values.push_back(unit(random) * std::pow(10.0, scale(random) % 5));
            break;
        case 2:  // a decimal tie such as 2.675 or 0.0125 as its binary form holds it
            // This is n + 0.5 divided by a power of ten: n = 267 with two digits gives 535 / 200 =
            // 2.675.
            values.push_back((2.0 * std::round(unit(random) * 1e5) + 1.0) / (2.0 * std::pow(10.0, digit(random))));
            break;
        default:  // thousandths and half-thousandths
            values.push_back((std::round(unit(random) * 2e6) + 0.5) / 2000.0);
            break;
        }
    }
    std::string ours;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double v = values[k];
        const bool left = k % 2 == 0;
        // Alignment, width and precision come from k by division, so any 200 values in a row go
        // through all 200 formats. For k = 47 that is right-aligned, width 3 and precision 2.
        const int width = static_cast<int>(k / 2 % 10), precision = static_cast<int>(k / 20 % 10);
        // AppendNumberField adds to the string, so the previous number has to be cleared first.
        ours.clear();
        AppendNumberField(ours, v, left, width, precision);
        const std::string printf = left ? platform::formatC("%-*.*f", width, precision, v)
                                        : platform::formatC("%*.*f", width, precision, v);
        ASSERT_EQ(ours, printf) << v << " %" << (left ? "-" : "") << width << "." << precision;
        for (const int mode : {0, 1, 100, 1000}) {
            std::string a = ours, b = printf;
            NormalizeNumberText(a, mode);
            reference::normalise(b, mode);
            ASSERT_EQ(a, b) << v << " mode " << mode;
        }
    }
}

// Lines of the built-in template, and lines that reach every turn of the
// expansion: fields side by side or first in the line, leading blanks,
// address letters of several bytes, cut tails and lines, a token twice,
// tokens unknown or without a field, stray brackets, incremental mode.
std::vector<std::string> linePool(const MachineTemplate& t)
{
    std::vector<std::string> lines;
    for (int i = 1; i < MachineTemplate::TableSize; ++i)
        if (!t.Line(i).empty() && t.Line(i).front() != '[')
            lines.push_back(t.Line(i));
    // Two of these make 140 characters, more than either limit; a single one goes past them only
    // together with the fields around it.
    const std::string longText(70, 'C');
    // Some lines change their meaning on the way. In "%1.%1.0<ZSEQ><XPOS>" a <ZSEQ> of 0, when
    // replaced first, leaves "%1.0<XPOS>", a valid field that was not there before.
    const std::vector<std::string> odd = {
        "X%4.3<XPOS>%4.3<YPOS>",
        "%4.3<XPOS>Y%4.3<YPOS>",
        "%4.3<XPOS>%4.3<YPOS>%4.3<ZPOS>",
        "  X%4.3<XPOS> Y%4.3<YPOS>",
        " %8.3<XPOS> Y%4.3<YPOS>Z%9.1<ZPOS>",
        "X%4.3<XPOS> Y%4.3<YPOS>",
        "G91X%4.3<XPOS>Y%4.3<YPOS>",
        "G90X%-9.4<XPOS>Y%-1.0<YPOS>",
        "あ%4.3<XPOS>い%4.3<YPOS>",
        "é%4.3<XPOS>%4.3<YPOS>",
        "X%4.3<YPOS>\x80%4.3<XPOS>",
        "\x81\x82%4.3<XPOS>\x83 %4.3<YPOS>",
        "(" + longText + ")X%4.3<XPOS>Y%4.3<YPOS>Z%4.3<ZPOS>F%-4.0<FEED>",
        "X%4.3<XPOS>Y%4.3<YPOS>(" + longText + longText + ")",
        "X%9.9<XPOS>Y%9.9<YPOS>Z%9.9<ZPOS>F%9.9<FEED>G%9.9<GCODE>(" + longText + ")",
        "X%4.3<XPOS>X%4.3<XPOS>",
        "X%4.3<XPOS><XPOS>",
        "X%4.3<FOO>Y%4.3<YPOS>",
        "X<XPOS>Y%4.3<YPOS>",
        "%1.%1.0<ZSEQ><XPOS>",
        "X%4.3<XPOS> (A<B) Y%4.3<YPOS>",
        "X%4.3<XPOS>> Y%4.3<YPOS>",
        "X%4.3<<XPOS>",
        "%-%1.2<XPOS>Y%4.3<YPOS>",
        "G%-2.0<GCODE>Z%4.3<ZPOS>F%-4.0<FEED>",
        "G00Z%4.3<MPOS>",
        "Z%4.3<WPOS>Z%4.3<RREF>Z%4.3<ZPOS>",
        "M%-2.0<POMP>F%-4.0<FEED>",
        "N%-4.0<NSEQ>Q%4.3<QQQ>R%4.3<RUDS>I%4.3<IPOS>J%4.3<JPOS>D%3.2<DIA>",
        "(%2.0<ZSEQ>)(%2.0<MSEQ>)",
        "<INC>X%4.3<XPOS>",
        "<ABS>Y%4.3<YPOS>",
        "",
        "M06",
        "X",
    };
    lines.insert(lines.end(), odd.begin(), odd.end());
    return lines;
}

TEST(TemplatePlan, LinesExpandAsBeforeOverALongRun)
{
    MachineTemplate ours;
    std::mt19937_64 random(3838);
    const std::vector<std::string> lines = linePool(ours);
    std::uniform_int_distribution<std::size_t> pick(0, lines.size() - 1);
    std::uniform_int_distribution<int> choice(0, 99);
    // Also values whose words are long enough to push a later field's tail
    // over its limit without cutting the line at once.
    const double positions[] = {0.0,  12.5,      -12.5,      0.0004, 0.0015, 1125.0,
                                1e-9, -0.0,      250.125,    99999.9996, 1e30, -3.5e60};
    const int vars[] = {TemplateVar::XPos, TemplateVar::YPos, TemplateVar::ZPos, TemplateVar::WPos,
                        TemplateVar::MPos, TemplateVar::Feed, TemplateVar::GCode, TemplateVar::RRef,
                        TemplateVar::QQQ,  TemplateVar::Ruds, TemplateVar::IPos, TemplateVar::JPos,
                        TemplateVar::Dia,  TemplateVar::ZSeq, TemplateVar::MSeq, TemplateVar::NSeq};
    const int modes[] = {0, 1, 100, 1000};
    // Copied before the first line is expanded, so both sides start from the same variables and
    // memories.
    MachineTemplate old = ours;
    for (int step = 0; step < 200000; ++step) {
        // A new number mode every 5000 steps; the four modes come round every 20000 steps, ten
        // times in the whole run.
        if (step % 5000 == 0) {
            ours.SetNumberMode(modes[step / 5000 % 4]);
            old.SetNumberMode(modes[step / 5000 % 4]);
        }
        for (const int v : vars) {
            const int c = choice(random);
            // About 60 of 100 draws leave the variable as it is; without such repeats the rules
            // for unchanged words would hardly come into play. Of the rest, 35 take a listed
            // position, 3 a multiple of 1e150 and 2 NaN.
            if (c < 60)
                continue;
            const double value = c < 95 ? positions[choice(random) % std::size(positions)]
                                 : c < 98 ? choice(random) * 1e150
                                          : std::numeric_limits<double>::quiet_NaN();
            ours.SetValue(v, value);
            old.SetValue(v, value);
        }
        const std::string& line = lines[pick(random)];
        std::string a = line, b = line;
        // The reference knows only a machine whose position the program
        // knows; a reference return or the start is the runs' to test.
        ours.m_PositionKnown.fill(true);
        ours.ExpandTemplateLine(a);
        reference::expand(old, b);
        // Stops at the first difference, since each line builds on the memories of those before it
        // and later differences would only follow from this one.
        ASSERT_EQ(a, b) << "step " << step << ": " << line;
        expectSameMemories(ours, old, line);
    }
}

} // namespace
