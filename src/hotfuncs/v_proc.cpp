// V_PROC (Alt-F): the file manager over whatever wait was interrupted. The screen, colours,
// pointer, bindings, clock and idle timeout are put back as they were found, so that help or
// an editor underneath goes on unchanged.
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/state_kept.h"
#include "hotfuncs/hot_state.h"
#include "hotfuncs/hotfuncs.h"
#include "shell/hot_keys.h"
#include "shell/program_state.h"

namespace qx {

void V_PROC() {
    const ProgramState& s = program();
    const BindingsTaken bindings{kF10, kAltF};
    const ClockStopped clock;
    const PointerHidden pointer;
    const ScreenKept screen;
    const ColoursKept colours{s.VCOLSTAN, s.VCOLEHAN};
    RUNPROC("VIEW_FILE");
}

} // namespace qx
