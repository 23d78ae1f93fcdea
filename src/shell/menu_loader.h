#pragma once
// The menu data file Quillox.dat read into the menu tables of the program state.
#include <string>
#include <vector>

namespace qx {

struct ProgramState;

// Builds every menu table of the state from the file's lines (a counting pass sizes the
// tables, a filling pass stores the entries), adds the built-in entries and sorts. Returns
// the lines that must be reported as entries without a command, in file order.
std::vector<std::string> buildMenuTables(ProgramState& s, const std::vector<std::string>& lines);

// Loads WHERAT + "Quillox.dat" into the current program state. A file that cannot be read
// ends the program at once; faulty lines are reported one box each and make OK false and
// SET_ABEND true.
void LOADMENU();

} // namespace qx
