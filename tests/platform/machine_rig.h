#pragma once
// A headless PC on the fake clock, for the platform's tests.
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"

namespace qx::testing {

struct MachineRig {
    host::FakeClock clock{2001, 3, 20, 9, 0, 0};
    host::HeadlessTerminal term{clock};
    Machine m{term, clock};
};

} // namespace qx::testing
