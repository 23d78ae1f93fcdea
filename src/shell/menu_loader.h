#pragma once
// The menu data file Quillox.dat read into the menu tables of the program state.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dosfs/textfile.h"

namespace qx {

struct ProgramState;

// The built-in hot functions the loader adds to the hot-function table (never in the file).
struct BuiltInHot {
    std::string_view option, command;
};
inline constexpr std::array<BuiltInHot, 4> kBuiltInHots{{{"  DOS Shell  ", "^D"},
                                                         {"  Edit Menu Selections  ", "^M"},
                                                         {"  Change System Colors  ", "^C"},
                                                         {"  Files  ", "^F"}}};

// The lines of a menu data file, handed out in order as often as they are wanted: each call
// gives every line to `each`, and says whether the lines could be had.
using MenuLines = std::function<bool(const std::function<void(const FileLine&)>& each)>;
// Builds every menu table of the state from the file's lines (a counting pass sizes the
// tables, a filling pass stores the entries), adds the built-in entries and sorts. Returns
// the faulty lines, in file order: those too long to read whole, entries without a command,
// and lines that start a table a second time; nothing when the lines could not be had.
std::optional<std::vector<FileLine>> buildMenuTables(ProgramState& s, const MenuLines& lines);
std::vector<FileLine> buildMenuTables(ProgramState& s, const std::vector<FileLine>& lines);
// The id of a faulty line that starts a table already defined ("#1]" a second time); nothing
// for the other faults.
std::optional<std::string> repeatedTableId(const FileLine& fault);
// The same for lines that were all read whole; returns the texts of the faulty ones.
std::vector<std::string> buildMenuTables(ProgramState& s, const std::vector<std::string>& lines);

// Loads WHERAT + "Quillox.dat" into the current program state. A file that cannot be read
// ends the program at once; faulty lines are reported one box each (until the user answers
// one with Esc) and make OK false and SET_ABEND true.
void LOADMENU();

} // namespace qx
