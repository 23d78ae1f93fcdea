#pragma once
// Everything the console services remember between calls, in one object. A ConsoleScope owns
// one and makes it current; the scope it replaced gets its own back when it ends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/interface_block.h"
#include "console/internal.h"
#include "console/key_codes.h"
#include "platform/machine.h"

namespace qx {

namespace screen {
struct Attributes {
    std::uint8_t current = 0x07;
    std::uint8_t standard = 0x07;
    std::uint8_t enhanced = 0x70;
};
struct CursorState {
    std::uint8_t start = 6, end = 7; // the current shape
    bool shown = true;               // the last of CSRON / CSROFF was CSRON
};
} // namespace screen

namespace mouse {
enum class Presence { Untested, Present, Absent };
// Trap table: left, right, middle press keys; up, down, left, right movement keys; the event
// mask. Beside it the movement throttle's counter.
struct Traps {
    std::array<std::uint16_t, 8> table{};
    int throttle = 0;
};
} // namespace mouse

namespace kbd {
struct Keys {
    int current = 0;
    int last = 0;
};

inline constexpr std::size_t kQueueSlots = 17;
struct Queue {
    std::array<int, kQueueSlots> slots{};
    std::size_t head = 0; // next to read
    std::size_t tail = 0; // next to write
    std::string fill;
    std::size_t fillAt = 0;

    bool empty() const { return head == tail; }
    bool full() const { return (tail + 1) % kQueueSlots == head; }
};

inline constexpr std::size_t kHotKeyBindings = 33;
struct Binding {
    int code = 0;
    HotKeyProc proc; // empty: the slot is free
};
struct HotKeys {
    std::array<Binding, kHotKeyBindings> table;
    std::string procName; // what SETPROCINFO last gave
    int line = 0;
    std::string field;
};

inline constexpr int kFunctionKeyEntries = 48;
struct FunctionKeys {
    std::array<std::string, kFunctionKeyEntries> texts;
};

struct ReadsState {
    // Enter, Esc, Ctrl-End, Ctrl-Home, PgUp, PgDn, Up, Down, and free slots.
    std::array<int, 20> exitKeys{kEnter, kEsc, kCtrlEnd, kCtrlHome, kPgUp, kPgDn, kUp, kDown};
};

inline constexpr std::size_t kIndicatorTextMax = 70;
struct IndicatorSlot {
    int row = 0, col = 0;
    std::uint8_t attr = 0x07;
    std::string text; // empty: never drawn
};
struct Status {
    bool insertMode = false;
    // Insert, Caps Lock, Num Lock, Scroll Lock: only the first is settable.
    std::array<IndicatorSlot, 4> slots;
    std::array<char, kIndicatorTextMax> blank = [] {
        std::array<char, kIndicatorTextMax> b{};
        b.fill(' ');
        return b;
    }();
    bool on = false;     // the indicators are switched on
    bool hooked = false; // the handler sits in the tick chain
    FarPtr stub;
    FarPtr previous;
    // Where the indicators draw, taken when they were switched on.
    std::uint32_t pageStart = 0, pageEnd = 0;
    int bytesPerRow = 160;
    bool snow = false;
    int drawnLocks = -1; // lock bits shown by the last tick, -1 before the first
    bool tickAsked = false;
};

// The keyboard and timer-tick vectors found at start-up, put back at the end.
struct Vectors {
    FarPtr keyboard;
    FarPtr tick;
};
} // namespace kbd

struct IdleState {
    bool armed = false;
    std::uint32_t ticks = 0;
    std::string text;
    int key = kEsc;
    unsigned changes = 0; // counts TIMEOUT calls that armed or disarmed

    bool started = false;      // an idle start has been taken
    std::uint32_t last = 0;    // tick count at the last check
    std::uint64_t elapsed = 0; // ticks since the idle start
    std::uint64_t wakeDue = 0; // elapsed ticks at which the pump was asked to wake us
};

struct ClockState {
    bool running = false;
    FarPtr stub;                 // where the handler sits in the program's code
    FarPtr previous;             // the tick vector to put back and chain to
    std::uint32_t cell = 0;      // linear address of the first cell
    std::uint32_t pageStart = 0; // the display page the clock was placed on
    std::uint32_t pageEnd = 0;
    std::uint8_t attr = 0x07;
    bool snow = false;
    int countdown = 1;
    char separators[2] = {':', ' '};
    std::array<char, 8> text{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};

struct ConsoleState {
    explicit ConsoleState(Machine& m) : machine(m) {}

    Machine& machine;
    // screen services
    VideoState video;
    screen::Attributes attrs;
    std::array<std::uint8_t, 8> boxFrame{218, 196, 191, 179, 217, 196, 192, 179}; // BOX's last frame
    screen::CursorState cursor;
    // interface state block and mouse services
    std::array<std::uint8_t, iface::kBlockSize> block{};
    mouse::Presence presence = mouse::Presence::Untested;
    bool pointerShown = false;
    mouse::Traps traps;
    // keyboard services
    kbd::Keys keys;
    kbd::Queue queue;
    kbd::HotKeys hotKeys;
    kbd::FunctionKeys functionKeys;
    kbd::ReadsState reads;
    kbd::Status status;
    kbd::Vectors vectors;
    // idle timeout and on-screen clock
    IdleState idle;
    ClockState clock;
};

// The state of the current console; throws std::logic_error when no ConsoleScope is alive.
ConsoleState& consoleState();

} // namespace qx
