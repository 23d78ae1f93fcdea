// Start-up and end of the keyboard services: the keyboard and timer-tick vectors are recorded
// and put back, so that every tick handler hooked in meanwhile is gone at the end.
#include "console/console.h"
#include "console/console_state.h"
#include "console/key_codes.h"
#include "console/keyboard_internal.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"

namespace qx {

namespace {

constexpr std::uint8_t kKeyboardVector = 0x09;
constexpr std::uint8_t kTickVector = 0x1C;

} // namespace

namespace kbd {

void startup() {
    Machine& m = machine();
    consoleState().vectors = Vectors{m.vector(kKeyboardVector), m.vector(kTickVector)};
    statusStartup();
    // Keys waiting in the queue or the fill keep the pump awake.
    m.setPendingInputCheck([] { return keyWaiting(); });
    if (m.expressions().defined("HELP"))
        SETKEY(kF1, [](const std::string&, int, const std::string&) { EVALUATE("HELP()"); });
}

void shutdown() {
    Machine& m = machine();
    const Vectors& saved = consoleState().vectors;
    m.setVector(kKeyboardVector, saved.keyboard);
    m.setVector(kTickVector, saved.tick);
    statusShutdown();
    m.setPendingInputCheck(nullptr);
}

} // namespace kbd
} // namespace qx
