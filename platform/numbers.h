#pragma once
// Numbers in files, NC text, fields and settings, always in the C
// conventions (decimal point, no grouping) whatever the user's locale.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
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
// The number at the start of text as parseDouble reads it, into value,
// and whether it is a number a drawing can take: false for a number too
// large for a double and for an infinity or a NaN written out as the C
// library writes and reads them ("inf", "-Infinity", "nan", "NAN(1)", in
// any case), which parseDouble reads as +-HUGE_VAL and 0. Text without a
// number reads 0 and is taken, as by parseDouble. Readers of files name
// by its line what this refuses.
bool parseFiniteDouble(std::string_view text, double& value);

// Whether the whole text is one decimal number (blanks and tabs around,
// sign, digits with a point, exponent), as a number field takes it:
// "5" and "5." are, "1O" and "5,0" are not.
bool isNumberText(std::string_view text);
// Whether the whole text is one integer: blanks and tabs around, sign,
// digits.
bool isIntegerText(std::string_view text);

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
inline std::size_t printInt(long long value, int minDigits, char* out);

// The quick ways of printFixed and printInt, inline for the writers that
// print many numbers and cut or scale them on the way.
namespace numbers_detail {
// The scales of the decimals printed without to_chars.
inline constexpr std::uint64_t PowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
inline constexpr double PowersOfTenAsDoubles[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
inline constexpr int MaxExactDecimals = 6;
// The digits of the numbers 00..99, two by two: the digits of a number
// are taken two at a time, which halves the divisions.
inline constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^0 .. 10^19, every power of ten an unsigned 64-bit integer holds.
inline constexpr std::uint64_t AllPowersOfTen[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
    1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
    100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
    1000000000000000000ULL, 10000000000000000000ULL};

// The number of decimal digits of value (1 for 0), without a branch:
// 1233 / 4096 is just below log10(2), so a value of this bit length has t
// digits, or t + 1 from 10^t on.
inline int digitCount(std::uint64_t value)
{
    const int bits = 64 - std::countl_zero(value | 1);
    const int t = (bits * 1233) >> 12;
    return t + ((value | 1) >= AllPowersOfTen[t] ? 1 : 0);
}
} // namespace numbers_detail

// The decimal digits of value, at least minDigits of them (zeros in
// front), written to out; returns the end.
inline char* printDigits(std::uint64_t value, int minDigits, char* out)
{
    const int n = std::max(numbers_detail::digitCount(value), minDigits);
    char* p = out + n;
    // Once the digits of value are used up, the pairs are "00": the zeros
    // in front come by themselves.
    int left = n;
    for (; left >= 2; left -= 2) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        p -= 2;
        p[0] = numbers_detail::DigitPairs[pair];
        p[1] = numbers_detail::DigitPairs[pair + 1];
    }
    if (left == 1)
        *--p = static_cast<char>('0' + value);
    return out + n;
}

// The four decimal digits of each number below 10^4, zeros in front, as
// the values 0..9 of the bytes of one integer, the first digit in its
// lowest byte.
namespace numbers_detail {
extern const std::array<std::uint32_t, 10000> FourDigits;
}
// The eight decimal digits of value < 10^8 the same way: stored
// little-endian they read in order. Add AsciiZeros for the characters.
inline constexpr std::uint64_t AsciiZeros = 0x3030303030303030ULL;
inline std::uint64_t digitBytes(std::uint32_t value)
{
    return numbers_detail::FourDigits[value / 10000] |
           (static_cast<std::uint64_t>(numbers_detail::FourDigits[value % 10000]) << 32);
}

// The digits printFixed prints for value with decimals 0..6 where
// |value| < 1e12, read as one integer without the point: |value| times
// 10^decimals rounded to the nearest integer, ties to the even one, as
// printf rounds the exact binary value. False beyond that range.
inline bool fixedDigits(double value, int decimals, std::uint64_t& digits)
{
    if (decimals < 0 || decimals > numbers_detail::MaxExactDecimals || !(std::fabs(value) < 1e12))
        return false;
    // The product rounded to a double, x, rounds to the same integer as the
    // exact product unless x lies on a half: below 2^52 a half is a double
    // itself, so the exact product, within half a unit of x's last bit,
    // cannot cross one that x does not lie on. Adding and taking away 2^52
    // rounds x to an integer, ties to the even one.
    constexpr double Integers = 4503599627370496.0;  // 2^52
    const double x = std::fabs(value) * numbers_detail::PowersOfTenAsDoubles[decimals];
    if (x < Integers) {
        const double whole = (x + Integers) - Integers;
        const double rest = x - whole;
        if (rest != 0.5 && rest != -0.5) {
            digits = static_cast<std::uint64_t>(whole);
            return true;
        }
    }
    // On a half, the exact product decides: the mantissa times 10^decimals.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(std::uint64_t{1} << 63);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // value = mantissa * 2^-shift; below 2^52 the shift is positive.
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = biased == 0 ? 1074 : 1075 - biased;
    // The product holds fewer than 84 bits: shifted further it is below
    // one half.
    if (shift > 100) {
        digits = 0;
        return true;
    }
    using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(mantissa) * numbers_detail::PowersOfTen[decimals];
    const Wide whole = product >> shift;
    const Wide rest = product - (whole << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    digits = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && (digits & 1) != 0))
        ++digits;
    return true;
}

inline std::size_t printInt(long long value, int minDigits, char* out)
{
    char* p = out;
    if (value < 0)
        *p++ = '-';
    // The magnitude of the smallest value too, in unsigned arithmetic.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // A precision of 0 prints no digit for 0.
    if (magnitude != 0 || minDigits != 0)
        p = printDigits(magnitude, minDigits, p);
    return static_cast<std::size_t>(p - out);
}

} // namespace platform
