// The keyboard status word, the insert mode shared by the editors, and the lock-state
// indicators: a handler in the timer-tick (INT 1Ch) chain that shows each lock's text, or the
// blank text, on every tick.
#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "console/internal.h"
#include "console/keyboard_internal.h"
#include "console/screen_internal.h"
#include "platform/bda.h"
#include "platform/machine.h"

namespace qx {

namespace {

constexpr std::uint8_t kTickVector = 0x1C;
constexpr std::size_t kTextMax = kbd::kIndicatorTextMax;
constexpr std::uint8_t kInsertBit = 0x80;
constexpr std::uint8_t kLockBits = 0xF0;
constexpr std::uint8_t kFallbackAttr = 0x17; // white on blue, for an attribute with bit 7 set
constexpr int kInsertModeBit = 0x8000;

using Slot = kbd::IndicatorSlot;

kbd::Status& st() { return consoleState().status; }

constexpr std::array<std::uint8_t, 4> kSlotBits = {0x80, 0x40, 0x20, 0x10};

void drawSlot(Machine& m, const Slot& s, bool set) {
    const std::uint8_t attr = (s.attr & 0x80) ? kFallbackAttr : s.attr;
    const std::uint32_t start = st().pageStart + static_cast<std::uint32_t>(s.row * st().bytesPerRow + s.col * 2);
    for (std::size_t i = 0; i < s.text.size(); ++i) {
        const std::uint32_t a = start + 2u * static_cast<std::uint32_t>(i);
        if (a < st().pageStart || a + 1 >= st().pageEnd) break;
        if (st().snow) screen::waitHorizontalRetrace();
        m.wb(a, static_cast<std::uint8_t>(set ? s.text[i] : st().blank[i]));
        m.wb(a + 1, attr);
    }
}

void onTick() {
    Machine& m = machine();
    if (st().on) {
        const std::uint8_t flags = m.rb(bda::kShiftFlags);
        st().insertMode = (flags & kInsertBit) != 0;
        for (std::size_t i = 0; i < st().slots.size(); ++i)
            if (!st().slots[i].text.empty()) drawSlot(m, st().slots[i], (flags & kSlotBits[i]) != 0);
        st().drawnLocks = flags & kLockBits;
        st().tickAsked = false;
    }
    m.callFar(st().previous);
}

void takePlace() {
    const VideoState& v = videoState();
    st().pageStart = linear(v.segment, v.page_offset);
    st().pageEnd = st().pageStart + v.page_bytes;
    st().bytesPerRow = v.bytes_per_row;
    st().snow = v.snow != 0;
    st().drawnLocks = -1;
}

} // namespace

namespace kbd {

void statusStartup() {
    st().stub = machine().allocProgramStub();
    machine().installNative(st().stub, onTick);
}

void statusShutdown() {
    machine().removeNative(st().stub);
    st().on = st().hooked = false;
}

void indicatorsBeforeIdle() {
    if (!st().on || st().tickAsked) return;
    // The pump runs the tick chain only when it wakes: have it wake for the next tick.
    if (st().drawnLocks != (machine().rb(bda::kShiftFlags) & kLockBits)) {
        st().tickAsked = true;
        machine().wakeAfterTicks(1);
    }
}

} // namespace kbd

int KBDSTAT() { return machine().rb(bda::kShiftFlags) | (st().insertMode ? kInsertModeBit : 0); }

bool KBDSTAT(int mask) { return (KBDSTAT() & mask) != 0; }

bool KEYSTAT() { return st().on; }

bool KEYSTAT(bool on) {
    Machine& m = machine();
    if (on) {
        // Already in the chain (perhaps below a handler hooked later): only switch drawing on.
        if (!st().hooked) {
            st().previous = m.vector(kTickVector);
            m.setVector(kTickVector, st().stub);
            st().hooked = true;
        }
        takePlace();
        st().on = true;
        return true;
    }
    if (!st().on) return false;
    st().on = false;
    // Unhook only from the top of the chain; below another handler it just passes ticks on.
    if (m.vector(kTickVector) == st().stub) {
        m.setVector(kTickVector, st().previous);
        st().hooked = false;
    }
    return false;
}

void INSTEXT(int row, int col, std::string_view text, int attr) {
    Slot& s = st().slots[0];
    s.row = row;
    s.col = col;
    s.attr = screen::attrOrCurrent(attr);
    s.text = std::string(text.substr(0, kTextMax));
    st().drawnLocks = -1;
}

void BLANKTEXT(std::string_view ch) {
    if (!ch.empty()) st().blank.fill(ch.front());
}

bool INSMODE() { return st().insertMode; }
void SETINSMODE(bool on) { st().insertMode = on; }

} // namespace qx
