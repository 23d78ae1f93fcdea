#pragma once
// A command text (command lines each ended by "]") and the editor text that shows it one
// command line per text line.
#include <optional>
#include <string>
#include <string_view>

namespace qx::menuedit {

// Every "]" becomes CR LF; every other byte, a password part included, stays.
std::string editorTextOf(std::string_view command);

// The command text of an edited text, given with the editor's soft breaks (8Dh 0Ah: `text`)
// and without them (`plain`). Every line break, typed or made by wrapping, ends a command
// line; LF is dropped; the text's own bytes, 8Dh included, stay. A last line without a break
// gets its "]", except a password part (from the last character B3h), which stays last with
// no "]" after it. Nothing when the text holds only blanks, tabs and line breaks.
std::optional<std::string> commandTextOf(std::string_view text, std::string_view plain);

} // namespace qx::menuedit
