// EXECDOS and the DOS run: blinking on, a cleared screen and the text cursor for the command
// processor; afterwards the screen mode set again, or the user told why nothing ran.
#include "hotfuncs/execdos.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "console/state_kept.h"
#include "hotfuncs/hot_state.h"
#include "shell/program_state.h"
#include "shell/shell.h"
#include "swaprun/swaprun.h"
#include "ui/dialogs.h"
#include "ui/locked_mode.h"
#include "ui/text_mode.h"

namespace qx {

namespace {

constexpr const char* kReturnHint = "Type EXIT to return to Quillox.";

// Runs the command processor with blinking on and a clean screen; acts on the result. An
// interactive one finds a line telling how to come back, its prompt below it.
void runAndReport(const std::string& command, int mode) {
    const ProgramState& s = program();
    BLINKBIT(true);
    CLS(s.NORM_DISP);
    if (command.empty()) {
        PRINT(0, 0, kReturnHint, s.NORM_DISP);
        CSRPUT(1, 0);
    }
    CSRON();
    int result = 0;
    {
        // No handler of the swapped-out shell may run from the mouse while the child runs.
        const TrapPaused trap;
        result = ZUVUZACL(0, 0, command);
    }
    CSROFF();
    switch (dosRunOutcome(result)) {
    case DosRunOutcome::Ran:
        SETMODE(mode); // the screen in use before, exactly: 132 columns, 43 or 50 rows
        CSROFF();
        break;
    case DosRunOutcome::Critical:
        M_DISP2("Problem with Machine. Critical Error. Abending.", "Rebooting your machine may be in order.", s.NORM_DISP);
        FLUSH_BAT();
        markFailedEnd("Problem with Machine. Critical Error. Abending.");
        CLOSIT();
    case DosRunOutcome::NotLoaded:
        M_DISP2("Unable to load DOS at this time.", "Exit Quillox to invoke DOS", s.NORM_DISP);
        M_CSROFF();
        break;
    }
}

} // namespace

DosRunOutcome dosRunOutcome(int result) {
    if (result <= resultCode(SwapResult::Ran)) return DosRunOutcome::Ran;
    // DOS's "invalid function" and "insufficient memory" count as critical with the engine's own.
    constexpr int kInvalidFunction = 1, kInsufficientMemory = 8;
    switch (result) {
    case kInvalidFunction:
    case kInsufficientMemory:
    case resultCode(SwapResult::MemoryFileLost):
    case resultCode(SwapResult::DamagedChain):
    case resultCode(SwapResult::EmsLost): return DosRunOutcome::Critical;
    default: return DosRunOutcome::NotLoaded;
    }
}

void DOSRUN(const std::string& command) {
    // Locked, no entry opens an interactive command processor: one of the menu's own hot
    // entries without a command would.
    if (command.empty() && refusedWhenLocked(program().NORM_DISP)) return;
    const int mode = currentTextMode();
    {
        const BindingsTaken taken{kAltX, kAltZ};
        runAndReport(command, mode);
    }
    BLINKBIT(false);
}

void EXECDOS() {
    if (LOCKED()) {
        const BindingsTaken taken{kAltZ};
        refusedWhenLocked(program().NORM_DISP);
        return;
    }
    {
        const BindingsTaken taken{kAltZ, kAltX};
        // An editor or input field under the DOS shell gets its text cursor back as it was.
        const TextCursorKept cursor;
        {
            const ClockStopped clock;
            const PointerHidden pointer;
            const int mode = currentTextMode();
            const ScreenKept screen;
            const ColoursKept colours;
            runAndReport("", mode);
            KEYBOARD("");
        }
    }
    BLINKBIT(false);
}

} // namespace qx
