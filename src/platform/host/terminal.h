#pragma once
// The one boundary between the emulated PC and the user's terminal. The machine hands the
// terminal a picture of video memory before it sleeps, and the terminal hands back input as
// PC keystrokes (BIOS scan code and character) and mouse reports in text cells.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host/child_process.h"
#include "platform/host/clock.h"

namespace qx::host {

// Modifier bits as the BIOS shift-state byte numbers them.
enum KeyMods : std::uint8_t {
    kModRightShift = 0x01,
    kModLeftShift = 0x02,
    kModCtrl = 0x04,
    kModAlt = 0x08,
};

struct KeyInput {
    std::uint8_t scan = 0;  // BIOS scan code
    std::uint8_t ascii = 0; // character, 0 for extended keys
    std::uint8_t mods = 0;  // KeyMods held while the key was pressed, as far as the terminal tells
    bool scroll_lock = false; // the Scroll Lock toggle key (no keystroke is stored)
};

enum MouseButtons : std::uint8_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

struct MouseInput {
    int row = 0, col = 0;     // text cell of the pointer, 0-based
    std::uint8_t buttons = 0; // MouseButtons held after this report
};

struct HostEvent {
    enum Kind { Key, Mouse, Resize } kind = Key;
    KeyInput key;
    MouseInput mouse;
};

// What the terminal is asked to show: the active video page as character/attribute pairs.
struct Frame {
    const std::uint8_t* cells = nullptr; // rows * cols * 2 bytes
    int rows = 25, cols = 80;
    bool blink = false;            // attribute bit 7 means blink (true) or bright background
    bool mono = false;             // monochrome adapter: attributes read as MDA attributes
    int cursor_row = 0, cursor_col = 0;
    int cursor_start = 6, cursor_end = 7; // scan lines; start bit 5 set means hidden
    int char_height = 16;
    int pointer_row = -1, pointer_col = -1; // mouse pointer cell or -1
    // The text pointer: the cell shown is (cell AND screen mask) XOR cursor mask, as a
    // character/attribute word; the default inverts the colours and keeps the character.
    std::uint16_t pointer_screen_mask = 0x77FF, pointer_cursor_mask = 0x7700;
    bool full_redraw = false;      // the picture must be sent whole (mode or blink changed)
};

class Terminal {
public:
    virtual ~Terminal() = default;
    // Shows the frame; only what changed since the last call need be sent.
    virtual void present(const Frame& frame) = 0;
    // Waits for input until the clock reaches deadline (nullopt: no deadline). Returns the
    // events that arrived, possibly none when the deadline passed.
    virtual std::vector<HostEvent> wait(Clock& clock, std::optional<LocalMicros> deadline) = 0;
    // Input that is already there, without waiting.
    virtual std::vector<HostEvent> poll(Clock& clock) = 0;
    // The longest a wait may last when the machine asks for no wake-up of its own: the user's
    // terminal wakes at least once a second, so that the pump never sleeps unbounded; a
    // scripted terminal waits for what its script gives next (nothing: no limit).
    virtual std::optional<LocalMicros> longestWait() const { return 1'000'000; }
    virtual int rows() const = 0;
    virtual int cols() const = 0;
    virtual bool hasMouse() const = 0;
    // Pointer movement without a held button is reported only while this is on.
    virtual void trackMotion(bool on) = 0;
    virtual void bell() = 0;
    // Hands the terminal to a child process and takes it back afterwards.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Runs a program on the host with the terminal handed over to it for the time it runs.
    virtual ChildOutcome runChild(const ChildRequest& request) {
        suspend();
        const ChildOutcome out = host::runChild(request);
        resume();
        return out;
    }
};

} // namespace qx::host
