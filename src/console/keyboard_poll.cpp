// The key poll that every wait of the system goes through, and the reads built on it. When no
// key is there the poll runs the idle check and hands over to the machine's event pump, which
// sleeps until input or a requested wake-up; nothing here spins.
#include <algorithm>
#include <cstdint>

#include "console/console.h"
#include "console/console_state.h"
#include "console/internal.h"
#include "console/keyboard_internal.h"
#include "platform/bda.h"
#include "platform/machine.h"

namespace qx {

namespace {

kbd::Keys& keys() { return consoleState().keys; }

} // namespace

int keyPoll(bool runHotKeys) {
    for (;;) {
        keys().current = 0;
        kbd::moveDosKeys();
        if (!kbd::keyWaiting()) {
            if (idleArmed()) idleCheck();
            kbd::indicatorsBeforeIdle();
            machine().idleQuery();
            return 0;
        }
        idleRestart();
        const int code = kbd::takeKey();
        keys().current = keys().last = code;
        if (runHotKeys) {
            if (const HotKeyProc proc = kbd::boundProc(code)) {
                kbd::runHotKey(proc);
                continue; // a hot key by itself is no key: look again
            }
        }
        return code;
    }
}

int WAITKEY() { return keyPoll(true); }

int WAITKEY(int ticks) {
    if (ticks < 0) return keyPoll(true);
    if (ticks == 0) return READKEY();
    Machine& m = machine();
    std::uint32_t noted = m.tickCount();
    std::uint32_t counted = 0;
    std::uint32_t asked = 0; // the remaining ticks the pump was last asked to wake after
    const auto wanted = static_cast<std::uint32_t>(ticks);
    for (;;) {
        if (wanted - counted != asked) {
            asked = wanted - counted;
            m.wakeAfterTicks(asked);
        }
        if (const int key = keyPoll(true)) return key;
        const std::uint32_t now = m.tickCount();
        counted += kbd::ticksSince(noted, now);
        noted = now;
        if (counted >= wanted) return 0;
    }
}

int INKEY() { return keyPoll(false); }

int READKEY() {
    for (;;)
        if (const int key = keyPoll(true)) return key;
}

int LASTKEY() { return keys().last; }

void PUTKEY(int code) { keys().current = keys().last = code; }

} // namespace qx
