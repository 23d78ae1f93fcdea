// Colours, centring, text fitting and the saved area shared by the dialogs; the beep.
#include <algorithm>

#include "console/console.h"
#include "console/registers.h"
#include "dosfs/strings.h"
#include "ui/dialogs.h"
#include "ui/dialogs_internal.h"

namespace qx {
namespace dialogs {

Colours colours(int colour) {
    if (colour < 0) {
        const int highlight = ENHANCED();
        return {STANDARD(), highlight};
    }
    return {colour & 0xFF, ROLOC(colour)};
}

int halfRows() { return (MAXROW() + 1) / 2; }
int halfCols() { return (MAXCOL() + 1) / 2; }
int leftFor(int w) { return ((MAXCOL() + 1) - w) / 2; }
int maxTextLength() { return MAXCOL() - 9; }

std::string fitText(std::string_view text) {
    const int length = static_cast<int>(text.size());
    if (length < 16) return STRCENTER(std::string(text), 16);
    if (length > maxTextLength()) return std::string(text.substr(0, std::max(0, maxTextLength())));
    return std::string(text);
}

SavedArea::SavedArea(int top, int left, int bottom, int right)
    : top_(std::max(0, top - 1)), left_(std::max(0, left - 1)), bottom_(bottom + 1), right_(right + 1) {
    if (M_DATA(kRestoreUnder) != 1) return;
    cells_ = SAVESCREEN(top_, left_, bottom_, right_);
    saved_ = true;
}

void SavedArea::restore() const {
    if (saved_) RESTSCREEN(top_, left_, bottom_, right_, cells_);
}

CursorState::CursorState() : shown_(ISCURSOR()) {}

void CursorState::restore() const {
    if (shown_ && !ISCURSOR()) CSRON();
}

PointerMoves::PointerMoves() : row_(M_ROW()), col_(M_COL()) {}

bool PointerMoves::moved() {
    const int row = M_ROW(), col = M_COL();
    const bool moved = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    return moved;
}

void framedBox(int top, int left, int bottom, int right, int attr) {
    BOX(top, left, bottom, right, M_FRAME(), attr, M_DATA(kShadowPos), M_DATA(kShadowAttr));
}

} // namespace dialogs

int M_SQUEAK() {
    TONE(1100, 1);
    TONE(1500, 1);
    return 0;
}

} // namespace qx
