// The yes/no question: Y, N, Esc, Enter on the selected button, the cursor keys to select, and
// the mouse (hovering selects, a left press answers, a press outside the box answers No when
// clicks outside count). Presses are counted through the driver, so a click whose press and
// release arrive together answers too.
#include <optional>

#include "console/console.h"
#include "console/registers.h"
#include "console/key_codes.h"
#include "ui/dialogs.h"
#include "ui/dialogs_internal.h"

namespace qx {
namespace {

using namespace dialogs;

bool inside(int row, int col, int top, int left, int bottom, int right) {
    return row >= top && row <= bottom && col >= left && col <= right;
}

struct Buttons {
    int top;    // frame rows top to top + 2
    int yes, no; // left columns; each frame is 7 columns wide
    Colours colours;

    void draw(bool yesSelected) const {
        const int yesAttr = yesSelected ? colours.highlight : colours.box;
        const int noAttr = yesSelected ? colours.box : colours.highlight;
        BOX(top, yes, top + 2, yes + 6, M_FRAME(), yesAttr);
        PRINT(top + 1, yes + 1, " Yes ", yesAttr);
        BOX(top, no, top + 2, no + 6, M_FRAME(), noAttr);
        PRINT(top + 1, no + 1, " No  ", noAttr);
    }
    bool onYes(int row, int col) const { return inside(row, col, top, yes, top + 2, yes + 6); }
    bool onNo(int row, int col) const { return inside(row, col, top, no, top + 2, no + 6); }
};

// Hot keys and the idle timeout keep working meanwhile; the key poll may take a key.
void waitForReleasePollingKeys() {
    while (ISBUTTON(0)) {
    }
}

} // namespace

bool M_QUERY(std::string_view question, int colour) {
    const std::string text = fitText(question);
    const int w = static_cast<int>(text.size()) + 6;
    const int top = halfRows() - 2;
    const int bottom = top + 6;
    const int left = leftFor(w);
    const int right = left + w;
    const Buttons buttons{top + 3, halfCols() - 10, halfCols() + 4, colours(colour)};

    const CursorState cursor;
    M_CSROFF();
    CSROFF();
    const SavedArea area(top, left, bottom, right);
    waitForReleasePollingKeys();

    SCROLL(top, left, bottom, right, 0, buttons.colours.box);
    framedBox(top, left, bottom, right, buttons.colours.box);
    PRINT(top + 1, left + 4, text, buttons.colours.box);
    bool yes = true;
    buttons.draw(yes);
    M_CSRON();
    M_WAIT(0); // reads no keys: one typed ahead answers the question
    M_PRESSES(0); // presses before the question was shown are not answers
    PointerMoves pointer;

    std::optional<bool> answer;
    // A mouse answer leaves the key it stands for as the last key, as a typed answer does.
    const auto answerBy = [&](int key, bool value) {
        PUTKEY(key);
        answer = value;
    };
    while (!answer) {
        const bool was = yes;
        const int key = WAITKEY();
        if (key == 0) {
            const bool moved = pointer.moved();
            // A press counted since the last look answers where it was made.
            const ButtonPresses press = M_PRESSES(0);
            const bool down = press.count > 0 || ISBUTTON_(0);
            const int row = press.count > 0 ? press.row : M_ROW();
            const int col = press.count > 0 ? press.col : M_COL();
            if (buttons.onYes(row, col)) {
                if (moved) yes = true;
                if (down) answerBy('Y', true);
            } else if (buttons.onNo(row, col)) {
                if (moved) yes = false;
                if (down) answerBy('N', false);
            } else if (!inside(row, col, top, left, bottom, right) && down && M_DATA(kCloseOnOutsideClick) == 1) {
                answerBy(kEsc, false);
            }
        } else if (key == 'Y' || key == 'y') {
            answer = true;
        } else if (key == 'N' || key == 'n' || key == kEsc) {
            answer = false;
        } else if (key == kEnter || key == kPgUp || key == kPgDn) {
            answer = yes;
        } else if (key == kUp || key == kLeft || key == kHome) {
            yes = true;
        } else if (key == kDown || key == kRight || key == kEnd) {
            yes = false;
        }
        if (yes != was) buttons.draw(yes);
    }

    area.restore();
    cursor.restore();
    return *answer;
}

} // namespace qx
