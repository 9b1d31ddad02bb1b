#pragma once
// Text codes of imported TEXT and MTEXT entities: the MTEXT width factor
// and paragraph alignment code, and the special character codes that
// become the characters the program shows.
#include <string>

#include "figure_record/figure_record.h"

namespace dxftext {

// For MTEXT (mtext true): "\W" gives the width factor in ez, the text up
// to and including the first "\A" code is removed, and a direction in
// ex/ey gives the angle. For both kinds the first occurrence of each
// special code is replaced, characters around it kept whole.
// Then the character codes of other programs are decoded (see below).
void ConvertTextCodes(ZUKEI& record, bool mtext);

// Decodes every "\U+XXXX" (a Unicode character, a surrogate pair as two
// codes) and "\M+1XXXX" (a double byte of code page 932) in text; a code
// that names no character stays as it is.
void DecodeCharacterCodes(std::string& text);

} // namespace dxftext
