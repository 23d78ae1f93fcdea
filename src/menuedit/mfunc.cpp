// MFUNC: the key handler both editors give the text editor (position indicator, Ctrl-W,
// Esc and Alt-X with the abandon question), and the click handlers of their captions.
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
        PRINT(st->B, st->R - 30,
              "[Line: " + UNTRIM(std::to_string(LINE), 4) + " Col: " + UNTRIM(std::to_string(COL + 1), 3) + "]",
              STANDARD());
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
