#include "shell/hot_keys.h"

#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"
#include "shell/program_state.h"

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
        SETKEY(code, [name](const std::string&, int, const std::string&) {
            const unsigned changes = program().menusChanged;
            RUNPROC(name);
            // The list the key was pressed in shows the menus as they were: it is left as with
            // Esc, so that whoever showed it shows the menus anew at once.
            if (program().menusChanged != changes) KEYBOARD(std::string(1, static_cast<char>(kEsc)));
        });
        return true;
    }
    return false;
}

void BINDHOTKEYS() {
    for (const HotKeyRow& row : kMainHotKeys) BINDHOTKEY(row.code);
}

} // namespace qx
