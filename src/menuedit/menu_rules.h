#pragma once
// What the menu editor may write: the links between the main menu and its tables, the ids of
// new sub-menus, the placeholder of an empty sub-menu, and the checks that keep every edited
// entry loadable again.
#include <string>
#include <string_view>
#include <vector>

#include "shell/program_state.h"

namespace qx::menuedit {

// The entry the loader adds to the main menu, and the one that opens the hot-function table.
inline constexpr std::string_view kHotEntry = "  Hot Functions  ";
inline constexpr std::string_view kHotLink = "@h]";

// "@h]" or "@H]" at the start of a command text.
bool isHotLink(std::string_view command);
bool isLink(std::string_view command);
// The id between "@" and the first "]" (the rest of the text when there is no "]").
std::string linkId(std::string_view command);
// The table a main-menu link names; null for a link to no table or to the main menu itself.
MenuTable* linkedTable(ProgramState& s, std::string_view command);
// How many main-menu entries link to the table.
int linksTo(ProgramState& s, const MenuTable* table);

// One of the four built-in hot functions, as the loader adds them.
bool isBuiltInHot(std::string_view option, std::string_view command);

// A sub-menu with nothing to show: no table, no entry, or only the placeholder.
bool isEmptySubMenu(const MenuTable* table);
void makePlaceholder(MenuTable& table);

// The next sub-menu id: one more than the largest number among the ids of the tables and of
// the main-menu links (only ids made of digits count), and at least 2.
std::string nextSubMenuId(const ProgramState& s);

// A typed text as the tables hold it: two blanks, the text trimmed, two blanks.
std::string storedOption(std::string_view typed);

// The refusal for a typed option text, or an empty text when it may be stored. Sub-menu
// texts may not begin with NULL (the placeholder's text).
std::string optionFault(std::string_view typed, bool subMenu);
// The refusal for an entry whose file line (its table's header in front) would not load
// again, or an empty text.
std::string lineFault(std::string_view tableId, std::string_view option, std::string_view command);

// The id of the table whose command array this is; empty when it is none of the state's.
std::string tableIdOf(ProgramState& s, const TextColumn& commands);

} // namespace qx::menuedit
