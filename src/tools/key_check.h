#pragma once
// The key check screen: the CP437 table in a few attributes, and for every key or mouse event
// the key code the console services report, the BIOS scan code and the shift-state byte.
namespace qx {

class Machine;

namespace tools {

// Runs until Esc is pressed twice in a row, on the current console. Returns the exit status.
int runKeyCheck(Machine& m);

} // namespace tools
} // namespace qx
