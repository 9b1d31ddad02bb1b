#pragma once
// Numbers in files, NC text, fields and settings, always in the C
// conventions (decimal point, no grouping) whatever the user's locale.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The decimal number at the start of text: leading blanks, sign, digits,
// point, digits, exponent. No "inf", "nan" or hexadecimal; text without a
// number reads 0. A value too large for a double reads as +-HUGE_VAL.
double parseDouble(std::string_view text);
// The integer at the start of text: leading blanks, sign, digits; values
// beyond the int range saturate. Text without a number reads 0.
int parseInt(std::string_view text);

// The same for the field of exactly n bytes at pos of a raw line (shorter
// where the line ends earlier; empty beyond it).
double parseDouble(std::string_view line, std::size_t pos, std::size_t n);
int parseInt(std::string_view line, std::size_t pos, std::size_t n);

// printf formatting into a string, with the C conventions.
std::string formatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Room for the longest text printFixed gives with up to 9 decimals.
constexpr std::size_t FixedRoom = 330;
// The text printf gives for "%.<decimals>f" of a finite value (decimals
// 0..9), in the C conventions, written to out; returns its length. The
// writers print many numbers: this is their way without printf.
std::size_t printFixed(double value, int decimals, char* out);
// Room for the longest text printInt gives with up to 19 digits.
constexpr std::size_t IntRoom = 21;
// The text printf gives for "%.<minDigits>lld" of value (minDigits
// 0..19), written to out; returns its length.
std::size_t printInt(long long value, int minDigits, char* out);

} // namespace platform
