// The console that the free functions work on, with the start-up and end steps of its
// modules in their order.
#include <stdexcept>

#include "console/console.h"
#include "console/console_state.h"
#include "console/internal.h"
#include "console/keyboard_internal.h"
#include "console/screen_internal.h"
#include "dosfs/strings.h"

namespace qx {

namespace {

ConsoleState* current = nullptr;

// The string helpers that draw (AREPLICATE) draw on the current screen in its current colour.
void attachHelpers(ConsoleState* state) {
    if (state) attachHelperScreen(&state->machine, [] { return screen::currentAttribute(); });
    else attachHelperScreen(nullptr, nullptr);
}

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
    attachHelpers(current);
}

ConsoleScope::~ConsoleScope() {
    kbd::shutdown();
    interfaceShutdown();
    idleShutdown();
    current = previous_;
    attachHelpers(current);
}

} // namespace qx
