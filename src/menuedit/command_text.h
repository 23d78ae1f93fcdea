#pragma once
// A command text (command lines each ended by "]") and the editor text that shows it one
// command line per text line.
#include <optional>
#include <string>
#include <string_view>

namespace qx::menuedit {

// Every "]" becomes CR LF; every other byte, a password part included, stays.
std::string editorTextOf(std::string_view command);

// The command text of an edited text without the editor's soft breaks: only the text's own
// line breaks end command lines, so a line the editor wrapped comes back whole. A CR ends a
// command line, LF is dropped, every other byte stays; a last line without a break gets its
// "]". The line holding the password part (from its mark) stays last with no "]" after
// it, whatever lines were added after it. Nothing when the text holds only blanks, tabs and
// line breaks.
std::optional<std::string> commandTextOf(std::string_view plain);

} // namespace qx::menuedit
