// MEMORYLIST (Alt-F10): a box with the memory the program could still obtain, the largest
// block left in the DOS memory arena, in kilobytes.
#include <string>

#include "console/bindings_taken.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "console/state_kept.h"
#include "dosfs/memory.h"
#include "hotfuncs/hotfuncs.h"
#include "shell/program_state.h"
#include "ui/dialogs.h"

namespace qx {

namespace {

// The largest block the arena still has, in whole kilobytes (64 paragraphs each).
std::string freeKilobytes() {
    std::string kb = std::to_string(largestFreeParagraphs() / 64);
    if (kb.size() < 3) kb.insert(0, 3 - kb.size(), ' ');
    return kb;
}

} // namespace

void MEMORYLIST() {
    {
        // The box puts back what it covers and has a shadow, whatever the screen below uses.
        const RegistersKept registers{{kRestoreUnder, 1}, {kShadowPos, M_DATA(kShadowPos) == 0 ? 3 : M_DATA(kShadowPos)}};
        const PointerHidden pointer;
        const BindingsTaken binding{kAltF10};
        const TrapPaused trap;
        M_DISPLAY(freeKilobytes() + "K Bytes Available.", program().NORM_DISP);
    }
    M_WAIT(0);
}

} // namespace qx
