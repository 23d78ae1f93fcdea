// The idle() timeout: a procedure of the shell, named by an expression text, run from the key
// poll once no key has come for the armed number of timer ticks.
//
// The BIOS tick count falls back to 0 at midnight. The idle() period is measured by adding up
// the steps the count makes between checks, a step across midnight counting the ticks up to
// the wrap plus those after it, so an idle() period simply goes on across midnight (and periods
// longer than a day still end).
#include <algorithm>
#include <cstdint>
#include <string>

#include "console/clock_text.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/internal.h"
#include "console/key_codes.h"
#include "platform/bda.h"
#include "platform/machine.h"

namespace qx {

namespace {

constexpr std::size_t kShortestText = 4; // three characters or fewer disarm
constexpr int kDefaultKey = kEsc;

IdleState& idle() { return consoleState().idle; }

std::uint32_t ticksSince(std::uint32_t before, std::uint32_t now) {
    if (now >= before) return now - before;
    return now + (bda::kTicksPerDay - std::min(before, bda::kTicksPerDay));
}

// Fires once the count is more than `ticks` past the idle() start: ask the pump for that moment.
void requestWake() {
    const std::uint64_t due = std::uint64_t(idle().ticks) + 1;
    const std::uint64_t step = std::min<std::uint64_t>(due - idle().elapsed, bda::kTicksPerDay);
    idle().wakeDue = idle().elapsed + step;
    machine().wakeAfterTicks(static_cast<std::uint32_t>(step));
}

void fire() {
    const int row = CSRROW(), col = CSRCOL();
    const std::string text = idle().text;
    const int key = idle().key;
    const unsigned changes = idle().changes;
    // Disarmed while the procedure runs, so that its own key polls cannot fire it again.
    idle().armed = false;
    const int result = EVALUATE(text);
    // Armed again for a new period, unless the procedure set the timeout itself.
    if (idle().changes == changes) {
        idle().armed = true;
        idle().started = false;
    }
    CSRPUT(row, col);
    if (result == 0 && key != 0) TYPEAHEAD(key);
}

} // namespace

std::string TIMEOUT() { return idle().text; }

std::string TIMEOUT(std::uint32_t ticks, std::string_view text) {
    ++idle().changes;
    if (text.size() < kShortestText) {
        idle().text.clear();
        idle().ticks = 0;
        idle().armed = false;
        idle().key = kDefaultKey;
    } else {
        idle().text = std::string(text);
        idle().ticks = ticks;
        idle().armed = true;
        idle().started = false;
    }
    return idle().text;
}

std::string TIMEOUT(std::uint32_t ticks, std::string_view text, int key) {
    TIMEOUT(ticks, text);
    if (text.size() >= kShortestText) idle().key = key;
    return idle().text;
}

bool idleArmed() { return idle().armed; }

void idleRestart() { idle().started = false; }

void idleCheck() {
    if (!idle().armed || idle().text.empty()) return;
    if (idle().ticks != 0) {
        const std::uint32_t now = machine().tickCount();
        if (!idle().started) {
            idle().started = true;
            idle().last = now;
            idle().elapsed = 0;
            requestWake();
            return;
        }
        idle().elapsed += ticksSince(idle().last, now);
        idle().last = now;
        if (idle().elapsed <= idle().ticks) {
            if (idle().elapsed >= idle().wakeDue) requestWake(); // a period longer than one wake
            return;
        }
    }
    fire();
}

void idleStartup() { clock12::startup(); }

void idleShutdown() {
    idle() = IdleState{};
    clock12::shutdown();
}

} // namespace qx
