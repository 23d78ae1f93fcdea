#include "console/console.h"
#include "menuedit/menuedit.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"

namespace qx {

MenuEditProcedures::MenuEditProcedures()
    : names_(machine().expressions(), {{"MENUMOD", [] {
                                            MENUMOD();
                                            return 0;
                                        }}}) {}

} // namespace qx
