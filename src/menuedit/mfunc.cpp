// MFUNC: the key handler both editors give the text editor (position indicator, Ctrl-W,
// Esc and Alt-X with the abandon question), and the click handlers of their captions.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/state_kept.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "dosfs/dosfs.h"
#include "menuedit/editor_state.h"
#include "menuedit/menuedit.h"
#include "shell/shell.h"
#include "ui/dialogs.h"
#include "ui/text_editor.h"

namespace qx {

namespace menuedit {

namespace {
EditorState* running = nullptr;

// The position indicator's room on the frame's bottom row, up to the frame's corner, and the
// line of the editors' single frame.
constexpr std::size_t kIndicatorRoom = 29;
constexpr char kFrameLine = '\xC4';

// Puts one key in place of everything typed ahead.
void replaceTypeAhead(int key) { KEYBOARD(std::string(1, static_cast<char>(key))); }

bool inside(int row, int col, int top, int left, int bottom, int right) {
    return row >= top && row <= bottom && col >= left && col <= right;
}
} // namespace

EditorState* currentEditor() { return running; }

EditorRun::EditorRun(EditorState& state) : outer_(running) { running = &state; }

EditorRun::~EditorRun() { running = outer_; }

} // namespace menuedit

int MFUNC(int MODE, int LINE, int COL) {
    using namespace menuedit;
    EditorState* st = currentEditor();
    if (!st) return 0;
    st->RET_VAL = 0;
    if (MODE == kEditStart) return 0;
    if (MODE == kEditIdle) {
        // A number longer than its field is shown whole (a long file has lines past 9999); the
        // frame's line after it covers what a longer one left.
        const auto field = [](int n, int width) {
            const std::string digits = std::to_string(n);
            return UNTRIM(digits, std::max(width, static_cast<int>(digits.size())));
        };
        std::string indicator = "[Line: " + field(LINE, 4) + " Col: " + field(COL + 1, 3) + "]";
        indicator.resize(std::max<std::size_t>(indicator.size(), kIndicatorRoom), kFrameLine);
        PRINT(st->B, st->R - 30, indicator, STANDARD());
        return 0;
    }
    const int key = LASTKEY();
    if (MODE == kEditKeyChanged) st->ALTERED = true;
    if (key == kCtrlW) {
        st->RET_VAL = kEditSave;
    } else if (key == kEsc || key == kAltX) {
        if (!st->ALTERED) {
            st->RET_VAL = kEditAbandon;
        } else {
            // The question puts back the text it covers, whatever the caller's setting.
            const RegistersKept restore{{kRestoreUnder, 1}};
            st->RET_VAL = M_QUERY("Changes have been made. Abandon Edit?") ? kEditAbandon : kEditIgnore;
        }
    }
    return st->RET_VAL;
}

void CLICKSAVE() {
    using namespace menuedit;
    const int m = program().MODEIN;
    const int row = M_ROW(), col = M_COL();
    if (inside(row, col, m - 4, 10, m - 2, 33))
        replaceTypeAhead(kCtrlW);
    else if (inside(row, col, m - 4, 46, m - 2, 70))
        replaceTypeAhead(kEsc);
    else
        M_SQUEAK();
}

void CLICKS2() {
    using namespace menuedit;
    const int row = M_ROW(), col = M_COL();
    // The caption line stands above the file manager's last row, which is MAXROW() in the
    // mode the file manager set.
    const int last = MAXROW() - 1, half = MAXCOL() / 2;
    if (row == last && col >= 3 && col <= half - 1)
        replaceTypeAhead(kCtrlW);
    else if (row == last && col >= half + 1 && col <= MAXCOL())
        replaceTypeAhead(kEsc);
    else
        M_SQUEAK();
}

} // namespace qx
