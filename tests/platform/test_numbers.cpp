// Number text in the C conventions, whatever the locale.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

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
