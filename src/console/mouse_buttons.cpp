// Buttons and movement: held-button tests, waits for a release or a press, and the direction
// of the last movement.
#include <cstdlib>

#include "console/console.h"
#include "console/internal.h"
#include "console/mouse_internal.h"
#include "platform/mouse_driver.h"

namespace qx {

namespace {

bool held(MouseDriver& d, int button) {
    if (button < 0 || button > 2) return false;
    return (d.state().buttons & (1 << button)) != 0;
}

} // namespace

int mouse::direction(const MouseDriver::Motion& mo) {
    if (mo.dx == 0 && mo.dy == 0) return 0;
    if (std::abs(mo.dx) >= std::abs(mo.dy)) return mo.dx > 0 ? 2 : 4;
    return mo.dy < 0 ? 1 : 3;
}

bool ISBUTTON_(int button) {
    MouseDriver* d = mouse::driver();
    return d && held(*d, button);
}

bool ISBUTTON(int button) {
    const bool down = ISBUTTON_(button);
    // Hot keys and the idle timeout keep working while the shell waits on the mouse; the poll
    // also lets a button loop sleep in the pump when there is no mouse at all.
    keyPoll(true);
    return down;
}

void M_WAIT(int button) {
    // Each question to the driver ends in the pump, which sleeps until the next report.
    while (ISBUTTON_(button)) {
    }
}

int M_INBUTTON(int button) {
    MouseDriver* d = mouse::driver();
    if (!d) return READKEY();
    d->pressData(button); // forget presses made before the wait
    for (;;) {
        if (const int key = keyPoll(true)) return key;
        if (d->pressData(button).count != 0) return 0;
    }
}

ButtonPresses M_PRESSES(int button) {
    MouseDriver* d = mouse::driver();
    if (!d || button < 0 || button > 2) return {};
    const MouseDriver::Press p = d->pressData(button);
    if (p.count == 0) return {};
    return {p.count, p.y / 8, p.x / mouse::cellWidth()};
}

int M_MOVEMENT() {
    MouseDriver* d = mouse::driver();
    if (!d) return 0;
    return mouse::direction(d->motion());
}

void M_RESETMOTION() {
    if (MouseDriver* d = mouse::driver()) d->motion();
}

} // namespace qx
