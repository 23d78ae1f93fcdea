// VIDSET and the mode list: the four screens of the file manager, each checked against the
// adapter and the terminal window before anything changes.
#include <string>

#include "console/console.h"
#include "filemgr/filemgr.h"
#include "platform/machine.h"
#include "shell/program_state.h"
#include "ui/dialogs.h"
#include "ui/text_mode.h"

namespace qx {

namespace {

struct ModeEntry {
    const char* text;
    int setmode;
    int adapter; // the lowest adapter type that shows it
    const char* refusal;
};

constexpr ModeEntry kModes[] = {
    {"80x25 Row  - CGA EGA & VGA", 3, 1, "Can't change modes on a Monochrome monitor"},
    {"80x43 Row  - EGA & VGA only", 43, 2, "You need an EGA compatible adaptor to display 43 lines"},
    {"80x50 Row  - VGA only", 50, 3, "You need a VGA compatible adaptor for this setting"},
    {"132x43 Row  - VGA only", 84, 3, "You need a VGA compatible adaptor for this setting"},
};

const ModeEntry& entryOf(int mode) { return kModes[(mode >= 1 && mode <= 4 ? mode : 1) - 1]; }

// The refusal of a mode, or nothing when it can be tried. The adapter type is compared as an
// unsigned number, so an unrecognised adapter (-1) passes the monochrome test and fails the rest.
std::string refusal(int mode) {
    const auto adapter = static_cast<unsigned>(static_cast<std::uint16_t>(VIDTYPE()));
    if (adapter == 0) return kModes[0].refusal;
    const ModeEntry& e = entryOf(mode);
    if (mode >= 2 && (adapter < static_cast<unsigned>(e.adapter) || adapter == 0xFFFF)) return e.refusal;
    const TextModeSize size = textModeSize(e.setmode);
    const host::Terminal& term = machine().terminal();
    if (term.rows() < size.rows || term.cols() < size.cols)
        return "Your terminal window is too small for " + std::to_string(size.cols) + " x " + std::to_string(size.rows);
    return "";
}

void mouseBackOn(const ProgramState& s) {
    MOUSE(true);
    if (ISMOUSE()) M_DISPLAY("The Mouse is Turned Back On", s.NORM_DISP);
}

} // namespace

const std::vector<std::string>& modeListTexts() {
    static const std::vector<std::string> texts{kModes[0].text, kModes[1].text, kModes[2].text, kModes[3].text};
    return texts;
}

bool VIDSET(int mode) {
    const ProgramState& s = program();
    FileManagerState& fm = fileManager();
    if (mode < 1 || mode > 4) mode = 1;
    if (const std::string why = refusal(mode); !why.empty()) {
        M_DISPLAY(why);
        return false;
    }
    const ModeEntry& e = entryOf(mode);
    const int before = currentTextMode();
    M_CSROFF();
    UNCLOCK12();
    CLS();
    const bool mouseWasOn = ISMOUSE();
    if (mode == 4 && mouseWasOn) {
        M_DISP2("Mouse Support is not possible for this mode", "The Mouse will be turned off", s.NORM_DISP);
        M_CSROFF();
        MOUSE(false);
    }
    SETMODE(e.setmode);
    const TextModeSize size = textModeSize(e.setmode);
    if (MAXROW() + 1 != size.rows || MAXCOL() + 1 != size.cols) {
        // The adapter did not take the mode after all: back to the screen that was.
        SETMODE(before);
        if (mode == 4 && mouseWasOn) MOUSE(true);
        BLINKBIT(false);
        fm.lastRow = MAXROW(), fm.lastCol = MAXCOL();
        STARTUP();
        M_DISPLAY(e.refusal);
        return false;
    }
    fm.lastRow = MAXROW(), fm.lastCol = MAXCOL();
    BLINKBIT(false);
    if (mode == 4) {
        fm.wide = true;
    } else if (fm.wide) {
        fm.wide = false;
        mouseBackOn(s);
    }
    fm.mode = mode;
    M_CSROFF();
    CSROFF();
    STARTUP();
    M_CSRON();
    return true;
}

} // namespace qx
