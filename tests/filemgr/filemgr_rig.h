#pragma once
// The file manager's pieces on a booted DOS over a temporary tree (drives C, D and A), with a
// console and a fresh program state, and readers of the text screen.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/registers.h"
#include "dos_rig.h"
#include "shell/program_state.h"

namespace qx::testing {

struct FileRig : DosRig {
    ConsoleScope console{m};
    ProgramStateScope state;
    FileRig() {
        M_DATA(kShadowPos, 0);
        M_DATA(kLowestRow, 23);
        STANDARD(0x1F);
        ENHANCED(0x70);
        program().MODEIN = 24;
    }
};

} // namespace qx::testing
