#pragma once
// The shell's procedures called directly: DOS booted on the machine rig (dos_rig.h), the
// console, and a fresh program state.
#include <functional>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "dos_rig.h"
#include "shell/program_state.h"

namespace qx::testing {

struct ProgramRig : DosRig {
    explicit ProgramRig(MachineSettings settings = {}, const std::function<void(DosConfig&)>& configure = [](DosConfig&) {})
        : DosRig(std::move(settings), configure) {}
    ConsoleScope console{m};
    ProgramStateScope state;
};

} // namespace qx::testing
