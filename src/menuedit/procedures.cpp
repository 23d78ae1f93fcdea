#include "console/console.h"
#include "menuedit/menuedit.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"

namespace qx {

MenuEditProcedures::MenuEditProcedures() {
    machine().expressions().define("MENUMOD", [] {
        MENUMOD();
        return 0;
    });
}

MenuEditProcedures::~MenuEditProcedures() { machine().expressions().undefine("MENUMOD"); }

} // namespace qx
