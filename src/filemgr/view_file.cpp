// VIEW_FILE: the file manager's entry, its bar menu and its end.
#include <string>

#include "console/console.h"
#include "console/state_kept.h"
#include "dosfs/drives.h"
#include "filemgr/filemgr.h"
#include "filemgr/filemgr_internal.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"
#include "shell/program_state.h"
#include "ui/dialogs.h"

namespace qx {

namespace {

enum Bar { kDrive = 1, kDirectory, kFiles, kView, kEdit, kMode, kQuit };

// The screen the shell started in, put back when the file manager ends.
void restoreStartMode(FileManagerState& fm, const ProgramState& s) {
    if (MAXROW() == s.MODEIN && !fm.wide) return;
    if (s.MODEIN > 24) SETMODE(s.MODEIN + 1);
    else SETMODE(VIDTYPE() == 0 ? 7 : 3);
    if (fm.wide) {
        fm.wide = false;
        MOUSE(true);
        if (ISMOUSE()) {
            M_DISPLAY("The Mouse is Turned Back On", s.NORM_DISP);
            M_CSROFF();
        }
    }
    CSROFF();
    BLINKBIT(false);
}

bool quit(FileManagerState& fm) {
    if (!M_QUERY("Return to Quillox?")) return false;
    UNCLOCK12();
    M_CSROFF();
    CLS();
    SETDRIVE(fm.entryDrive);
    CHDIR(fm.entryDirectory);
    return true;
}

// The bar menu and what its items run, until the user confirms Quit.
void runManager(FileManagerState& fm, ProgramState& s) {
    const std::string letters = DRIVESTR();
    for (const char letter : letters) fm.driveList.push_back(std::string(" ") + letter + ": ");
    fm.entryDrive = fm.drive = CURDRIVE();
    fm.entryDirectory = fm.directory = CURDIR();
    M_TITLE("Alt O to view new file, Alt S to search");
    if (s.VMODEIN < 1 || s.VMODEIN > 4) s.VMODEIN = 1;
    // A mode that cannot be shown now leaves the screen in the mode in use, laid out anew.
    if (!VIDSET(s.VMODEIN)) STARTUP();
    fm.lastRow = MAXROW(), fm.lastCol = MAXCOL();
    M_CSRPUT(0, 0);
    filemgr::clearSaveLeftovers(fm);

    std::vector<int> rows(filemgr::kBar.size(), 0);
    const std::vector<int> cols(filemgr::kBarColumns.begin(), filemgr::kBarColumns.end());
    const std::vector<std::string> items(filemgr::kBar.begin(), filemgr::kBar.end());
    for (;;) {
        s.HELP_NUMBE = 4;
        filemgr::drawStatusLine(fm);
        // Only Esc on the bar itself quits: after a click the last key is still whatever an
        // earlier window was left with.
        fm.bar = M_PROMPT(false, fm.bar, rows, cols, items);
        if (fm.bar < 1) fm.bar = kQuit;
        switch (fm.bar) {
        case kDrive: filemgr::chooseDrive(fm); break;
        case kDirectory: filemgr::chooseDirectory(fm); break;
        case kFiles: filemgr::chooseFile(fm); break;
        case kView: filemgr::viewFile(fm); break;
        case kEdit: filemgr::editFile(fm); break;
        case kMode: filemgr::chooseMode(fm); break;
        case kQuit:
            if (quit(fm)) return;
            break;
        }
    }
}

} // namespace

void VIEW_FILE() {
    ProgramState& s = program();
    const FileManagerScope scope;
    FileManagerState& fm = fileManager();
    const HelpNumberKept help;
    {
        // The registers, title and frame of the screen below come back before its mode does.
        const InterfaceKept interface;
        runManager(fm, s);
    }
    restoreStartMode(fm, s);
}

FileManagerProcedures::FileManagerProcedures() : calls_(machine().expressions()) {
    calls_.define("VIEW_FILE", [] {
        VIEW_FILE();
        return 1;
    });
}

FileManagerProcedures::~FileManagerProcedures() { calls_.undefine("VIEW_FILE"); }

} // namespace qx
