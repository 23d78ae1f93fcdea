#pragma once
// A fresh headless PC with its console current, for one test case.
#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"

namespace qx::test {

struct Rig {
    explicit Rig(MachineSettings settings = {}, bool terminalMouse = true, int rows = 25, int cols = 80,
                        host::FakeClock start = host::FakeClock{2001, 3, 20, 9, 0, 0})
        : clock(start), term(clock, rows, cols, terminalMouse), m(term, clock, settings), console(m) {}
    host::FakeClock clock;
    host::HeadlessTerminal term;
    Machine m;
    ConsoleScope console;
};

} // namespace qx::test
