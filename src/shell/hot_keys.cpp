#include "shell/hot_keys.h"

#include <string>

#include "console/console.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"

namespace qx {

bool RUNPROC(std::string_view procedure) {
    ExprCalls& calls = machine().expressions();
    if (!calls.defined(procedure)) return false;
    calls.evaluate(std::string(procedure) + "()");
    return true;
}

bool BINDHOTKEY(int code) {
    for (const HotKeyRow& row : kMainHotKeys) {
        if (row.code != code) continue;
        if (!machine().expressions().defined(row.procedure)) {
            SETKEY(code, {});
            return false;
        }
        const std::string name(row.procedure);
        SETKEY(code, [name](const std::string&, int, const std::string&) { RUNPROC(name); });
        return true;
    }
    return false;
}

void BINDHOTKEYS() {
    for (const HotKeyRow& row : kMainHotKeys) BINDHOTKEY(row.code);
}

} // namespace qx
