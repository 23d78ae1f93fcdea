// HOTPROC (F10 and "  Hot Functions  "): the hot-function menu. It dispatches to the DOS
// shell, the menu editor, the colour set-up, the file manager and the user's own hot entries,
// and leaves the screen, colours, registers, title, help number and pointer as it found them.
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "console/state_kept.h"
#include "hotfuncs/execdos.h"
#include "hotfuncs/hot_entry.h"
#include "hotfuncs/hot_state.h"
#include "hotfuncs/hotfuncs.h"
#include "shell/hot_keys.h"
#include "shell/menu_text.h"
#include "shell/program_state.h"
#include "shell/shell.h"
#include "ui/locked_mode.h"
#include "ui/pick_list.h"

namespace qx {

namespace {

// The four colour pairs, each on its own screen; true when any of them changed.
bool changeColours(ProgramState& s) {
    const HelpNumberKept help{3};
    bool changed = false;
    changed |= CHGCLRS(0, s.WIN1STAN, s.WIN1EHAN, "Main Menu");
    changed |= CHGCLRS(1, s.WIN2STAN, s.WIN2EHAN, "Alt Menu Window");
    changed |= CHGCLRS(2, s.HOTSTAN, s.HOTEHAN, "Hot Key Window");
    changed |= CHGCLRS(3, s.VCOLSTAN, s.VCOLEHAN, "Files SubSystem");
    return changed;
}

void runEntry(ProgramState& s, const std::string& command) {
    if (command == "^C") {
        if (changeColours(s)) {
            s.WIN1COORD = true;
            ++s.menusChanged; // the windows shown are in the old colours
        }
    } else if (command == "^F") {
        const ColoursKept colours{s.VCOLSTAN, s.VCOLEHAN};
        const BindingsTaken fileManagerKey{kAltF};
        RUNPROC("VIEW_FILE");
    } else if (command == "^M") {
        s.WINSAVED = false;
        RUNPROC("MENUMOD");
    } else if (command == "^D") {
        DOSRUN("");
    } else {
        DOSRUN(hotEntryCommand(command));
    }
}

// The entries the menu offers, as numbers into the hot-function table: in locked mode not
// the DOS shell, the menu editor or the colour set-up.
std::vector<int> offeredEntries(ProgramState& s) {
    std::vector<int> offered;
    for (int i = 0; i < s.TABLEH(); ++i) {
        const std::string& command = s.LINE_CMDH()[static_cast<std::size_t>(i)];
        if (LOCKED() && (command == "^D" || command == "^M" || command == "^C")) continue;
        offered.push_back(i);
    }
    return offered;
}

} // namespace

void HOTPROC() {
    ProgramState& s = program();
    const BindingsTaken menuKey{kF10};
    const HelpNumberKept help{2};
    const TextCursorKept cursor;
    // Click-outside and restore-under come back as the interrupted wait had them: a sub-menu
    // under the hot-function menu still closes on a click outside it.
    const RegistersKept registers{kCloseOnOutsideClick, kRestoreUnder};
    const PointerHidden pointer;
    const ScreenKept screen;
    const ColoursKept colours{s.HOTSTAN, s.HOTEHAN};

    int ANS = 0;
    {
        const RegistersKept menuRegisters{{kCloseOnOutsideClick, 1}, {kRestoreUnder, 1}};
        const TitleKept title{"Hot Functions"};
        // A copy: the menu editor run from here may change the table.
        const std::vector<int> offered = offeredEntries(s);
        std::vector<std::string> options;
        for (const int i : offered) options.push_back(shownText(s.OPTIONH()[static_cast<std::size_t>(i)]));
        WINSET(options, s.TOPRH, s.TOPCH, s.BOTR2, s.BOTC2);
        const int choice = MAXCHOICE(s.TOPRH, s.TOPCH, s.BOTR2, s.BOTC2, options, std::nullopt, WriteBack::TopLeft);
        ANS = choice > 0 && choice <= static_cast<int>(offered.size()) ? offered[static_cast<std::size_t>(choice - 1)] + 1 : choice;
        TIMEOUT(0, "", 0);
    }
    // The entry runs without click-outside, whatever the wait under the menu had.
    M_DATA(kCloseOnOutsideClick, 0);
    M_CSROFF();
    if (M_DATA(kMoved) == 1) s.WIN1COORD = true;

    if (ANS > 0 && ANS <= s.TABLEH()) {
        const ClockStopped clock;
        runEntry(s, s.LINE_CMDH()[ANS - 1]);
    }

    M_WAIT(0);
    KEYBOARD("");
    M_CSROFF();
    armBlanker();
}

} // namespace qx
