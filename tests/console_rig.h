#pragma once
// The console on the machine rig: a fresh headless PC with its console current, for the
// console's, the toolkit's and the tools' cases.
#include <cstdint>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "machine_rig.h"

namespace qx::testing {

struct ConsoleRig : MachineRig {
    using MachineRig::MachineRig;
    ConsoleScope console{m};

    // The console's cases compare screen bytes as numbers.
    std::uint8_t ch(int row, int col) const { return static_cast<std::uint8_t>(MachineRig::ch(row, col)); }

    // Ticks since midnight now.
    std::uint32_t ticks() { return m.tickCount(); }
};

} // namespace qx::testing
