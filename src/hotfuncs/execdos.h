#pragma once
// The DOS shell: the command processor run through the swap engine with the shell's memory
// saved away, and what the user sees of the engine's result.
#include <string>

namespace qx {

// Alt-Z: an interactive command processor, everything it disturbs saved and put back.
void EXECDOS();
// The hot-function menu's DOS run of one command (empty: interactive), without its own
// saving of the screen; the Alt-Z and Alt-X bindings are put back as they were found.
void DOSRUN(const std::string& command);

// What a result of ZUVUZACL means to the shell.
enum class DosRunOutcome { Ran, NotLoaded, Critical };
DosRunOutcome dosRunOutcome(int result);

} // namespace qx
