// The type-ahead queue (a ring of 17 slots holding at most 16 key codes, fed from MS-DOS and
// by the mouse traps) and the keyboard fill, delivered before it.
#include <array>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "console/keyboard_internal.h"
#include "platform/machine.h"

namespace qx {

namespace {

constexpr std::size_t kSlots = kbd::kQueueSlots;
constexpr int kExtended = kExtendedKey;

kbd::Queue& queue() { return consoleState().queue; }

// Takes one key out of MS-DOS: an extended key is a zero byte followed by its scan code.
std::optional<int> dosKey(Machine& m) {
    const auto first = m.dosConsoleInput();
    if (!first) return std::nullopt;
    if (*first != 0) return *first;
    const auto scan = m.dosConsoleInput();
    return kExtended + (scan ? *scan : 0);
}

} // namespace

namespace kbd {

void moveDosKeys() {
    Machine& m = machine();
    // With the queue() full, further keys stay in the BIOS buffer instead of being lost.
    while (!queue().full()) {
        const auto raw = dosKey(m);
        if (!raw) return;
        TYPEAHEAD(translate(*raw));
    }
}

bool keyWaiting() { return queue().fillAt < queue().fill.size() || !queue().empty(); }

int takeKey() {
    if (queue().fillAt < queue().fill.size()) {
        const auto ch = static_cast<unsigned char>(queue().fill[queue().fillAt++]);
        return ch == ';' ? kEnter : ch;
    }
    if (queue().empty()) return 0;
    const int code = queue().slots[queue().head];
    queue().head = (queue().head + 1) % kSlots;
    return code;
}

} // namespace kbd

bool TYPEAHEAD(int code) {
    if (queue().full()) return false;
    queue().slots[queue().tail] = code;
    queue().tail = (queue().tail + 1) % kSlots;
    return true;
}

void KEYBOARD(std::string_view text) {
    Machine& m = machine();
    // Everything typed ahead goes: what the terminal already sent, the BIOS buffer, the queue().
    m.pollInput();
    while (dosKey(m)) {
    }
    queue().head = queue().tail = 0;
    queue().fill = std::string(text);
    queue().fillAt = 0;
}

} // namespace qx
