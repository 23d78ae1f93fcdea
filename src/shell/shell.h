#pragma once
// The menu shell: start-up, the main loop, launching a chosen entry, the status line and the
// screen blanker. SHELLB is the program's entry; every end of the program unwinds to it.
#include <string>
#include <vector>

#include "shell/program_state.h"

namespace qx {

// Thrown by CLOSIT to end the program; SHELLB catches it, so everything on the way out is
// unwound and the terminal restored by the scopes around SHELLB.
struct ShellEnd {};

void SHELLB();
[[noreturn]] void THEJOB();
bool INIT();
bool WINSET(const std::vector<std::string>& ARRAYIN, int TOPR_IN, int TOPC_IN, int& BOTR_OUT, int& BOTC_OUT);
[[noreturn]] void CLOSIT();

bool FLUSH_BAT();
[[noreturn]] void ENDIT();

bool BOTLINE();
bool BLKSCREEN();

} // namespace qx
