#pragma once
// A fresh headless PC with its console current, and readers of the active video page.
#include <cstdint>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "console/internal.h"
#include "platform/host/headless_terminal.h"
#include "platform/host/pc_keys.h"
#include "platform/machine.h"

namespace qx::test {

struct ConsoleRig {
    explicit ConsoleRig(MachineSettings settings = {}) : term(clock), m(term, clock, settings), console(m) {}
    host::FakeClock clock{2001, 3, 20, 9, 0, 0};
    host::HeadlessTerminal term;
    Machine m;
    ConsoleScope console;

    std::uint8_t ch(int row, int col) const { return m.rb(cellAddress(row, col)); }
    std::uint8_t attr(int row, int col) const { return m.rb(cellAddress(row, col) + 1); }
    // Characters of one row from col, n cells.
    std::string text(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(ch(row, col + i));
        return s;
    }
    // Ticks since midnight now.
    std::uint32_t ticks() { return m.tickCount(); }
};

} // namespace qx::test
