// The file manager's bar actions: drive, directory and file choice, view, edit, delete and
// the screen mode.
#include <string>

#include "console/bindings_taken.h"
#include "console/console.h"
#include "console/state_kept.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "dosfs/drives.h"
#include "dosfs/files.h"
#include "dosfs/strings.h"
#include "filemgr/filemgr.h"
#include "filemgr/filemgr_internal.h"
#include "filemgr/pickers.h"
#include "filemgr/viewer.h"
#include "shell/program_state.h"
#include "ui/dialogs.h"
#include "ui/file_naming.h"
#include "ui/input_field.h"
#include "ui/locked_mode.h"
#include "ui/pick_list.h"

namespace qx::filemgr {

namespace {

// Alt-Z and Alt-X stay away while a file is in use: no DOS shell and no exit meanwhile.
class FileInUse {
public:
    FileInUse() : taken_{kAltZ, kAltX} {}

private:
    BindingsTaken taken_;
};

bool cancelled(int chosen) { return chosen < 1 || M_DATA(kClosedByOutsideClick) == 1; }

// The file list shows files the user may only read, so they can be viewed; editing and
// deleting them is refused here, naming the file.
bool refusedReadOnly(const std::string& file) {
    if (!isReadOnly(file)) return false;
    M_DISPLAY(fileMessage("File ", file, " is read-only"));
    return true;
}

void runViewer(FileManagerState& fm) {
    const HelpNumberKept help{6};
    const RegistersKept noShadow{{kShadowPos, 0}};
    const FileInUse inUse;
    MAXVIEW(fm.viewer.top, fm.viewer.left, fm.viewer.bottom, fm.viewer.right, ALLTRIM(fm.file));
}

} // namespace

void chooseDrive(FileManagerState& fm) {
    const int n = static_cast<int>(fm.driveList.size());
    // More drives than rows: the list is shortened to fit and scrolls.
    const int bottom = std::min(4 + n, fm.lastRow - 1);
    const int chosen = MAXCHOICE(PickCorners{1, 1, bottom, 9}, fm.driveList);
    if (cancelled(chosen)) return;
    fm.drive = ALLTRIM(fm.driveList[static_cast<std::size_t>(chosen - 1)]);
    if (DOSVERS() >= 3.2) SETLOGICAL(fm.drive);
    SETDRIVE(fm.drive);
    fm.directory = CURDIR(fm.drive);
    fm.file.clear();
    computeFreeSpace(fm);
}

void chooseDirectory(FileManagerState& fm) {
    const std::string chosen =
        MAXPOPDIR(fm.directories.top, fm.directories.left, fm.directories.bottom, fm.directories.right, CURDIR());
    // No list ran when there was nothing to list, so the Esc and outside-click marks are
    // those of an earlier window.
    if (M_DATA(kResult) == kResultNoSubdirs) {
        M_DISPLAY("No directories found.");
        return;
    }
    if (LASTKEY() == kEsc || M_DATA(kClosedByOutsideClick) == 1 || chosen.empty()) return;
    if (!CHDIR(chosen)) {
        M_DISPLAY("Directory not changed");
        return;
    }
    fm.file.clear();
    fm.directory = CURDIR();
}

void chooseFile(FileManagerState& fm) {
    ProgramState& s = program();
    s.HELP_NUMBE = 5;
    M_DATA(kRestoreUnder, 0);
    M_CSROFF();
    const std::string screen = SAVESCREEN();
    const std::string chosen = MAXPOPFILE(fm.files.top, fm.files.left, fm.files.bottom, fm.files.right, "*.*",
                                          std::nullopt, kPlainOrReadOnly);
    if (M_DATA(kResult) == kResultNoMatch) {
        RESTSCREEN(screen);
        M_DATA(kRestoreUnder, 1);
        M_DISPLAY(fileMessage("No files found in directory ", fm.directory));
        return;
    }
    if (LASTKEY() == kEsc || M_DATA(kClosedByOutsideClick) == 1 || chosen.empty()) {
        RESTSCREEN(screen);
        M_CSRON();
        M_DATA(kRestoreUnder, 1);
        return;
    }
    if (chosen != fm.file) M_DATA(kViewerOffset, 0);
    fm.file = chosen;
    drawStatusLine(fm);

    int action = 0;
    {
        const ColoursKept swapped{s.VCOLEHAN, s.VCOLSTAN};
        action = MAXCHOICE(fm.fileMenu.top, fm.fileMenu.left, fm.fileMenu.bottom, fm.fileMenu.right,
                           {" View ", " Edit ", " Delete "});
    }
    RESTSCREEN(screen);
    drawStatusLine(fm);
    M_CSRON();
    M_DATA(kRestoreUnder, 1);
    if (cancelled(action)) return;
    if (action == 1) runViewer(fm);
    if (action == 2 && !refusedWhenLocked() && !refusedReadOnly(ALLTRIM(fm.file))) {
        const FileInUse inUse;
        ZR_EDITIT();
    }
    if (action == 3) deleteFile(fm);
}

void deleteFile(FileManagerState& fm) {
    if (refusedWhenLocked()) return;
    const FileInUse inUse;
    const std::string name = ALLTRIM(fm.file);
    if (refusedReadOnly(name)) return;
    if (!M_QUERY(fileMessage("Erase file ", name, "?"))) return;
    // Named before it goes: a deleted file has no Linux name to look up.
    const std::string deleted = fileMessage("File ", name, " Deleted");
    if (!FERASE(name)) {
        M_DISPLAY(fileMessage("File ", name, " not Deleted"));
        return;
    }
    M_DISPLAY(deleted);
    fm.file.clear();
}

void viewFile(FileManagerState& fm) {
    if (ALLTRIM(fm.file).empty()) {
        M_DISPLAY("No File selected for view function");
        return;
    }
    runViewer(fm);
}

void editFile(FileManagerState& fm) {
    if (refusedWhenLocked()) return;
    const FileInUse inUse;
    if (ALLTRIM(fm.file).empty()) {
        if (!M_QUERY("No File selected for edit function, create new file?")) return;
        const ProgramState& s = program();
        M_CSROFF();
        const int M = fm.lastRow / 2;
        const std::string area = SAVESCREEN(M - 1, 7, M + 2, 72);
        ZRBOX(M - 1, 7, M + 1, 71, s.NORM_DISP, 3, 8, 0, "", "");
        PRINT(M, 9, "Enter Data File Name:", s.NORM_DISP);
        CSRON();
        const std::string name = GETFIELD(M, 31, 39, "");
        CSROFF();
        RESTSCREEN(M - 1, 7, M + 2, 72, area);
        if (LASTKEY() == kEsc || ALLTRIM(name).empty()) return;
        // Refused now rather than by a failed save after the typing.
        if (!ISFILENAME(ALLTRIM(name))) {
            M_DISPLAY("Invalid file name " + ALLTRIM(name));
            return;
        }
        if (refusedReadOnly(ALLTRIM(name))) return;
        fm.file = ALLTRIM(name);
    } else if (refusedReadOnly(ALLTRIM(fm.file))) {
        return;
    }
    ZR_EDITIT();
}

void chooseMode(FileManagerState& fm) {
    ProgramState& s = program();
    s.HELP_NUMBE = 7;
    int chosen = 0;
    {
        const TitleKept title("Select Video Mode");
        chosen = MAXCHOICE(fm.modes.top, fm.modes.left, fm.modes.bottom, fm.modes.right, modeListTexts());
    }
    // A mode refused at entry is not the one on screen: it can be chosen once the window is
    // large enough.
    if (cancelled(chosen) || chosen == fm.mode) return;
    if (VIDSET(chosen)) {
        s.VMODEIN = chosen;
        s.WIN1COORD = true;
    }
}

} // namespace qx::filemgr
