// The on-screen clock: a handler in the timer-tick (INT 1Ch) chain that writes the time into
// eight cells of video memory on every tick and chains to the handler it displaced.
#include <cstdint>
#include <utility>

#include "console/clock_text.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/internal.h"
#include "console/screen_internal.h"
#include "platform/bda.h"
#include "platform/machine.h"

namespace qx {

namespace {

constexpr std::uint8_t kTickVector = 0x1C;
constexpr int kTicksPerUpdate = 18;

ClockState& clk() { return consoleState().clock; }

void showText() {
    Machine& m = machine();
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t a = clk().cell + 2u * static_cast<std::uint32_t>(i);
        if (a < clk().pageStart || a + 1 >= clk().pageEnd) break;
        if (clk().snow) screen::waitHorizontalRetrace();
        m.wb(a, static_cast<std::uint8_t>(clk().text[static_cast<std::size_t>(i)]));
        m.wb(a + 1, clk().attr);
    }
}

void onTick() {
    Machine& m = machine();
    if (--clk().countdown <= 0) {
        clk().countdown = kTicksPerUpdate;
        std::swap(clk().separators[0], clk().separators[1]);
        clk().text = clock12::timeText(m.rd(bda::kTicks), clk().separators[0]);
        // Sleep no longer than until the text next changes, so the clock keeps going on its own.
        m.wakeAfterTicks(kTicksPerUpdate);
    }
    showText();
    m.callFar(clk().previous);
}

} // namespace

namespace clock12 {

void startup() {
    clk().stub = machine().allocProgramStub();
    machine().installNative(clk().stub, onTick);
}

void shutdown() {
    Machine& m = machine();
    if (clk().running && m.vector(kTickVector) == clk().stub) m.setVector(kTickVector, clk().previous);
    clk().running = false;
    // Anything still chaining here now meets an IRET.
    m.removeNative(clk().stub);
}

} // namespace clock12

bool CLOCK12() { return clk().running; }

bool CLOCK12(int row, int col, int attr) {
    Machine& m = machine();
    if (!clk().running && !(m.vector(kTickVector) == clk().stub)) clk().previous = m.vector(kTickVector);
    // The tick handler runs only between the main flow's steps, so these stores are whole
    // before it next looks at them.
    const std::uint32_t now = m.tickCount();
    const VideoState& v = videoState();
    clk().snow = v.snow != 0;
    clk().separators[0] = ':';
    clk().separators[1] = ' ';
    clk().cell = cellAddress(row, col);
    clk().pageStart = linear(v.segment, v.page_offset);
    clk().pageEnd = clk().pageStart + v.page_bytes;
    clk().attr = screen::attrOrCurrent(attr);
    // The time shows at once, so the screen is complete with its first frame; the next
    // update swaps the separator.
    clk().text = clock12::timeText(now, clk().separators[0]);
    clk().countdown = kTicksPerUpdate;
    showText();
    m.wakeAfterTicks(kTicksPerUpdate);
    if (!clk().running) {
        m.setVector(kTickVector, clk().stub);
        clk().running = true;
    }
    return true;
}

void UNCLOCK12() {
    Machine& m = machine();
    // Only when nothing hooked in above the clock: unhooking then would cut that handler out.
    if (!clk().running || !(m.vector(kTickVector) == clk().stub)) return;
    m.setVector(kTickVector, clk().previous);
    clk().running = false;
}

} // namespace qx
