#pragma once
// The hot functions: procedures the user reaches by a hot key from any wait of the shell,
// each putting back what it disturbed so that the interrupted wait goes on as before.
#include <string>

#include "platform/expr_calls.h"

namespace qx {

void HOTPROC();    // F10 and "  Hot Functions  ": the hot-function menu
void MEMORYLIST(); // Alt-F10: the free memory
void V_PROC();     // Alt-F: the file manager
void HELP();       // F1: help for the screen in use
// One colour pair on the colour set-up screen; true when either colour changed.
bool CHGCLRS(int OFSET, int& CLRSTD, int& CLRBKG, const std::string& TITLE_IN);

// Makes the hot functions callable by name (and so bindable through the hot-key table) for
// as long as it lives. main.cpp and the test rigs hold one around SHELLB.
class HotFunctions {
public:
    HotFunctions();

private:
    DefinedProcedures names_;
};

} // namespace qx
