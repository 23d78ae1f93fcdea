// The main loop: the main menu, sub-menus, the exit question, and the hand-over of the chosen
// entry to the launcher.
#include "shell/main_loop.h"

#include "console/console.h"
#include "console/registers.h"
#include "console/state_kept.h"
#include "dosfs/dosfs.h"
#include "platform/calendar.h"
#include "shell/file_messages.h"
#include "shell/hot_keys.h"
#include "shell/menu_text.h"
#include "shell/param_file.h"
#include "shell/shell.h"
#include "ui/dialogs.h"
#include "ui/pick_list.h"

namespace qx {

namespace {

bool startsWithHotLink(const std::string& command) {
    return command.size() >= 3 && command[0] == '@' && (command[1] == 'h' || command[1] == 'H') && command[2] == ']';
}

// The id of a link "@" id "]"; a link without "]" names the rest of the text.
std::string linkId(const std::string& command) { return command.substr(1, command.find(']', 1) - 1); }

// A window the pick list could not use: corners reversed, or no room for one option line or
// one column inside its frame (a damaged parameter file can put it there).
bool degenerate(int top, int left, int bottom, int right) { return bottom < top + 4 || right < left + 2; }

// The main menu cannot be shown: report it, and put the windows back to their default places
// (saved at once) so that the next start can show it.
void mainMenuBroken(ProgramState& s) {
    M_DISP2("The Quillox.dat options are not correct.", "Correct and Rerun.  Quillox Program Ended");
    const Params& defaults = kColourDefaults;
    s.TOPR = defaults.TOPR, s.TOPC = defaults.TOPC;
    s.TOPR2 = defaults.TOPR2, s.TOPC2 = defaults.TOPC2;
    s.TOPRH = defaults.TOPRH, s.TOPCH = defaults.TOPCH;
    s.WIN1COORD = true;
    markFailedEnd(fileReason(s.WHERAT + "Quillox.dat", "The Quillox.dat options are not correct."));
    SAVEPARAMS();
    s.SET_ABEND = true;
}

void prepareMainScreen(ProgramState& s) {
    M_CSROFF();
    CLS(s.NORM_DISP, kShade);
    s.WDATE2 = dateText();
    BOTLINE();
    M_WAIT(0);
    KEYBOARD("");
    BINDHOTKEYS();
    s.HELP_NUMBE = 1;
    s.ANS = 0;
    M_TITLE("Main Menu");
    WINSET(ShownOptions(s.OPTION1()), s.TOPR, s.TOPC, s.BOTR, s.BOTC);
    s.WINSAVED = false;
}

// Shows the sub-menu of the chosen main entry (or says it is empty) and checks that the entry
// chosen in it has commands. Returns the chosen entry's table and sets ANS2, or null when the
// user goes back to the main menu.
MenuTable* runSubMenu(ProgramState& s) {
    const RegistersKept registers{kRestoreUnder, kCloseOnOutsideClick};
    M_DATA(kRestoreUnder, 1);
    MenuTable* sub = s.menuTable(s.VALSTR);
    if (!sub || sub->count() == 0 || ALLTRIM(sub->options[0]).rfind("NULL", 0) == 0) {
        M_DISPLAY("You must add Command Selections to this Menu", s.NORM_DISP);
        return nullptr;
    }
    M_DATA(kCloseOnOutsideClick, 1);
    STANDARD(s.WIN2STAN);
    ENHANCED(s.WIN2EHAN);
    M_TITLE(shownText(ALLTRIM(s.OPTION1()[s.ANS - 1])));
    // A copy: a hot function run from inside the list may change or drop this table.
    const std::vector<std::string> options = shownTexts(sub->options);
    WINSET(options, s.TOPR2, s.TOPC2, s.BOTR2, s.BOTC2);
    if (degenerate(s.TOPR2, s.TOPC2, s.BOTR2, s.BOTC2)) {
        s.ANS2 = -6;
    } else {
        armBlanker();
        const unsigned edits = s.menusChanged;
        s.ANS2 = MAXCHOICE(s.TOPR2, s.TOPC2, s.BOTR2, s.BOTC2, options, std::nullopt, WriteBack::TopLeft);
        TIMEOUT(0, "", 0);
        if (M_DATA(kMoved) == 1) s.WIN1COORD = true;
        if (s.menusChanged != edits) s.ANS2 = 0; // chosen from a list older than the tables
    }
    STANDARD(s.WIN1STAN);
    ENHANCED(s.WIN1EHAN);

    sub = s.menuTable(s.VALSTR);
    // Nothing chosen (Esc, the close symbol, a click outside, a list not shown): the pick list
    // never answers -1, so every answer below 1 is one of these.
    if (s.ANS2 < 1 || !sub || s.ANS2 > sub->count()) {
        s.COMBACK = false;
    } else {
        const std::string trimmed = ALLTRIM(sub->commands[s.ANS2 - 1]);
        if (std::string_view("NULL]").substr(0, trimmed.size()) == trimmed) {
            M_DISP2("No Executable Commands for this Menu Item", "Please Corrected via the Edit Menu Hot Function",
                    s.CLOCK_DISP);
            s.COMBACK = false;
        }
    }
    return s.COMBACK ? sub : nullptr;
}

} // namespace

std::string dateText() {
    const CalendarDate d = today(machine());
    return weekdayName(d.weekday) + " " + monthName(d.month) + " " + std::to_string(d.day) + ", " +
           std::to_string(d.year);
}

void MAINLOOP() {
    ProgramState& s = program();
    prepareMainScreen(s);
    while (s.OK) {
        M_CSROFF();
        SCROLL(s.TOPR, s.TOPC, s.BOTR + 1, s.BOTC + 1, 0, s.NORM_DISP, kShade);
        M_CSRPUT(s.TOPR - 1, s.TOPC - 1);
        M_TITLE("Main Menu");
        if (s.WINSAVED) WINSET(ShownOptions(s.OPTION1()), s.TOPR, s.TOPC, s.BOTR, s.BOTC);
        // The colours may have been changed meanwhile by the hot functions, which put back the
        // ones they found.
        STANDARD(s.WIN1STAN);
        ENHANCED(s.WIN1EHAN);

        if (degenerate(s.TOPR, s.TOPC, s.BOTR, s.BOTC)) {
            mainMenuBroken(s);
            return;
        }
        armBlanker();
        // Read from the table as the list is drawn (the main menu is never dropped, and a menu of
        // millions of entries is not copied): a choice made after the menu editor changed the
        // tables from inside the list is not taken.
        const ShownOptions options(s.OPTION1());
        const unsigned edits = s.menusChanged;
        s.ANS = MAXCHOICE(s.TOPR, s.TOPC, s.BOTR, s.BOTC, options);
        TIMEOUT(0, "", 0);
        if (M_DATA(kResult) < kResultOutsideClick) {
            mainMenuBroken(s);
            return;
        }
        if (M_DATA(kMoved) == 1) s.WIN1COORD = true;
        if (s.menusChanged != edits) continue; // chosen from a list older than the tables: show the new one

        if (s.ANS <= 0) {
            M_DATA(kRestoreUnder, 1);
            if (M_QUERY("Exit Quillox Program?", s.NORM_DISP)) {
                s.OK = false;
                s.SET_ABEND = true;
                if (!SAVEPARAMS()) return;
            } else {
                M_DATA(kRestoreUnder, 0);
            }
            continue;
        }
        if (s.ANS > s.TABLE1()) continue; // the menu changed under the list

        s.NESTED = false;
        s.COMBACK = true;
        MenuTable* table = &s.MENU1;
        const std::string& chosen = s.LINE_CMD1()[s.ANS - 1];
        if (startsWithHotLink(chosen)) {
            RUNPROC("HOTPROC");
            continue;
        }
        if (!chosen.empty() && chosen[0] == '@') {
            s.NESTED = true;
            s.VALSTR = linkId(chosen);
            table = runSubMenu(s);
            if (!table) continue;
        } else {
            s.ANS2 = s.ANS;
        }

        M_CSROFF();
        // A copy: the menu editor, run by a hot key from the password prompt, may change or
        // drop the entry and its table meanwhile.
        std::string command = table->commands[s.ANS2 - 1];
        const std::size_t mark = usertext::passwordMark(command);
        s.PAS2 = mark == std::string::npos ? 0 : static_cast<int>(mark) + 1;
        if (s.PAS2 > 0) {
            const unsigned edits = s.menusChanged;
            const bool matched = CHECKPSWRD(command);
            if (s.menusChanged != edits) continue; // the entry asked for may be gone: show the new menu
            if (!matched) {
                const RegistersKept restore{{kRestoreUnder, 1}};
                M_DISPLAY("Invalid Password. Item not Selected", s.CLOCK_DISP);
                continue;
            }
            table->commands.set(static_cast<std::size_t>(s.ANS2 - 1), command); // the password part is cut off in memory too
        }
        if (!LAUNCH(command)) return;
        if (!SAVEPARAMS()) return;
    }
}

} // namespace qx
