// Number text in the C conventions, whatever the locale.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "test_comma_locale.h"

using namespace platform;

TEST(Numbers, ParseDouble)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12.5", 12.5},     {"  -3.25mm", -3.25}, {"+7", 7},          {".5", 0.5},
        {"5.", 5},          {"1e3", 1000},        {"1.5E-2", 0.015},  {"2e", 2},
        {"2e+", 2},         {"\t\n 4", 4},        {"X10.0", 0},       {"", 0},
        {"-", 0},           {".", 0},             {"inf", 0},         {"nan", 0},
        {"0x1A", 0},        {"1,5", 1},           {"-0.0625", -0.0625}, {"1e-400", 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(parseDouble(k.text), k.value) << k.text;
    EXPECT_EQ(parseDouble("1e400"), HUGE_VAL);
    EXPECT_EQ(parseDouble("-1e400"), -HUGE_VAL);
}

TEST(Numbers, OutOfRangeNumbersAreHugeOrTinyByTheirSize)
{
    // The digits place the value as much as the exponent does.
    const std::string zeros330(330, '0'), zeros320(320, '0');
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"0." + zeros330 + "1", 0.0},
        {"-0." + zeros330 + "1", -0.0},
        {"1" + zeros320 + "e-10", HUGE_VAL},
        {"-1" + zeros320 + ".5e-5", -HUGE_VAL},
        {"0.0001e-330", 0.0},
        {"0.0001e400", HUGE_VAL},
        {"0." + zeros320 + "1e700", HUGE_VAL},
        {"1e-99999999999999999999", 0.0},
        {"1e99999999999999999999", HUGE_VAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDouble(c.text), c.value) << c.text.substr(0, 12) << "... (" << c.text.size() << " bytes)";
}

// What a reader must name: the names the C library gives an infinity or
// a NaN, and a number beyond a double; beside them the numbers and the
// texts without a number that read as parseDouble reads them.
TEST(Numbers, ParseFiniteDoubleRefusesInfinitiesNaNsAndNumbersBeyondADouble)
{
    const struct {
        const char* text;
        bool finite;
        double value;
    } cases[] = {
        {"12.5", true, 12.5},      {" -0.0", true, -0.0},    {"1e308", true, 1e308},
        {"1e-400", true, 0.0},     {"", true, 0.0},          {"X5", true, 0.0},
        {"in", true, 0.0},         {"na", true, 0.0},        {"- inf", true, 0.0},
        {"inf", false, 0.0},       {"-inf", false, 0.0},     {"+INF", false, 0.0},
        {"Infinity", false, 0.0},  {"  -infinity", false, 0.0}, {"nan", false, 0.0},
        {"-NaN", false, 0.0},      {"nan(0x8)", false, 0.0}, {"1e309", false, HUGE_VAL},
        {"-1e999", false, -HUGE_VAL},
    };
    for (const auto& c : cases) {
        double value = -7.0;
        EXPECT_EQ(parseFiniteDouble(c.text, value), c.finite) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
}

TEST(Numbers, PlainDecimalsReadAsTheFullConversionReadsThem)
{
    // Short decimals take a quicker way than the full conversion; both
    // must give the same double, bit for bit, sign of zero included.
    const auto full = [](const std::string& digits) {
        double value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
        return value;
    };
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    std::vector<std::string> texts = {
        "0", "0.000000", "0.1", "0.3", "2.675", "1.005", "123456.789012", "0.30000000000000004",
        "1.7976931348623157", "999999999999999.9", "4503599627370496.5", "9007199254740992",
        "9007199254740993", "9007199254740992.0", "18014398509481985", "1234567890123456789",
        "12345678901234567890", "99999999999999999999", "0.0000000000000000000001",
        "0.00000000000000000000001", "1.0000000000000000000001", "000000000000000000001.5",
        ".5", "5.", "1.5000000000000000000000", "0.000001", "25.000000", "8.589973", "1e5",
    };
    std::mt19937_64 random(20241219);
    for (int n = 0; n < 200000; ++n) {
        const int integerDigits = static_cast<int>(random() % 17);
        const int fractionDigits = static_cast<int>(random() % 24);
        std::string text;
        for (int d = 0; d < integerDigits; ++d)
            text += static_cast<char>('0' + random() % 10);
        if (fractionDigits > 0 || text.empty()) {
            text += '.';
            for (int d = 0; d < std::max(fractionDigits, 1); ++d)
                text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        ASSERT_EQ(bits(parseDouble(text)), bits(full(text))) << text;
        ASSERT_EQ(bits(parseDouble("-" + text)), bits(-full(text))) << text;
    }
}

TEST(Numbers, ParseIntSaturates)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"42", 42},          {"  -17x", -17},     {"+3", 3},           {"1.9", 1},
        {"1e3", 1},          {"abc", 0},          {"", 0},             {"0x10", 0},
        {"2147483647", 2147483647},   {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"-99999999999999999999", -2147483647 - 1},
    };
    for (const Case& k : cases)
        EXPECT_EQ(parseInt(k.text), k.value) << k.text;
}

