#pragma once
// A whole run of the shell with the hot functions defined, as quillox-menu has them.
#include "hotfuncs/hotfuncs.h"
#include "shell_rig.h"

namespace qx::testing {

struct HotRig : ShellRig {
    using ShellRig::ShellRig;
    int run(const std::function<void(Dos&)>& prepare = {}) { return runWith<HotFunctions>(prepare); }
};

} // namespace qx::testing
