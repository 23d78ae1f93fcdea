// LOADMENU: the menu data file read from the home directory, its faults reported.
#include "console/console.h"
#include "console/key_codes.h"
#include "dosfs/dosfs.h"
#include "shell/menu_loader.h"
#include "shell/shell.h"
#include "ui/dialogs.h"

namespace qx {

namespace {

// How much of a line too long to read is shown in its report.
constexpr std::size_t kLongLineShown = 70;

// One box for a faulty line; false when the user answered it with Esc, to hear no more.
bool reportFault(const FileLine& fault) {
    PUTKEY(0);
    if (fault.tooLong)
        M_DISP2("Menu line longer than 511 characters", fault.text.substr(0, kLongLineShown));
    else if (const auto id = repeatedTableId(fault))
        M_DISP2("Menu table " + *id + " defined twice", fault.text);
    else
        M_DISP2("Menu Item without a command", fault.text);
    return LASTKEY() != kEsc;
}

} // namespace

void LOADMENU() {
    ProgramState& s = program();
    const std::string path = s.WHERAT + "Quillox.dat";
    // Taken before the reading: a file replaced in between then counts as changed at a save.
    s.menuIdentity = FIDENTITY(path);
    // The file is read as the tables are built, once to size them and once to fill them, both
    // times through one open file: it is never held whole beside them.
    const int handle = FOPEN(path, 0);
    const MenuLines fromFile = [handle](const std::function<void(const FileLine&)>& each) {
        return AFILEREAD(handle, each, true);
    };
    const std::optional<std::vector<FileLine>> built =
        handle < 1 ? std::nullopt : buildMenuTables(s, fromFile);
    if (handle >= 1) FCLOSE(handle);
    if (!built) {
        M_DISP2("Trouble reading Menu Table - " + path, "Quillox Abended", s.NORM_DISP);
        markFailedEnd();
        CLOSIT();
    }
    const std::vector<FileLine>& faulty = *built;
    if (faulty.empty()) return;
    s.OK = false;
    s.SET_ABEND = true;
    markFailedEnd();
    for (const FileLine& fault : faulty)
        if (!reportFault(fault)) break;
}

} // namespace qx
