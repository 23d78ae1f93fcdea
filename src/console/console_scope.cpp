// The console that the free functions work on, with the start-up and end steps of its
// modules in their order.
#include <stdexcept>

#include "console/console.h"
#include "console/console_state.h"
#include "console/internal.h"
#include "console/keyboard_internal.h"
#include "console/screen_internal.h"
#include "dosfs/helper_screen.h"

namespace qx {

namespace {

ConsoleState* current = nullptr;

} // namespace

ConsoleState& consoleState() {
    if (!current) throw std::logic_error("console services used without a ConsoleScope");
    return *current;
}

Machine& machine() { return consoleState().machine; }

ConsoleScope::ConsoleScope(Machine& m) : state_(std::make_unique<ConsoleState>(m)), previous_(current) {
    current = state_.get();
    screen::startup();
    interfaceStartup();
    kbd::startup();
    idleStartup();
    // The string helpers that draw (AREPLICATE) draw on this screen in its current colour.
    helpers_ = std::make_unique<HelperScreenScope>(m, [] { return screen::currentAttribute(); });
}

ConsoleScope::~ConsoleScope() {
    kbd::shutdown();
    interfaceShutdown();
    idleShutdown();
    helpers_.reset();
    current = previous_;
}

} // namespace qx
