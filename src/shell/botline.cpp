// BOTLINE: the status line near the bottom of the main screen, and the clock.
#include <string>

#include "console/console.h"
#include "shell/shell.h"

namespace qx {

bool BOTLINE() {
    const ProgramState& s = program();
    const int row = s.MODEIN - 1;
    PRINT(row, 1, std::string(78, ' '), s.CLOCK_DISP);
    PRINT(row, 3, s.WDATE2, s.CLOCK_DISP);
    PRINT(row, 36, "\xBA", s.CLOCK_DISP);
    CLOCK12(1, 70, s.CLOCK_DISP);
    PRINT(row, 38, "Quillox.  Made by the Quillox developers", s.CLOCK_DISP);
    return true;
}

} // namespace qx
