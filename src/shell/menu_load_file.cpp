// LOADMENU: the menu data file read from the home directory, its faults reported.
#include "console/console.h"
#include "console/key_codes.h"
#include "dosfs/dosfs.h"
#include "platform/user_text.h"
#include "shell/file_messages.h"
#include "shell/menu_loader.h"
#include "shell/shell.h"
#include "ui/dialogs.h"
#include "ui/file_naming.h"

namespace qx {

namespace {

// How much of a line too long to read is shown in its report, in characters.
constexpr std::size_t kLongLineShown = 70;

// What is wrong with a faulty line.
std::string faultOf(const FileLine& fault) {
    if (fault.tooLong) return "Menu line longer than 511 bytes";
    if (const auto id = repeatedTableId(fault)) return "Menu table " + *id + " defined twice";
    return "Menu Item without a command";
}

// Where a faulty line stands: "Quillox.dat line 12".
std::string lineOf(std::string_view file, const FileLine& fault) {
    return std::string(file) + " line " + std::to_string(fault.number);
}

// One box for a faulty line, naming it and showing it as the user wrote it; false when the
// user answered it with Esc, to hear no more.
bool reportFault(const FileLine& fault) {
    PUTKEY(0);
    const std::string shown = fault.tooLong ? usertext::shownPiece(fault.text).substr(0, kLongLineShown)
                                            : usertext::shown(fault.text);
    M_DISP2(lineOf("Quillox.dat", fault) + ": " + faultOf(fault), shown);
    return LASTKEY() != kEsc;
}

// The end's reason for a faulty menu file: its first faulty line, by its Linux path.
std::string faultyFileReason(const std::string& path, const std::vector<FileLine>& faulty) {
    std::string reason = lineOf(HOSTPATH(path), faulty.front()) + ": " + faultOf(faulty.front());
    if (const std::size_t more = faulty.size() - 1; more > 0)
        reason += " (and " + std::to_string(more) + " more faulty line" + (more > 1 ? "s)" : ")");
    return reason;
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
        M_DISP2(fileMessage("Trouble reading Menu Table - ", path), "Quillox Abended", s.NORM_DISP);
        markFailedEnd(fileReason(path, "Trouble reading Menu Table"));
        CLOSIT();
    }
    const std::vector<FileLine>& faulty = *built;
    if (faulty.empty()) return;
    s.OK = false;
    s.SET_ABEND = true;
    markFailedEnd(faultyFileReason(path, faulty));
    for (const FileLine& fault : faulty)
        if (!reportFault(fault)) break;
}

} // namespace qx
