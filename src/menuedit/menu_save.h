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

// Writes WHERAT + "quillox.dat" from the tables after renaming the old file to quillox.bak,
// and tells the user how it went. Whatever fails, the user's menu is left as the menu data
// file or, when even putting it back fails, as quillox.bak (and the message says so).
// True when the new file was written.
bool SAVEMENU();

} // namespace menuedit
} // namespace qx
