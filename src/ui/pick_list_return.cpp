// The way out of the pick list: the registers it leaves, the highlight taken back and, when
// register 22 asks for it, the screen as it was before the window.
#include "console/console.h"
#include "console/registers.h"
#include "ui/pick_list_state.h"

namespace qx::pick {

int MAXRET(PickState& s, int result) {
    M_DATA(kFirstShown, s.first);
    M_DATA(kHighlightLine, s.line);
    M_DATA(kLastTop, s.top);
    M_DATA(kLastLeft, s.left);
    M_DATA(kLastBottom, s.bottom);
    M_DATA(kLastRight, s.right);
    M_DATA(kClosedByOutsideClick, result == kResultOutsideClick ? 1 : 0);
    s.moved = s.top != s.firstTop || s.left != s.firstLeft || s.bottom != s.firstBottom || s.right != s.firstRight;
    M_DATA(kMoved, s.moved ? 1 : 0);
    drawLine(s, s.line, false);
    if (M_DATA(kRestoreUnder) == 1) RESTSCREEN(s.background);
    M_DATA(kResult, result > 0 ? kResultChosen : result);
    if (!s.pointerWasShown) M_CSROFF();
    if (s.cursorWasOn) CSRON();
    return result;
}

} // namespace qx::pick
