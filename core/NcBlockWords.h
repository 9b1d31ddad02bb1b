#pragma once
// The words of one line of an NC program as a control reads them, shared
// by the NC import and the back-plot: comments are no words, letters are
// the same in either case, and G20 / G21 say in which unit the lengths
// of the block and the blocks after it are written.
#include <string>
#include <string_view>

namespace ncwords {

// Millimetres per inch.
constexpr double MmPerInch = 25.4;

// The line without its comments (from "(" to ")", or to the end of the
// line when it is not closed, and from ";" to the end of the line), with
// its letters in upper case and without blanks at either end. Empty for a
// line of comments or blanks only.
std::string BlockWords(std::string_view line);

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
