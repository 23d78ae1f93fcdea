#include "ui/locked_mode.h"

#include "console/console.h"
#include "console/registers.h"
#include "platform/machine.h"
#include "ui/dialogs.h"

namespace qx {

bool LOCKED() { return machine().settings().locked; }

bool refusedWhenLocked(int colour) {
    if (!LOCKED()) return false;
    // It may come from any wait: the screen under the box comes back whatever the wait set.
    const int restoreUnder = M_DATA(kRestoreUnder);
    M_DATA(kRestoreUnder, 1);
    const bool pointer = M_ISCURSOR();
    if (pointer) M_CSROFF();
    M_DISPLAY(kNotAvailable, colour);
    M_DATA(kRestoreUnder, restoreUnder);
    if (pointer) M_CSRON();
    M_WAIT(0);
    return true;
}

} // namespace qx
