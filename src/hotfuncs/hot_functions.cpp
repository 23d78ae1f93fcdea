// The hot functions' names in the machine's expression calls, for the hot-key table and for
// the hot-function menu's dispatch.
#include "console/console.h"
#include "hotfuncs/execdos.h"
#include "hotfuncs/hotfuncs.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"

namespace qx {

namespace {

// A procedure without a result, as an expression call that answers 1.
template <void (*Proc)()>
int answering() {
    Proc();
    return 1;
}

} // namespace

HotFunctions::HotFunctions()
    : names_(machine().expressions(), {
                                          {"HELP", answering<HELP>},
                                          {"EXECDOS", answering<EXECDOS>},
                                          {"HOTPROC", answering<HOTPROC>},
                                          {"MEMORYLIST", answering<MEMORYLIST>},
                                          {"V_PROC", answering<V_PROC>},
                                      }) {}

} // namespace qx
