// MEMORYLIST (Alt-F10): a box with the memory the program could still obtain, the largest
// block left in the DOS memory arena, in kilobytes.
#include <string>

#include "console/bindings_taken.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "hotfuncs/hotfuncs.h"
#include "hotfuncs/trap_pause.h"
#include "platform/dos/dos.h"
#include "shell/program_state.h"
#include "ui/dialogs.h"

namespace qx {

namespace {

// The largest block the arena still has, in whole kilobytes (64 paragraphs each).
std::string freeKilobytes() {
    Dos* dos = Dos::current();
    std::string kb = std::to_string(dos ? dos->memory().largestFree() / 64 : 0);
    if (kb.size() < 3) kb.insert(0, 3 - kb.size(), ' ');
    return kb;
}

} // namespace

void MEMORYLIST() {
    const bool restoreUnder = M_DATA(kRestoreUnder) == 0;
    if (restoreUnder) M_DATA(kRestoreUnder, 1);
    const bool pointer = M_ISCURSOR();
    if (pointer) M_CSROFF();
    const bool shadow = M_DATA(kShadowPos) == 0;
    if (shadow) M_DATA(kShadowPos, 3);
    {
        const BindingsTaken binding{kAltF10};
        const TrapPause trap;
        M_DISPLAY(freeKilobytes() + "K Bytes Available.", program().NORM_DISP);
    }
    if (restoreUnder) M_DATA(kRestoreUnder, 0);
    if (shadow) M_DATA(kShadowPos, 0);
    if (pointer) M_CSRON();
    M_WAIT(0);
}

} // namespace qx
