// The console that the free functions work on, with the start-up and end steps of its
// modules in their order.
#include <stdexcept>

#include "console/console.h"
#include "console/internal.h"
#include "console/keyboard_internal.h"
#include "console/screen_internal.h"
#include "dosfs/strings.h"

namespace qx {

namespace {
Machine* current = nullptr;
} // namespace

Machine& machine() {
    if (!current) throw std::logic_error("console services used without a ConsoleScope");
    return *current;
}

ConsoleScope::ConsoleScope(Machine& m) {
    current = &m;
    screen::startup();
    interfaceStartup();
    kbd::startup();
    idleStartup();
    // The string helpers that draw (AREPLICATE) draw on this screen in its current colour.
    attachHelperScreen(&m, [] { return screen::currentAttribute(); });
}

ConsoleScope::~ConsoleScope() {
    kbd::shutdown();
    interfaceShutdown();
    idleShutdown();
    attachHelperScreen(nullptr, nullptr);
    current = nullptr;
}

} // namespace qx
