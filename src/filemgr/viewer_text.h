#pragma once
// What the viewer shows of a line's bytes: Linux text in UTF-8 as the PC's characters.
#include <string>
#include <string_view>

namespace qx::viewer {

// Shown when a character of UTF-8 text has no glyph in the PC's character set.
inline constexpr char kNoGlyph = '\xFE';

// A line that is valid UTF-8 becomes one PC character per character: its glyph where the
// character set has one, else kNoGlyph. Any other line is shown byte for byte. A character cut
// by the read window (continuation bytes at the start, a sequence unfinished at the end)
// still counts as UTF-8 and shows as kNoGlyph.
std::string shownText(std::string_view bytes);

} // namespace qx::viewer
