// LOADMENU: the menu data file read from the home directory, its faults reported.
#include "dosfs/dosfs.h"
#include "shell/menu_loader.h"
#include "shell/shell.h"
#include "ui/dialogs.h"

namespace qx {

void LOADMENU() {
    ProgramState& s = program();
    std::vector<std::string> lines;
    if (!AFILEREAD(s.WHERAT + "Quillox.dat", lines)) {
        M_DISP2("Trouble reading Menu Table - " + s.WHERAT + "Quillox.dat", "Quillox Abended", s.NORM_DISP);
        markFailedEnd();
        CLOSIT();
    }
    for (const std::string& line : buildMenuTables(s, lines)) {
        M_DISP2("Menu Item without a command", line);
        s.OK = false;
        s.SET_ABEND = true;
        markFailedEnd();
    }
}

} // namespace qx
