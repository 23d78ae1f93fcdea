#include "hotfuncs/hot_state.h"

#include "shell/program_state.h"
#include "shell/shell.h"

namespace qx {

ClockStopped::ClockStopped() : clock_(CLOCK12()), timeout_(TIMEOUT()) {
    TIMEOUT(0, "", 0);
    if (clock_) UNCLOCK12();
}

ClockStopped::~ClockStopped() {
    if (clock_) CLOCK12(1, 70, program().CLOCK_DISP);
    if (!timeout_.empty()) TIMEOUT(kIdleTicks, timeout_, 0);
}

} // namespace qx
