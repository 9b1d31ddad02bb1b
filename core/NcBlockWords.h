#pragma once
// The words of one line of an NC program as a control reads them, shared
// by the NC import and the back-plot: comments are no words, letters are
// the same in either case, and G20 / G21 say in which unit the lengths
// of the block and the blocks after it are written.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/numbers.h"

namespace ncwords {

// Millimetres per inch.
constexpr double MmPerInch = 25.4;

// The line without its comments (from "(" to ")", or to the end of the
// line when it is not closed, and from ";" to the end of the line), with
// its letters in upper case and without blanks at either end. Empty for a
// line of comments or blanks only.
std::string BlockWords(std::string_view line);

// Calls take(number) for every word of the letter in the block, in their
// order, each number read whole as ForEachGWord reads G words.
template <class Take>
void ForEachWord(std::string_view words, char letter, Take take)
{
    for (std::size_t at = words.find(letter); at != std::string_view::npos; at = words.find(letter, at + 1)) {
        std::size_t digit = at + 1;
        while (digit < words.size() && (words[digit] == ' ' || words[digit] == '\t'))
            ++digit;
        if (digit < words.size() && (words[digit] == '-' || words[digit] == '+'))
            ++digit;
        if (digit < words.size() && words[digit] == '.')
            ++digit;
        if (digit < words.size() && words[digit] >= '0' && words[digit] <= '9')
            take(platform::parseDouble(words.substr(at + 1)));
    }
}

// Calls take(code) for every G word of the block, in their order, with
// its number read whole: "G0", "G00" and "G 0" are G0, while "G04" is G4
// and "G28" is G28, not a G0 or a G2 with something behind it. A fraction
// stays with its number (G92.1 is no G92). A "G" without digits behind
// it (blanks aside) is no word.
template <class Take>
void ForEachGWord(std::string_view words, Take take)
{
    ForEachWord(words, 'G', take);
}

// Whether the axis words of a block with this G number are settings, not
// a point to move to: the dwell (G4 X1.5 waits 1.5 seconds), the data
// setting of offsets and tools (G10) and the coordinate systems set from
// here (G52, G92).
inline bool AxisWordsAreData(double g)
{
    return g == 4.0 || g == 10.0 || g == 52.0 || g == 92.0;
}

// Whether the G number is a drilling or boring cycle: its Z is the hole's
// bottom and its R the level the hole starts at, and the tool ends each
// hole at the R level (G99) or at the level the series started at (G98).
inline bool IsDrillCycle(double g)
{
    for (double c : {73.0, 76.0, 81.0, 82.0, 83.0, 84.0, 85.0, 86.0, 89.0})
        if (g == c)
            return true;
    return false;
}

// The unit a block sets: 20 (G20, inches), 21 (G21, millimetres) or 0
// when it sets none; the last of them counts.
int UnitCode(std::string_view words);

// The plane a block selects: 17, 18 or 19 (G17, G18, G19), or 0 when it
// selects none; the last of them counts.
int PlaneCode(std::string_view words);

// Whether the block needs what a control evaluates before it can be read:
// parameters ("#"), expressions ("[", "]") or a program-flow O-word
// (sub, call, if, while, repeat and their ends). A program number
// ("O0001") alone is no such word.
bool NeedsEvaluation(std::string_view words);

} // namespace ncwords
