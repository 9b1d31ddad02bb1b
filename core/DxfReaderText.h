#pragma once
// Text codes of imported TEXT and MTEXT entities: the MTEXT formatting
// codes, and the special character codes that become the characters the
// program shows.
#include <string>

#include "figure_record/figure_record.h"

namespace dxftext {

// For both kinds the first occurrence of each special code is replaced,
// characters around it kept whole; for MTEXT (mtext true) the formatting
// codes are then removed (see RemoveFormattingCodes) and a direction in
// ex/ey gives the angle. Then the character codes of other programs are
// decoded (see below).
void ConvertTextCodes(ZUKEI& record, bool mtext);

// Decodes every "\U+XXXX" (a Unicode character, a surrogate pair as two
// codes) and "\M+1XXXX" (a double byte of code page 932) in text; a code
// that names no character stays as it is.
void DecodeCharacterCodes(std::string& text);

// Removes the formatting codes of an MTEXT text, each code as itself with
// the text around it kept whole: a paragraph, column or dimension-line
// break and a non-breaking space become a blank (a text figure is drawn
// on one line); alignment, colour, font, oblique, tracking, width and
// paragraph codes ("\A1;") and the underline, overline and strike-through
// switches go. The first width code's factor is set in widthFactor. Heights
// and stacks inside a "{...}" group stay for the renderer; a stack outside
// one is written as upper/lower. Escaped characters and the character
// codes stay as they are.
void RemoveFormattingCodes(std::string& text, double* widthFactor);

} // namespace dxftext
