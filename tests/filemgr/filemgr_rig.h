#pragma once
// The file manager's pieces called directly (program_rig.h: drives C, D and A over a
// temporary tree, the console, a fresh program state), in the file manager's screen set-up.
#include "program_rig.h"

namespace qx::testing {

struct FileRig : ProgramRig {
    FileRig() {
        M_DATA(kShadowPos, 0);
        M_DATA(kLowestRow, 23);
        STANDARD(0x1F);
        ENHANCED(0x70);
        program().MODEIN = 24;
    }
};

} // namespace qx::testing
