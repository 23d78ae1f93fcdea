// SHELLB, THEJOB and INIT: the program's start, up to the main loop.
#include <optional>
#include <string>

#include "console/console.h"
#include "console/registers.h"
#include "dosfs/dosfs.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"
#include "shell/hot_keys.h"
#include "shell/main_loop.h"
#include "shell/menu_loader.h"
#include "shell/param_file.h"
#include "shell/shell.h"
#include "ui/dialogs.h"
#include "ui/file_naming.h"

namespace qx {

namespace {

// Makes the shell's own procedures callable by name (the idle timeout's "blkscreen()", the
// Alt-X row of the hot-key table) for as long as the program runs.
class ShellProcedures {
public:
    ShellProcedures()
        : names_(machine().expressions(), {{"BLKSCREEN", [] { return BLKSCREEN() ? 1 : 0; }},
                                           {"ENDIT", []() -> int { ENDIT(); }}}) {}

private:
    DefinedProcedures names_;
};

// The start-up banner, left on the screen (with the help note) until the main screen is
// painted; it stands low, so that the boxes of the loading messages leave it in sight.
void paintBanner(const ProgramState& s) {
    CLS(s.NORM_DISP);
    const int top = s.MODEIN - 6;
    const int left = (s.MXCOL + 1 - 50) / 2;
    ZRBOX(top, left, top + 4, left + 49, s.NORM_DISP, 3, 8, 2, "", "");
    PRINT(top + 1, left + 21, "Quillox", s.NORM_DISP);
    PRINT(top + 3, left + 2, "A menu shell.  Made by the Quillox developers.", s.NORM_DISP); // a blank each side
}

// The window places, colours and file-manager mode: from the parameter file when it holds a
// well-formed line, with each window moved up and left where this screen is too small for it
// (the file is not rewritten for that: a larger screen next time finds the user's places);
// otherwise
// the defaults of the scheme the user asks for, and the file is written anew when the program
// ends.
void readParameters(ProgramState& s) {
    const std::string path = s.WHERAT + "Quillox.prm";
    const int handle = ISFILE(path) ? FOPEN(path, 0) : -1;
    std::optional<Params> read;
    if (handle >= 0) {
        read = parseParamLine(FREADLINE(handle));
        FCLOSE(handle);
    }
    if (read) {
        fitCorners(*read, s.MODEIN, s.MXCOL);
        applyParams(s, *read);
        return;
    }
    s.WIN1COORD = true;
    CLS();
    const bool colour = M_QUERY("Do you have a color Monitor?", 15);
    applyParams(s, colour ? kColourDefaults : kMonochromeDefaults);
}

} // namespace

int SHELLB() {
    forgetLaunchedBatch();
    clearEndReason();
    try {
        THEJOB();
    } catch (const ShellEnd& end) {
        return end.code;
    }
}

bool INIT() {
    ProgramState& s = program();
    const std::string path = PROGRAM();
    s.WHERAT = LEFT(path, ATLAST("\\", path));
    M_WAIT(0);
    KEYBOARD("");
    readParameters(s);
    STANDARD(s.WIN1STAN);
    ENHANCED(s.WIN1EHAN);
    M_DATA(kShadowPos, 3);
    paintBanner(s);
    M_DATA(kRestoreUnder, 0);
    M_FRAME("\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA");
    M_DATA(kShadowAttr, 8);
    M_DATA(kLetterChooses, 0);
    M_DATA(kLowestRow, s.MODEIN - 2);
    for (const char* name : {"menuhlp.dbf", "menuhlp.dbt", "menuhlp.ntx"}) {
        if (ISFILE(s.WHERAT + name)) continue;
        ZRBOX(0, 0, 3, 59, s.CLOCK_DISP, 3, 8, 0, "", "");
        PRINT(1, 2, "Help Files Menuhlp.* not found, Help not Available Today", s.CLOCK_DISP);
        s.NOHELP = true;
        break;
    }
    return true;
}

void THEJOB() {
    // Our input field never shows an insert indicator, is left only with Enter, Esc or a
    // cursor key, and the host terminal delivers Ctrl-C and Ctrl-Break as plain keys: the
    // program cannot be broken into.
    ProgramStateScope scope;
    ShellProcedures procedures;
    ProgramState& s = scope.state();
    s.NOHELP = false;
    BLINKBIT(false);
    s.WIN1COORD = false;
    CSROFF();
    s.OK = true;
    s.SET_ABEND = false;
    s.HOLDDOSC = std::to_string(STANDARD()) + "," + std::to_string(ENHANCED());
    s.MODEIN = MAXROW();
    s.MXCOL = MAXCOL();
    INIT();
    if (ISFLOPPY(CURDRIVE())) {
        M_DISP2("You are executing the Quillox from a Diskette.", "Continuation on this media is strongly discouraged",
                s.CLOCK_DISP);
        M_CSROFF();
    }
    // What saves killed on their way left in the home goes; a home others may change is told.
    FLEFTOVERS(s.WHERAT);
    if (FOTHERSWRITE(s.WHERAT)) {
        M_DISP2("Other users may change the files of the home directory", fileMessage("", s.WHERAT), s.CLOCK_DISP);
        M_CSROFF();
    }
    LOADMENU();
    MAINLOOP();
    if (s.SET_ABEND) FLUSH_BAT();
    UNCLOCK12();
    CLOSIT();
}

} // namespace qx
