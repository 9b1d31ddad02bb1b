#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <locale.h>

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The position after the leading blanks and a sign; negative tells whether
// the sign was a minus.
std::size_t skipBlanksAndSign(std::string_view text, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    return i;
}

std::string_view field(std::string_view line, std::size_t pos, std::size_t n)
{
    if (pos >= line.size())
        return {};
    return line.substr(pos, n);
}

// The powers of ten a double holds exactly, the integers it holds exactly
// (up to 2^53), and the digits an unsigned 64-bit integer always holds.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t MaxExactMantissa = std::uint64_t{1} << 53;
constexpr std::size_t MaxExactDigits = 19;

// The C locale, for formatting whatever the process locale says.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Whether a number that no double holds lies below one: the power of ten
// of its first significant digit, with the exponent, is negative. (Its
// digits may move it as far as the exponent does: "0.000...01" holds no
// exponent and "1000...0e-10" a negative one.)
bool tooSmallForADouble(std::string_view number)
{
    std::size_t i = 0;
    long long wholeDigits = 0;
    long long fractionDigits = 0;
    long long firstWhole = -1;       // position among the whole digits
    long long firstFraction = -1;    // position among the fraction digits
    bool point = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            point = true;
            continue;
        }
        long long& count = point ? fractionDigits : wholeDigits;
        ++count;
        if (number[i] != '0' && firstWhole < 0 && firstFraction < 0)
            (point ? firstFraction : firstWhole) = count;
    }
    if (firstWhole < 0 && firstFraction < 0)
        return true;  // only zeros
    long long exponent = 0;
    bool negative = false;
    if (i < number.size()) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            negative = number[i++] == '-';
        // Saturated far beyond any double and any line's digit count.
        constexpr long long ExponentLimit = 1'000'000'000'000LL;
        for (; i < number.size() && isDigit(number[i]); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), ExponentLimit);
    }
    const long long power = firstWhole >= 0 ? wholeDigits - firstWhole : -firstFraction;
    return power + (negative ? -exponent : exponent) < 0;
}

} // namespace

namespace numbers_detail {

// A table: the digits of a number are two loads, where working them out
// takes a chain of multiplications.
constexpr std::array<std::uint32_t, 10000> FourDigits = [] {
    std::array<std::uint32_t, 10000> digits{};
    for (std::uint32_t k = 0; k < 10000; ++k)
        digits[k] = (k / 1000) | ((k / 100 % 10) << 8) | ((k / 10 % 10) << 16) | ((k % 10) << 24);
    return digits;
}();

} // namespace numbers_detail

std::size_t printFixed(double value, int decimals, char* out)
{
    std::uint64_t n = 0;
    if (!fixedDigits(value, decimals, n)) {
        const auto result = std::to_chars(out, out + FixedRoom, value, std::chars_format::fixed, decimals);
        return static_cast<std::size_t>(result.ptr - out);
    }
    char* p = out;
    // printf shows the sign of every negative value, also of one that
    // rounds to zero, and of -0.
    if (std::signbit(value))
        *p++ = '-';
    const std::uint64_t unit = numbers_detail::PowersOfTen[decimals];
    p = printDigits(n / unit, 1, p);
    if (decimals > 0) {
        *p++ = '.';
        p = printDigits(n % unit, decimals, p);
    }
    return static_cast<std::size_t>(p - out);
}

namespace {

void skipFieldBlanks(std::string_view s, std::size_t& i)
{
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
}

std::size_t digitsAt(std::string_view s, std::size_t& i)
{
    const std::size_t from = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i - from;
}

} // namespace

bool isIntegerText(std::string_view s)
{
    std::size_t i = 0;
    skipFieldBlanks(s, i);
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (digitsAt(s, i) == 0)
        return false;
    skipFieldBlanks(s, i);
    return i == s.size();
}

bool isNumberText(std::string_view s)
{
    std::size_t i = 0;
    skipFieldBlanks(s, i);
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t n = digitsAt(s, i);
    if (i < s.size() && s[i] == '.') {
        ++i;
        n += digitsAt(s, i);
    }
    if (n == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (digitsAt(s, i) == 0)
            return false;
    }
    skipFieldBlanks(s, i);
    return i == s.size();
}

double parseDouble(std::string_view text)
{
    bool negative = false;
    std::size_t i = skipBlanksAndSign(text, negative);
    const std::size_t start = i;
    std::size_t digits = 0;
    std::size_t fractionDigits = 0;
    // The digits as one integer, exact while there are at most 19.
    std::uint64_t mantissa = 0;
    while (i < text.size() && isDigit(text[i])) {
        mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
        ++i, ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
            ++i, ++digits, ++fractionDigits;
        }
    }
    if (digits == 0)
        return 0;
    bool exponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
            exponent = true;
        }
    }
    // A plain decimal whose digits and power of ten are both exact doubles
    // is their quotient: one correctly rounded division gives the double
    // nearest to the decimal, the same one the full conversion finds.
    if (!exponent && digits <= MaxExactDigits && mantissa <= MaxExactMantissa &&
        fractionDigits < std::size(ExactPowersOfTen)) {
        const double value = static_cast<double>(mantissa) / ExactPowersOfTen[fractionDigits];
        return negative ? -value : value;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, value,
                                           std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large, or so small that it reads as zero.
        value = tooSmallForADouble(text.substr(start, i - start)) ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

namespace {

// Whether text, after blanks and a sign, starts with the name of an
// infinity or a NaN, in any case.
bool namesNonFinite(std::string_view text)
{
    bool negative = false;
    const std::string_view rest = text.substr(skipBlanksAndSign(text, negative));
    if (rest.size() < 3)
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const char word[3] = {lower(rest[0]), lower(rest[1]), lower(rest[2])};
    const std::string_view start(word, 3);
    return start == "inf" || start == "nan";
}

} // namespace

bool parseFiniteDouble(std::string_view text, double& value)
{
    value = parseDouble(text);
    // The names read as 0; a number is seldom 0, so most values take
    // only the first test.
    if (value != 0.0)
        return std::isfinite(value);
    return !namesNonFinite(text);
}

int parseInt(std::string_view text)
{
    bool negative = false;
    std::size_t i = skipBlanksAndSign(text, negative);
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    while (i < text.size() && isDigit(text[i])) {
        value = value * 10 + (text[i++] - '0');
        if (value > limit) {
            value = limit;
            while (i < text.size() && isDigit(text[i]))
                ++i;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

double parseDouble(std::string_view line, std::size_t pos, std::size_t n)
{
    return parseDouble(field(line, pos, n));
}

int parseInt(std::string_view line, std::size_t pos, std::size_t n)
{
    return parseInt(field(line, pos, n));
}

std::string formatC(const char* format, ...)
{
    const locale_t previous = uselocale(cLocale());
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(n));
    } else if (n >= 0) {
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    uselocale(previous);
    return out;
}

} // namespace platform
