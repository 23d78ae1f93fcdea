#pragma once
// The pieces of one run of the menu editor, shared by its source files (not for others).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_text.h"
#include "shell/program_state.h"

namespace qx::menuedit {

// The three action entries appended to every list the editor shows.
inline constexpr const char* kAddItem = "  Add a New Menu Item  ";
inline constexpr const char* kDeleteItem = "  Delete a Menu Item  ";
inline constexpr const char* kModifyText = "  Modify Menu Text  ";

// The options followed by the three action entries.
std::vector<std::string> withActions(const TextColumn& options);

// A list of the editor at the main window's corner; the moved place is never kept.
int editorChoice(const std::vector<std::string>& list);

// The text entry box over a 43-character field holding start, typed characters stored in the
// coding given. The typed text, trimmed, or nothing when the field was left with Esc, left as
// it was, or left blank.
std::optional<std::string> enterText(std::string_view start, usertext::Coding coding);

// The pick box: the prompt in the top-left corner and a list of options; the choice, or 0
// and below for none.
int pickBox(std::string_view prompt, const TextColumn& options);

// A refusal shown in a message box; true when there was one.
bool refused(const std::string& fault);

// The sub-menu list behind main-menu entry `entry` (from 1); true when it changed a table.
bool editSubMenu(ProgramState& s, int entry);

} // namespace qx::menuedit
