// The viewer's resize: the bottom-right corner follows the right button held on the frame, or
// the keypad digits while the left Shift key is held.
#include <algorithm>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "dosfs/files.h"
#include "filemgr/viewer_state.h"

namespace qx::viewer {

namespace {

struct Step {
    int key, rows, cols;
};
// With Shift held the keypad's arrows deliver these digits.
constexpr Step kSteps[] = {{'6', 0, 1}, {'2', 1, 0}, {'4', 0, -1}, {'8', -1, 0}, {'3', 1, 1}, {'9', -1, -1}};

void drawOutline(const ViewerState& v, char marker) {
    BOX(v.top, v.left, v.bottom, v.right, M_FRAME().substr(0, 8), v.statusColour);
    PRINT(v.bottom, v.right, std::string(1, marker), v.markerColour);
}

} // namespace

void MAXVXPAND_(ViewerState& v, bool byMouse, int mouseRow, int mouseCol, int firstKey) {
    const int oldLines = v.lines;
    bool rows = true, cols = true;
    if (byMouse && !(mouseRow == v.bottom && mouseCol == v.right)) {
        rows = mouseCol != v.right;
        cols = mouseCol == v.right;
    }
    const char marker = rows && cols ? 'X' : cols ? '\x1D' : '\x12';
    M_CSROFF();
    const std::string screen = SAVESCREEN();
    drawOutline(v, marker);
    const int lowest = M_DATA(kLowestRow) - v.shadow.down;
    const int rightmost = M_DATA(kRightmostCol) - v.shadow.right;
    for (;;) {
        // The button's state alone: a key poll here would take the keypad digits away.
        const bool button = ISBUTTON_(1);
        const bool shift = KBDSTAT(kLeftShiftHeld);
        if (!button && !shift && firstKey == 0) break;
        int row = v.bottom, col = v.right;
        if (button) {
            if (rows) row = M_ROW();
            if (cols) col = M_COL();
            if (row == v.bottom && col == v.right) continue;
        } else {
            M_CSRON();
            const int key = firstKey != 0 ? firstKey : INKEY();
            firstKey = 0;
            for (const Step& s : kSteps) {
                if (key != s.key) continue;
                if (!(s.cols > 0 && v.right >= MAXCOL()) && !(s.cols < 0 && v.right <= v.left + 1)) col += s.cols;
                if (!(s.rows > 0 && v.bottom >= MAXROW()) && !(s.rows < 0 && v.bottom <= v.top + 1)) row += s.rows;
            }
            if (row == v.bottom && col == v.right) continue;
        }
        const int clampedRow = std::clamp(row, v.top + 1, std::max(v.top + 1, lowest));
        const int clampedCol = std::clamp(col, v.left + 1, std::max(v.left + 1, rightmost));
        if (clampedRow != row || clampedCol != col) M_CSRPUT(clampedRow, clampedCol);
        if (rows) v.bottom = clampedRow;
        if (cols) v.right = clampedCol;
        RESTSCREEN(screen);
        drawOutline(v, marker);
    }
    M_CSRPUT(v.bottom, v.right);
    RESTSCREEN(screen);
    DONUT_(v.background, v.top, v.left, v.bottom, v.right);
    v.width = v.right - v.left - 1;
    v.lines = std::clamp(v.bottom - v.top - 3, 0, static_cast<int>(v.text.size()));
    // New rows are read from the old last line on; the lines above it stay as they were.
    if (v.lines != oldLines) {
        const int from = oldLines > 0 ? oldLines - 1 : 0;
        if (oldLines > 0) FSEEK64(v.handle, v.offsets[static_cast<std::size_t>(from)]);
        MAXVIEWFIL(v, std::min(from, v.lines));
    }
    SCROLL(v.top, v.left, v.bottom, v.right, 0, v.textColour);
    MAXVIEWBOX(v);
    MAXVIEWDSP(v, 0);
}

} // namespace qx::viewer
