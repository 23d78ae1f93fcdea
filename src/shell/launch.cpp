// Launching a chosen entry, the clearing batch file, the immediate exit and the saving of
// the parameter file at the end of the main loop.
#include "console/console.h"
#include "dosfs/dosfs.h"
#include "platform/dos/dos_errors.h"
#include "shell/file_messages.h"
#include "shell/main_loop.h"
#include "shell/param_file.h"
#include "shell/shell.h"
#include "ui/dialogs.h"

namespace qx {

namespace {

constexpr const char* kBatchNotCreated = "Trouble Creating/Opening Temp Bat File";
constexpr const char* kBatchNotWritten = "Trouble Writing Bat File";
constexpr const char* kRefusedLinkReason = "not written through a link others could change";

const std::string& batName() {
    static const std::string name = "thetemp.bat";
    return name;
}

// The chosen entry's batch this run wrote, for the word after the end (see launchedBatch).
std::string g_launched;

// The batch's new contents, the owner's alone; a failure to start them is told here.
int replaceBatch(const std::string& path, const char* ending) {
    std::uint16_t error = 0;
    const int handle = FREPLACE(path, ReplaceMode::OwnerOnly, &error);
    if (handle < 0) {
        if (error == doserr::kRefusedLink) tellRefusedLink(path, program().NORM_DISP);
        else M_DISP2("Trouble Creating/Opening Temp Bat File", ending, program().NORM_DISP);
        markFailedEnd(fileReason(path, error == doserr::kRefusedLink ? kRefusedLinkReason : kBatchNotCreated));
    }
    return handle;
}

} // namespace

bool LAUNCH(const std::string& command) {
    ProgramState& s = program();
    M_MESSAGE("Setting Up Program Parameters.  One Second Please", s.NORM_DISP);
    s.OK = false;
    const int handle = replaceBatch(s.WHERAT + batName(), "Quillox Program Ended");
    if (handle < 0) {
        s.SET_ABEND = true;
        return false;
    }
    bool whole = true;
    const int lines = CHRCOUNT(']', command);
    for (int i = 1; i <= lines; ++i) {
        if (FWRITELINE(handle, STREXTRACT(command, "]", i))) continue;
        M_DISPLAY("Trouble Writing Bat File", s.NORM_DISP);
        s.SET_ABEND = true;
        markFailedEnd(fileReason(s.WHERAT + batName(), kBatchNotWritten));
        whole = false;
    }
    // A batch with a line missing never takes the name: the clearing batch does, at the end.
    if (!whole) {
        FABANDON(handle);
    } else if (!FCOMMIT(handle).ok()) {
        M_DISP2("Trouble Creating/Opening Temp Bat File", "Quillox Program Ended", s.NORM_DISP);
        s.SET_ABEND = true;
        markFailedEnd(fileReason(s.WHERAT + batName(), kBatchNotCreated));
    } else {
        g_launched = HOSTPATH(s.WHERAT + batName());
    }
    return true;
}

const std::string& launchedBatch() { return g_launched; }

void forgetLaunchedBatch() { g_launched.clear(); }

bool FLUSH_BAT() {
    ProgramState& s = program();
    M_MESSAGE("Thanks for using the Quillox. Returning to DOS", s.NORM_DISP);
    const int handle = replaceBatch(s.WHERAT + batName(), "Quillox Ended");
    if (handle < 0) return true;
    if (!FWRITELINE(handle, "cls")) {
        M_DISPLAY("Trouble Writing Bat File", s.NORM_DISP);
        markFailedEnd(fileReason(s.WHERAT + batName(), kBatchNotWritten));
        FABANDON(handle);
    } else if (!FCOMMIT(handle).ok()) {
        M_DISP2("Trouble Creating/Opening Temp Bat File", "Quillox Ended", s.NORM_DISP);
        markFailedEnd(fileReason(s.WHERAT + batName(), kBatchNotCreated));
    } else {
        forgetLaunchedBatch();
    }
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
    const std::string path = s.WHERAT + "Quillox.prm";
    std::uint16_t error = 0;
    const int handle = FREPLACE(path, ReplaceMode::Kept, &error);
    // A line not written whole never replaces the old file (nor makes a new one).
    bool saved = handle >= 0 && FWRITELINE(handle, formatParamLine(paramsOf(s)));
    if (handle >= 0 && !saved) FABANDON(handle);
    saved = saved && FCOMMIT(handle).ok();
    if (saved) return true;
    if (error == doserr::kRefusedLink) tellRefusedLink(path, s.NORM_DISP);
    else M_DISP2("Trouble Creating/Opening Parameter File", "Quillox Ended", s.NORM_DISP);
    s.SET_ABEND = true;
    markFailedEnd(fileReason(path, error == doserr::kRefusedLink ? kRefusedLinkReason
                                                                 : "Trouble Creating/Opening Parameter File"));
    return false;
}

} // namespace qx
