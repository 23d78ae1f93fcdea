// Mouse traps: the driver's event handler turns presses and movements into key codes at the
// write end of the type-ahead queue, so they reach every reader of the keyboard.
#include <array>
#include <cstdint>

#include "console/console.h"
#include "console/console_state.h"
#include "console/mouse_internal.h"
#include "platform/mouse_driver.h"

namespace qx {

namespace {

// Trap table(): left, right, middle press keys; up, down, left, right movement keys; the mask.
enum Slot { kLeftPress, kRightPress, kMiddlePress, kMoveUp, kMoveDown, kMoveLeft, kMoveRight, kMask };
std::array<std::uint16_t, 8>& table() { return consoleState().traps.table; }

constexpr std::uint16_t kMoveBit = 0x01;
constexpr std::uint16_t kPressBit[3] = {0x02, 0x08, 0x20};

// Movement throttle(): with the threshold 1 every second movement event gives a key.
constexpr int kThreshold = 1;
int& throttle() { return consoleState().traps.throttle; }

void setBit(std::uint16_t bit, bool on) {
    table()[kMask] = static_cast<std::uint16_t>(on ? (table()[kMask] | bit) : (table()[kMask] & ~bit));
}

void queue(std::uint16_t key) {
    if (key != 0) TYPEAHEAD(static_cast<std::int16_t>(key)); // a full queue drops it
}

void onEvent(MouseDriver& d, std::uint16_t events) {
    for (int b = 0; b < 3; ++b) {
        if (events & kPressBit[b]) {
            queue(table()[kLeftPress + b]);
            return;
        }
    }
    if (!(events & kMoveBit)) return;
    if (throttle() != kThreshold) {
        ++throttle();
        return;
    }
    throttle() = 0;
    // The handler runs inside the driver's report, so it reads the counters without pumping.
    static constexpr Slot kByDirection[5] = {kMask, kMoveUp, kMoveRight, kMoveDown, kMoveLeft};
    if (const int dir = mouse::direction(d.motionCounters())) queue(table()[kByDirection[dir]]);
}

} // namespace

// For movement, the key given alone is the up key and the other directions are cleared.
void MOUSETRAP(int kind, int key) { MOUSETRAP(kind, key, 0, 0, 0); }

void MOUSETRAP(int kind, int up, int down, int left, int right) {
    if (!mouse::driver()) return;
    const auto code = [](int k) { return static_cast<std::uint16_t>(k); };
    if (kind >= 0 && kind <= 2) {
        table()[kLeftPress + kind] = code(up);
        setBit(kPressBit[kind], up != 0);
    } else if (kind == 3) {
        table()[kMoveUp] = code(up);
        table()[kMoveDown] = code(down);
        table()[kMoveLeft] = code(left);
        table()[kMoveRight] = code(right);
        setBit(kMoveBit, up != 0 || down != 0 || left != 0 || right != 0);
    }
}

void M_TRAPNEW() {
    MouseDriver* d = mouse::driver();
    if (!d) return;
    table().fill(0);
    d->setEventHandler(0, nullptr);
}

void M_TRAPSET() {
    MouseDriver* d = mouse::driver();
    if (!d) return;
    d->setEventHandler(table()[kMask], [d](std::uint16_t events, const MouseDriver::State&) { onEvent(*d, events); });
}

void M_TRAPFREE() {
    if (MouseDriver* d = mouse::driver()) d->setEventHandler(0, nullptr);
}

} // namespace qx
