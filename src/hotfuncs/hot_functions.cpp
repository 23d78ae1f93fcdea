// The hot functions' names in the machine's expression calls, for the hot-key table and for
// the hot-function menu's dispatch.
#include <array>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "hotfuncs/execdos.h"
#include "hotfuncs/hotfuncs.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"

namespace qx {

namespace {

using Entry = std::pair<std::string_view, void (*)()>;

const std::array<Entry, 5> kProcedures{{
    {"HELP", HELP},
    {"EXECDOS", EXECDOS},
    {"HOTPROC", HOTPROC},
    {"MEMORYLIST", MEMORYLIST},
    {"V_PROC", V_PROC},
}};

} // namespace

HotFunctions::HotFunctions() : calls_(machine().expressions()) {
    for (const auto& [name, proc] : kProcedures) {
        calls_.define(name, [proc = proc] {
            proc();
            return 1;
        });
    }
}

HotFunctions::~HotFunctions() {
    for (const auto& entry : kProcedures) calls_.undefine(entry.first);
}

} // namespace qx
