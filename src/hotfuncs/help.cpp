// HELP (F1): the help text of the screen in use, from the help table in the home directory,
// in a framed panel until a key or a left click. It leaves the interrupted wait as it found
// it: hot-key bindings, cursors, status indicators, registers and the mouse trap.
#include <optional>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "console/state_kept.h"
#include "dosfs/tables.h"
#include "hotfuncs/hot_state.h"
#include "hotfuncs/hotfuncs.h"
#include "shell/program_state.h"
#include "ui/dialogs.h"
#include "ui/text_editor.h"

namespace qx {

namespace {

constexpr int kFallbackHelp = 999;

// The text for HELP_NUMBE, falling back to record 999 (and leaving HELP_NUMBE there); nothing
// when the table cannot be opened or has neither. The table is opened by its full path in the
// home directory: the file manager moves the DOS current directory.
std::optional<std::string> helpText(ProgramState& s) {
    const auto t = openTable(s.WHERAT + "MENUHLP", s.WHERAT + "MENUHLP");
    if (!t) return std::nullopt;
    if (!t->seek(s.HELP_NUMBE)) {
        s.HELP_NUMBE = kFallbackHelp;
        if (!t->seek(s.HELP_NUMBE)) return std::nullopt;
    }
    auto text = t->memo("HELP_MSG");
    t->close();
    return text;
}

void showPanel(const std::string& text, int colour) {
    const ColoursKept colours{colour, ENHANCED()};
    const ScreenKept under(2, 5, 22, 75);
    ZRBOX(2, 5, 21, 74, colour, 3, 8, 2, "", "[Help is here. Press Any Key to return to Quillox]");
    MEMOSHOW(text, 3, 7, 20, 72, colour);
    M_INBUTTON(0);
}

// The lock indicators stay off while the panel is up.
class IndicatorsOff {
public:
    IndicatorsOff() : shown_(KEYSTAT()) {
        if (shown_) KEYSTAT(false);
    }
    ~IndicatorsOff() {
        if (shown_) KEYSTAT(true);
    }
    IndicatorsOff(const IndicatorsOff&) = delete;
    IndicatorsOff& operator=(const IndicatorsOff&) = delete;

private:
    bool shown_;
};

} // namespace

void HELP() {
    ProgramState& s = program();
    if (s.NOHELP) return;
    const RegistersKept registers{{kCloseOnOutsideClick, 1}, {kRestoreUnder, 1}};
    // F1 and the keys that would leave or nest do nothing while the panel is up, and come
    // back bound as they were (a screen that had taken Alt-X away keeps it away).
    const BindingsTaken keys({kF10, kAltF, kAltZ, kF1, kAltX});
    const TextCursorKept cursor;
    CSROFF();
    const PointerHidden pointer;
    const IndicatorsOff indicators;
    // A mouse trap of the screen below would turn the closing click into its key.
    const TrapPaused trap;
    if (const auto text = helpText(s)) {
        showPanel(*text, s.NORM_DISP);
    } else {
        M_SQUEAK();
        M_DISPLAY("Help Files Corrupted. Please Re-load Help Files", s.NORM_DISP);
        M_CSROFF();
    }
    // The screen below must not see the closing click's button still held.
    M_WAIT(0);
}

} // namespace qx
