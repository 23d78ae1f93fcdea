// Mouse presence(): a driver is there when the INT 33h vector is set and does not point at an
// IRET. The answer is kept until MOUSE changes it.
#include "console/console.h"
#include "console/console_state.h"
#include "console/mouse_internal.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"

namespace qx {

namespace {

using Presence = mouse::Presence;
Presence& presence() { return consoleState().presence; }
bool& pointer_shown() { return consoleState().pointerShown; }

bool driverInstalled() {
    Machine& m = machine();
    const FarPtr v = m.vector(0x33);
    return !v.isNull() && m.rb(v.linear()) != Machine::kIret && m.mouse() != nullptr;
}

} // namespace

namespace mouse {

MouseDriver* driver() {
    if (presence() == Presence::Untested) presence() = driverInstalled() ? Presence::Present : Presence::Absent;
    return presence() == Presence::Present ? machine().mouse() : nullptr;
}

MouseDriver* installedDriver() { return driverInstalled() ? machine().mouse() : nullptr; }

bool pointerShown() { return pointer_shown(); }
void setPointerShown(bool shown) { pointer_shown() = shown; }

} // namespace mouse

bool ISMOUSE() { return mouse::driver() != nullptr; }

void MOUSE(bool on) {
    if (on) {
        presence() = Presence::Untested;
        mouse::driver();
        return;
    }
    // Switched off, the driver must not go on showing a pointer or raising trap keys that
    // nothing can take away any more.
    if (MouseDriver* d = mouse::driver()) {
        if (pointer_shown()) d->hidePointer();
        d->setEventHandler(0, nullptr);
    }
    pointer_shown() = false;
    presence() = Presence::Absent;
}

} // namespace qx
