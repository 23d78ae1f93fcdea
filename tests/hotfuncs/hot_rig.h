#pragma once
// A whole run of the shell with the hot functions defined, as quillox-menu has them.
#include <optional>

#include "hotfuncs/hotfuncs.h"
#include "shell_rig.h"

namespace qx::testing {

struct HotRig : ShellRig {
    std::optional<HotFunctions> hot;
    void run(const std::function<void(Dos&)>& prepare = {}) {
        ShellRig::run([&](Dos& dos) {
            hot.emplace();
            if (prepare) prepare(dos);
        });
        hot.reset();
    }
};

} // namespace qx::testing
