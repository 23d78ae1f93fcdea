// Resizing: the right button drags the right edge, the bottom edge or the corner between them;
// left Shift with the keypad digits moves the bottom-right corner one cell at a time.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "ui/pick_list_state.h"

namespace qx::pick {

namespace {

// The smallest window keeps its layout: top edge, separator, status line and bottom edge.
constexpr int kMinRowsBelowTop = 3;

struct Drag {
    int row = 0, col = 0;
    bool rows = true, cols = true; // which sizes may change
    std::string marker = "X";
};

void keypadStep(const PickState& s, Drag& d, int key) {
    const int minRow = s.top + kMinRowsBelowTop;
    auto widen = [&] { if (d.col < MAXCOL()) ++d.col; };
    auto narrow = [&] { if (d.col > s.left + 1) --d.col; };
    auto lengthen = [&] { if (d.row < MAXROW()) ++d.row; };
    auto shorten = [&] { if (d.row > minRow) --d.row; };
    switch (key) {
    case '6': widen(); break;
    case '4': narrow(); break;
    case '2': lengthen(); break;
    case '8': shorten(); break;
    case '3': widen(), lengthen(); break;
    case '9': narrow(), shorten(); break;
    default: break;
    }
}

// Keeps the drag point where the window and its shadow fit; the pointer follows when it is
// the one dragging. True when the pointer was put back.
bool clampDrag(const PickState& s, Drag& d, bool byMouse) {
    const int row = d.row, col = d.col;
    if (d.rows) {
        d.row = std::min({d.row, s.top + s.count() + 3, M_DATA(kLowestRow) - s.shadow.down});
        d.row = std::max(d.row, s.top + kMinRowsBelowTop);
    }
    if (d.cols) {
        d.col = std::min(d.col, M_DATA(kRightmostCol) - s.shadow.right);
        d.col = std::max(d.col, s.left + 1);
    }
    if (!byMouse || (d.row == row && d.col == col)) return false;
    M_CSRPUT(d.row, d.col);
    return true;
}

} // namespace

void MAXEXPAND_(PickState& s, bool byMouse, int pendingKey) {
    Drag d{s.bottom, s.right};
    if (byMouse) {
        M_RESETMOTION();
        d.row = M_ROW();
        d.col = M_COL();
        if (d.row == s.bottom && d.col == s.right) {
        } else if (d.col == s.right) {
            d.rows = false;
            d.marker = "\x1D";
        } else {
            d.cols = false;
            d.marker = "\x12";
        }
    }

    drawLine(s, s.line, false);
    const std::string screen = SAVESCREEN();
    int bottom = s.bottom, right = s.right;
    auto show = [&] {
        drawReversedFrame(s.frame, s.top, s.left, bottom, right, s.normal);
        PRINT(d.row, d.col, d.marker, s.highlight);
    };
    show();

    int pointerRow = M_ROW(), pointerCol = M_COL();
    int key = pendingKey;
    while (key != 0 || ISBUTTON_(1) || KBDSTAT(kLeftShiftHeld)) {
        const bool dragging = ISBUTTON_(1);
        const int row = M_ROW(), col = M_COL();
        if (row != pointerRow || col != pointerCol) {
            pointerRow = row;
            pointerCol = col;
            if (d.rows) d.row = row;
            if (d.cols) d.col = col;
        }
        if (key == 0) key = INKEY();
        keypadStep(s, d, key);
        key = 0;
        if (clampDrag(s, d, dragging)) pointerRow = d.row, pointerCol = d.col;
        const int newBottom = d.rows ? d.row : bottom, newRight = d.cols ? d.col : right;
        if (newBottom == bottom && newRight == right) continue;
        bottom = newBottom;
        right = newRight;
        RESTSCREEN(screen);
        show();
    }

    M_CSRPUT(d.row, d.col);
    s.bottom = bottom;
    s.right = right;
    DONUT_(s.background, s.top, s.left, s.bottom, s.right);
    s.recomputeSizes();
    s.line = std::clamp(s.line, 1, std::max(1, s.lines));
    if (s.lines > 0 && s.first + s.lines - 1 > s.count()) {
        s.first = s.lastPageStart();
        s.line = s.lines;
    }
    MAXDRAWBOX(s);
    MAXDISP(s);
    MAXARRFILL(s);
}

} // namespace qx::pick
