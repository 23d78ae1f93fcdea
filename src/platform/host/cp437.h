#pragma once
// The PC character set as the screen shows it: every byte, including 1-31 and 127, is a glyph.
#include <string>

namespace qx::host {

char32_t cp437ToUnicode(unsigned char c);
// UTF-8 text of one CP437 byte.
const std::string& cp437Utf8(unsigned char c);
// Byte whose glyph is the code point, or '?' when the character set has none.
unsigned char unicodeToCp437(char32_t u);

} // namespace qx::host
