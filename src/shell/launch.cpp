// Launching a chosen entry, the clearing batch file, the immediate exit and the saving of
// the parameter file at the end of the main loop.
#include "console/console.h"
#include "dosfs/dosfs.h"
#include "shell/main_loop.h"
#include "shell/param_file.h"
#include "shell/shell.h"
#include "ui/dialogs.h"

namespace qx {

bool LAUNCH(const std::string& command) {
    ProgramState& s = program();
    M_MESSAGE("Setting Up Program Parameters.  One Second Please", s.NORM_DISP);
    s.OK = false;
    const int handle = FCREATE(s.WHERAT + "thetemp.bat", 0);
    if (handle < 0) {
        M_DISP2("Trouble Creating/Opening Temp Bat File", "Quillox Program Ended", s.NORM_DISP);
        s.SET_ABEND = true;
        markFailedEnd();
        return false;
    }
    const int lines = CHRCOUNT(']', command);
    for (int i = 1; i <= lines; ++i) {
        if (FWRITELINE(handle, STREXTRACT(command, "]", i))) continue;
        M_DISPLAY("Trouble Writing Bat File", s.NORM_DISP);
        s.SET_ABEND = true;
        markFailedEnd();
    }
    FCLOSE(handle);
    return true;
}

bool FLUSH_BAT() {
    ProgramState& s = program();
    M_MESSAGE("Thanks for using the Quillox. Returning to DOS", s.NORM_DISP);
    const int handle = FCREATE(s.WHERAT + "thetemp.bat", 0);
    if (handle < 0) {
        M_DISP2("Trouble Creating/Opening Temp Bat File", "Quillox Ended", s.NORM_DISP);
        markFailedEnd();
        return true;
    }
    if (!FWRITELINE(handle, "cls")) {
        M_DISPLAY("Trouble Writing Bat File", s.NORM_DISP);
        markFailedEnd();
    }
    FCLOSE(handle);
    return true;
}

void ENDIT() {
    FLUSH_BAT();
    if (CLOCK12()) {
        TIMEOUT(0, "", 0);
        UNCLOCK12();
    }
    CLOSIT();
}

bool SAVEPARAMS() {
    ProgramState& s = program();
    if (!s.WIN1COORD) return true;
    const int handle = FCREATE(s.WHERAT + "Quillox.prm", 0);
    if (handle < 0) {
        M_DISP2("Trouble Creating/Opening Parameter File", "Quillox Ended", s.NORM_DISP);
        s.SET_ABEND = true;
        markFailedEnd();
        return false;
    }
    const bool written = FWRITELINE(handle, formatParamLine(paramsOf(s)));
    FCLOSE(handle);
    if (!written) {
        // A partial line would read back as zeros (black on black) at the next start: drop
        // it, so that the next start falls back to the defaults.
        FERASE(s.WHERAT + "Quillox.prm");
        M_DISP2("Trouble Creating/Opening Parameter File", "Quillox Ended", s.NORM_DISP);
        s.SET_ABEND = true;
        markFailedEnd();
        return false;
    }
    return true;
}

} // namespace qx
