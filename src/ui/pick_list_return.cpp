// The way out of the pick list: the registers it leaves, the highlight taken back and, when
// register 22 asks for it, the screen as it was before the window.
#include "console/console.h"
#include "ui/pick_list_state.h"

namespace qx::pick {

int MAXRET(PickState& s, int result) {
    M_DATA(1, s.first);
    M_DATA(2, s.line);
    M_DATA(24, s.top);
    M_DATA(25, s.left);
    M_DATA(26, s.bottom);
    M_DATA(27, s.right);
    M_DATA(4, result == -2 ? 1 : 0);
    s.moved = s.top != s.firstTop || s.left != s.firstLeft || s.bottom != s.firstBottom || s.right != s.firstRight;
    M_DATA(28, s.moved ? 1 : 0);
    drawLine(s, s.line, false);
    if (M_DATA(22) == 1) RESTSCREEN(s.background);
    M_DATA(30, result > 0 ? -1 : result);
    if (!s.pointerWasShown) M_CSROFF();
    if (s.cursorWasOn) CSRON();
    return result;
}

} // namespace qx::pick
