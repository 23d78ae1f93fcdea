#include "ui/input_wait.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "platform/machine.h"

namespace qx {

namespace {
constexpr std::uint32_t kRepeatDelayTicks = 5, kRepeatTicks = 1;
} // namespace

UserInput waitForInput() {
    M_PRESSES(0);
    M_PRESSES(1);
    for (;;) {
        UserInput in;
        in.key = WAITKEY();
        bool placed = false;
        for (const int button : {0, 1}) {
            // The button first: asking it may take in a report, whose press is then counted.
            const bool down = ISBUTTON_(button);
            const ButtonPresses p = M_PRESSES(button);
            if (p.count == 0 && !down) continue;
            (button == 0 ? in.left : in.right) = true;
            (button == 0 ? in.leftPressed : in.rightPressed) = p.count > 0;
            if (placed) continue;
            placed = true;
            in.row = p.count ? p.row : M_ROW();
            in.col = p.count ? p.col : M_COL();
        }
        in.scrollLock = KBDSTAT(kScrollLockOn);
        in.leftShift = KBDSTAT(kLeftShiftHeld);
        if (in.key != 0 || in.left || in.right || in.scrollLock || in.leftShift) return in;
    }
}

bool HeldRepeat::stillHeld() {
    Machine& m = machine();
    const std::uint32_t ticks = repeated_ ? kRepeatTicks : kRepeatDelayTicks;
    const std::uint32_t start = m.tickCount();
    m.wakeAfterTicks(ticks);
    bool held = true;
    // Each button question ends in the event pump, which sleeps until the wake-up or a report.
    while ((held = ISBUTTON_(0)) && m.tickCount() - start < ticks) {
    }
    repeated_ = held;
    return held;
}

} // namespace qx
