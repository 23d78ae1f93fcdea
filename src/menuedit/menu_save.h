#pragma once
// The menu data file written back from the menu tables, the old file kept as quillox.bak.
#include <string>
#include <vector>

namespace qx {

struct ProgramState;

namespace menuedit {

// The lines of the menu data file for the tables: the main menu without the loader's own
// "  Hot Functions  " entry, then each table the main menu links to, once, in the order of
// the links, without the built-in hot functions. A table with nothing to write gets no line.
std::vector<std::string> menuFileLines(ProgramState& s);

// Whether two states show the same menus: the main menu and each table it links to hold the
// same entries, taken as the file keeps them (texts without their outer blanks), in any order.
bool sameMenus(ProgramState& a, ProgramState& b);

// Replaces WHERAT + "Quillox.dat" with the tables, whole, once what it wrote has been read
// back to the same menus; the file it replaces becomes quillox.bak. A menu data file that is
// no longer the one this run loaded (another copy of the program saved it) is not replaced:
// the tables go to quillox.new instead. Tells the user how it went; true when the menu data
// file was replaced.
bool SAVEMENU();

} // namespace menuedit
} // namespace qx
