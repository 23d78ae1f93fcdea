// The one place a program's curses terminal is made (see real_host.h).
#include <memory>

#include "platform/host/curses/curses_terminal.h"

namespace qx::host {

std::unique_ptr<Terminal> makeCursesTerminal() { return std::make_unique<CursesTerminal>(); }

} // namespace qx::host
