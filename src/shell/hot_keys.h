#pragma once
// The hot keys of the main loop, as data: one row per key. A row names its procedure; the
// procedure is looked up among the machine's expression calls (case ignored) when the keys
// are bound, so procedures built in the layers above the shell become hot keys by defining
// themselves there. A row whose procedure is not defined leaves its key unbound.
#include <array>
#include <string_view>

#include "console/key_codes.h"

namespace qx {

struct HotKeyRow {
    int code;
    std::string_view procedure;
};

inline constexpr std::array<HotKeyRow, 6> kMainHotKeys{{
    {kF10, "HOTPROC"},       // hot-function menu
    {kAltF, "V_PROC"},       // file manager
    {kAltF10, "MEMORYLIST"}, // free-memory display
    {kF1, "HELP"},           // help
    {kAltZ, "EXECDOS"},      // DOS shell
    {kAltX, "ENDIT"},        // immediate exit
}};

// Binds every row of kMainHotKeys whose procedure is defined (and clears the others).
void BINDHOTKEYS();
// Binds one key code to its row's procedure; false when it has no row or no procedure.
bool BINDHOTKEY(int code);
// Runs a shell procedure by name; false when none is defined under that name.
bool RUNPROC(std::string_view procedure);

} // namespace qx
