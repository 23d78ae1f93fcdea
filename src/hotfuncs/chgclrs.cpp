// CHGCLRS: one colour pair of the shell's windows changed on a screen with a live sample.
// The arrow keys, or clicks on their boxes, step one half of a colour (foreground or
// background) upward, wrapping from 15 to 0; Esc or a click on the Escape box ends.
#include <array>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "hotfuncs/hotfuncs.h"
#include "platform/machine.h"
#include "shell/program_state.h"
#include "shell/shell.h"
#include "ui/dialogs.h"
#include "ui/input_wait.h"

namespace qx {

namespace {


struct Rect {
    int top, left, bottom, right;
    bool holds(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
};

// A colour as its two halves, each stepped on its own.
struct Halves {
    int fore, back;
    explicit Halves(int colour) : fore(colour % 16), back((colour / 16) % 16) {}
    int colour() const { return fore + back * 16; }
};
int nextHalf(int half) { return (half + 1) % 16; }

// The Escape box and the four key boxes, with the key each stands for.
struct KeyBox {
    Rect box;
    int captionRow, captionCol;
    const char* caption;
    int key;
};

Rect escapeBox() { return {0, 0, 2, 25}; }

std::array<KeyBox, 4> keyBoxes(int last) {
    return {{
        {{last - 7, 5, last - 5, 34}, last - 6, 7, "\x18 Change Window Foreground", kUp},
        {{last - 7, 44, last - 5, 75}, last - 6, 46, "\x1A Change Selected Foreground", kRight},
        {{last - 3, 5, last - 1, 34}, last - 2, 7, "\x19 Change Window Background", kDown},
        {{last - 3, 44, last - 1, 75}, last - 2, 46, "\x1B Change Selected Background", kLeft},
    }};
}

void drawFrame(const ProgramState& s) {
    CLS(s.NORM_DISP, kShade);
    ZRBOX(0, 0, 2, 25, s.NORM_DISP, 0, 8, 1, "", "");
    PRINT(1, 2, "Press Escape when Done", s.NORM_DISP);
    for (const KeyBox& k : keyBoxes(s.MODEIN)) {
        ZRBOX(k.box.top, k.box.left, k.box.bottom, k.box.right, s.NORM_DISP, 0, 8, 1, "", "");
        PRINT(k.captionRow, k.captionCol, k.caption, s.NORM_DISP);
    }
}

void drawSample(int o, int standard, int enhanced, const std::string& title) {
    ZRBOX(4 + o, 22 + o, 12 + o, 56 + o, standard, 3, 8, 1, "[" + title + "]", "");
    PRINT(6 + o, 30 + o, "Window Text Colors", standard);
    ZRBOX(8 + o, 27 + o, 11 + o, 51 + o, enhanced, 0, 8, 1, "", "");
    PRINT(9 + o, 29 + o, "Selected Text Colors", enhanced);
}

// The key a press of the left button stands for: a click on a box acts as its key.
int clickedKey(const UserInput& in, int last) {
    if (!in.leftPressed) return 0;
    const int row = in.row, col = in.col;
    if (escapeBox().holds(row, col)) return kEsc;
    for (const KeyBox& k : keyBoxes(last))
        if (k.box.holds(row, col)) return k.key;
    return 0;
}

} // namespace

bool CHGCLRS(int OFSET, int& CLRSTD, int& CLRBKG, const std::string& TITLE_IN) {
    const ProgramState& s = program();
    const int firstStandard = CLRSTD, firstEnhanced = CLRBKG;
    Halves standard(CLRSTD), enhanced(CLRBKG);
    M_CSROFF();
    if (OFSET == 0) drawFrame(s);

    for (;;) {
        drawSample(OFSET, standard.colour(), enhanced.colour(), TITLE_IN);
        M_CSRON();
        M_WAIT(0);
        int key = 0;
        while (key != kEsc && key != kUp && key != kDown && key != kLeft && key != kRight) {
            const UserInput in = waitForInput();
            key = in.key;
            if (const int clicked = clickedKey(in, s.MODEIN)) key = clicked;
        }
        if (key == kEsc) break;
        if (key == kUp) standard.fore = nextHalf(standard.fore);
        if (key == kDown) standard.back = nextHalf(standard.back);
        if (key == kRight) enhanced.fore = nextHalf(enhanced.fore);
        if (key == kLeft) enhanced.back = nextHalf(enhanced.back);
        CLRSTD = standard.colour();
        CLRBKG = enhanced.colour();
    }
    M_CSROFF();
    return CLRSTD != firstStandard || CLRBKG != firstEnhanced;
}

} // namespace qx
