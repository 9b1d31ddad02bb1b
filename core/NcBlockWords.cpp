/*
 * Reduces a line of an NC program to its bare words and answers what they set or need. BlockWords
 * has to run first, because the other functions look for capital letters only and would read
 * letters inside comments as words. Nothing is kept between calls, so a caller carries the unit or
 * plane on to later blocks itself.
 */
#include "core/NcBlockWords.h"

#include <array>
#include <cstddef>

#include "platform/numbers.h"

namespace ncwords {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The last G number of the block among the given ones, or 0.
template <std::size_t N>
int lastGCode(std::string_view words, const std::array<int, N>& codes)
{
    int found = 0;
    for (std::size_t at = words.find('G'); at != std::string_view::npos; at = words.find('G', at + 1)) {
        const int code = platform::parseInt(words.substr(at + 1));
        // A G number outside the list leaves found alone: with 20 and 21 asked for, "G20 G21 G90"
        // gives 21.
        for (int c : codes) {
            if (code == c)
                found = code;
        }
    }
    return found;
}

} // namespace

std::string BlockWords(std::string_view line)
{
    std::string words;
    words.reserve(line.size());
    bool inComment = false;
    for (char c : line) {
        if (inComment) {
            // Comments do not nest: the first ")" ends one, so "(a(b)c)" leaves "C)". A ";" inside
            // the brackets is skipped like the rest and does not end the line.
            inComment = c != ')';
            continue;
        }
        if (c == '(') {
            inComment = true;
            continue;
        }
        if (c == ';')
            break;
        words += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    std::size_t first = 0;
    while (first < words.size() && isBlank(words[first]))
        ++first;
    std::size_t end = words.size();
    // Stopping at first keeps the length below from going negative when the line is all blanks.
    while (end > first && isBlank(words[end - 1]))
        --end;
    return words.substr(first, end - first);
}

int UnitCode(std::string_view words)
{
    return lastGCode(words, std::array<int, 2>{20, 21});
}

int PlaneCode(std::string_view words)
{
    return lastGCode(words, std::array<int, 3>{17, 18, 19});
}

bool NeedsEvaluation(std::string_view words)
{
    if (words.find_first_of("#[]") != std::string_view::npos)
        return true;
    // An O-word stands first, behind a block delete and a block number.
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < words.size() && isBlank(words[i]))
            ++i;
    };
    skipBlanks();
    if (i < words.size() && words[i] == '/')
        ++i;
    skipBlanks();
    if (i < words.size() && words[i] == 'N') {
        ++i;
        while (i < words.size() && (isDigit(words[i]) || isBlank(words[i])))
            ++i;
    }
    // Only an O in this place counts; one behind other words, as in "X1 O5 CALL", is not taken as
    // program flow.
    if (i >= words.size() || words[i] != 'O')
        return false;
    ++i;
    if (i < words.size() && words[i] == '<')
        return true;  // a named subprogram
    while (i < words.size() && isDigit(words[i]))
        ++i;
    skipBlanks();
    std::size_t end = i;
    while (end < words.size() && isLetter(words[end]))
        ++end;
    // "N10 O100 SUB" leaves "SUB" here, while "O0001" leaves an empty keyword that matches
    // nothing. The whole run of letters is compared, so "DOOR" is not taken for "DO".
    const std::string_view keyword = words.substr(i, end - i);
    for (std::string_view k : {"SUB", "ENDSUB", "CALL", "RETURN", "DO", "WHILE", "ENDWHILE", "IF",
                               "ELSEIF", "ELSE", "ENDIF", "BREAK", "CONTINUE", "REPEAT", "ENDREPEAT"}) {
        if (keyword == k)
            return true;
    }
    return false;
}

} // namespace ncwords
