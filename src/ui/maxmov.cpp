// The move interaction: the window's reversed frame follows the pointer while the right button
// is held, or the cursor keys while Alt is held or Scroll Lock is on.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/registers.h"
#include "console/key_codes.h"
#include "ui/pick_list.h"
#include "ui/pick_list_state.h"

namespace qx {

namespace {

// The lower bound wins when the area is too small for the window, so the window never leaves
// the top or left of the usable area.
int bound(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

} // namespace

void MAXMOV_(int& top, int& left, int& bottom, int& right, int& mouseRow, int& mouseCol,
             const ShadowExtents& shadow, const std::string& /*background*/, const int& colour) {
    const int areaTop = M_DATA(kTopmostRow), areaLeft = M_DATA(kLeftmostCol), areaBottom = M_DATA(kLowestRow), areaRight = M_DATA(kRightmostCol);
    const int height = bottom - top, width = right - left;
    const int minTop = areaTop + shadow.up, maxTop = areaBottom - shadow.down - height;
    const int minLeft = areaLeft + shadow.left, maxLeft = areaRight - shadow.right - width;

    const std::string screen = SAVESCREEN();
    const std::string frame = M_FRAME();
    pick::drawReversedFrame(frame, top, left, bottom, right, colour);
    // The pointer keeps its distances to the edges while it drags the rectangle.
    const int toTop = mouseRow - top, toLeft = mouseCol - left;

    while (ISBUTTON_(1) || KBDSTAT(kAltHeld) || KBDSTAT(kScrollLockOn)) {
        int t = top, l = left;
        const int row = M_ROW(), col = M_COL();
        if (row != mouseRow || col != mouseCol) {
            t = bound(row - toTop, minTop, maxTop);
            l = bound(col - toLeft, minLeft, maxLeft);
            mouseRow = row;
            mouseCol = col;
            if (t != row - toTop || l != col - toLeft) {
                mouseRow = t + toTop;
                mouseCol = l + toLeft;
                M_CSRPUT(mouseRow, mouseCol);
            }
        }
        switch (INKEY()) {
        case kUp:
        case kAltT:
            if (t - 1 >= minTop) --t;
            break;
        case kDown:
        case kAltB:
            if (t + 1 <= maxTop) ++t;
            break;
        case kLeft:
        case kAltL:
            if (l - 1 >= minLeft) --l;
            break;
        case kRight:
        case kAltR:
            if (l + 1 <= maxLeft) ++l;
            break;
        default: break;
        }
        if (t == top && l == left) continue;
        top = t;
        left = l;
        bottom = t + height;
        right = l + width;
        RESTSCREEN(screen);
        pick::drawReversedFrame(frame, top, left, bottom, right, colour);
    }
}

} // namespace qx

namespace qx::pick {

void MAXMOVEIT(PickState& s) {
    int row = M_ROW(), col = M_COL();
    drawLine(s, s.line, false);
    const std::string own = SAVESCREEN(s.top, s.left, s.bottom, s.right);
    MAXMOV_(s.top, s.left, s.bottom, s.right, row, col, s.shadow, s.background, s.normal);
    DONUT_(s.background, s.top, s.left, s.bottom, s.right);
    RESTSCREEN(s.top, s.left, s.bottom, s.right, own);
    BOX(s.top, s.left, s.bottom, s.right, s.frame, s.normal, s.shadowPos, s.shadowAttr);
    drawLine(s, s.line, true);
    s.drawnLine = s.line;
    M_CSRON();
    MAXARRFILL(s);
}

} // namespace qx::pick
