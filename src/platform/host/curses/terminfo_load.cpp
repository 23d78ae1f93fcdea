#include "platform/host/curses/terminfo_load.h"

#include <curses.h>
// Last: it names every capability as a macro.
#include <term.h>

namespace qx::host {

bool loadTerminfo(const char* type, int fd) {
    int err = 0;
    return setupterm(type, fd, &err) == OK;
}

void unloadTerminfo() {
    if (cur_term) del_curterm(cur_term);
}

} // namespace qx::host