TEST(Numbers, FieldsOfARawLine)
{
    const std::string line = "T01  10.50  120";
    EXPECT_EQ(parseInt(line, 1, 2), 1);
    EXPECT_EQ(parseDouble(line, 3, 7), 10.5);
    EXPECT_EQ(parseDouble(line, 3, 5), 10.0);  // the field ends at "10."
    EXPECT_EQ(parseInt(line, 12, 10), 120);    // the line ends first
    EXPECT_EQ(parseInt(line, 40, 3), 0);       // beyond the line
}

TEST(Numbers, FormatC)
{
    EXPECT_EQ(formatC("X%.3f Y%.3f", 10.0, -2.5), "X10.000 Y-2.500");
    EXPECT_EQ(formatC("%.3f", 0.0625), "0.062");  // ties to even
    EXPECT_EQ(formatC("%5d|%-4s|", 42, "ab"), "   42|ab  |");
    const std::string longText(1000, 'x');
    EXPECT_EQ(formatC("%s%d", longText.c_str(), 7), longText + "7");
}

TEST(Numbers, DecimalCommaLocaleChangesNothing)
{
    CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    char plain[32];
    std::snprintf(plain, sizeof plain, "%.1f", 1.5);
    ASSERT_STREQ(plain, "1,5");  // the locale is really in force
    EXPECT_EQ(formatC("%.3f", 1.5), "1.500");
    EXPECT_EQ(formatC("%g", 0.25), "0.25");
    EXPECT_EQ(parseDouble("1.5"), 1.5);
    EXPECT_EQ(parseDouble("1,5"), 1.0);
}

namespace {

std::string printfFixed(double value, int decimals)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string fixed(double value, int decimals)
{
    char text[FixedRoom];
    return std::string(text, printFixed(value, decimals, text));
}

} // namespace

TEST(Numbers, PrintFixedWritesWhatPrintfWrites)
{
    // Exact ties of the last digit (k / 2^n), both signs of zero, values
    // that round to zero, carries into a new digit, the edge of the quick
    // way (1e12) and beyond it, subnormals and the largest double.
    std::vector<double> values = {
        0.0,       -0.0,      1.0 / 128,  -1.0 / 128, 3.0 / 128, 0.5,      1.5,      2.5,
        0.0000005, -0.0000005, 0.00000049, 9.9999995, -9.9999995, 0.000001, 999999.9999995,
        0.29,      1.005,     2.675,      -0.0004,    1e12,     -1e12,    999999999999.99,
        1e15 + 0.5, 4503599627370497.0,   1e300,      -1e308,   5e-324,   -2.2250738585072014e-308,
        1.7976931348623157e308, 123456.7890125, 0.1 + 0.2,
    };
    std::mt19937_64 random(20261219);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int n = 0; n < 1000000; ++n) {
        // Magnitudes from 1e-8 to 1e13, and arbitrary bit patterns.
        const double scale = std::pow(10.0, static_cast<double>(random() % 22) - 8.0);
        values.push_back(n % 10 == 0 ? std::bit_cast<double>(random()) : unit(random) * scale);
    }
    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        for (int decimals : {0, 3, 5, 6, 9})
            ASSERT_EQ(fixed(v, decimals), printfFixed(v, decimals)) << std::hexfloat << v;
    }
}

// The doubles nearest to a decimal half of the last printed digit, and
// their neighbours: the product with the power of ten rounds onto the half
// or just beside it, where only the exact product tells the way.
TEST(Numbers, PrintFixedRoundsNearDecimalHalvesAsPrintf)
{
    std::mt19937_64 random(5);
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        for (int n = 0; n < 100000; ++n) {
            const double k = static_cast<double>(random() % 100000000000ULL >> (random() % 36));
            const double half = (k + 0.5) / scale;
            for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300), -half})
                ASSERT_EQ(fixed(v, decimals), printfFixed(v, decimals)) << std::hexfloat << v << " " << decimals;
        }
    }
}

TEST(Numbers, PrintIntWritesWhatPrintfWrites)
{
    std::vector<long long> values = {0, 1, -1, 9, 10, 99, 100, -100, 999, 1000, 2147483647,
                                     -2147483647 - 1, 9223372036854775807LL, -9223372036854775807LL - 1};
    std::mt19937_64 random(7);
    for (int n = 0; n < 100000; ++n)
        values.push_back(static_cast<long long>(random()) >> (random() % 64));
    for (long long v : values) {
        for (int digits : {0, 1, 2, 3, 19}) {
            char want[64], got[IntRoom];
            std::snprintf(want, sizeof want, "%.*lld", digits, v);
            ASSERT_EQ(std::string(got, printInt(v, digits, got)), want) << v << " " << digits;
        }
    }
}
