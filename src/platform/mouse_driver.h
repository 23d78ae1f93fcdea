#pragma once
// The mouse driver behind INT 33h, fed by the terminal's mouse reports. Positions are in driver
// units: 8 per text row, and the cell width (8, or 16 on wide or tall screens and on 40-column
// screens) per text column. The driver draws nothing into video memory: its text pointer is
// applied to the picture on the way to the terminal, so saved screens stay clean.
#include <cstdint>
#include <functional>

#include "platform/host/terminal.h"

namespace qx {

class Machine;

class MouseDriver {
public:
    explicit MouseDriver(Machine& m);

    // ---- INT 33h
    int reset();                                        // 00h: returns the number of buttons
    void showPointer();                                 // 01h
    void hidePointer();                                 // 02h
    struct State { int x = 0, y = 0; std::uint8_t buttons = 0; };
    State state();                                      // 03h
    void setPosition(int x, int y);                     // 04h
    struct Press { int count = 0; int x = 0, y = 0; std::uint8_t buttons = 0; };
    Press pressData(int button);                        // 05h: presses since the last call
    void setHorizontalLimits(int min, int max);         // 07h
    void setVerticalLimits(int min, int max);           // 08h
    void setTextPointer(int type, std::uint16_t screenMask, std::uint16_t cursorMask); // 0Ah
    struct Motion { int dx = 0, dy = 0; };
    Motion motion();                                    // 0Bh: mickeys since the last call
    // 0Bh as the event handler asks it: no input is taken first, so it is safe inside a report.
    Motion motionCounters();
    // 0Ch: the handler runs from the event pump with the event bits (0 move, 1 left press,
    // 2 left release, 3 right press, 4 right release, 5 middle press, 6 middle release).
    using Handler = std::function<void(std::uint16_t events, const State& state)>;
    void setEventHandler(std::uint16_t mask, Handler handler);
    // 14h: installs a handler and its mask and hands back the ones it replaces, so that a
    // caller can put them back as it found them.
    struct EventHook {
        std::uint16_t mask = 0;
        Handler handler;
    };
    EventHook exchangeEventHandler(EventHook hook);

    // ---- the machine's side
    void onHostMouse(const host::MouseInput& in); // a report from the terminal
    int cellWidth() const;                         // units per column in the current mode
    int pointerRow() const;                        // cell to draw the pointer in, or -1
    int pointerCol() const;
    std::uint16_t screenMask() const { return screen_mask_; }
    std::uint16_t cursorMask() const { return cursor_mask_; }

private:
    void clampPosition();
    Machine& m_;
    int x_ = 0, y_ = 0;
    std::uint8_t buttons_ = 0;
    int show_count_ = -1; // shown while 0
    int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
    int press_count_[3] = {0, 0, 0};
    State press_at_[3];
    int mickey_x_ = 0, mickey_y_ = 0;
    std::uint16_t screen_mask_ = 0x77FF, cursor_mask_ = 0x7700;
    std::uint16_t event_mask_ = 0;
    Handler handler_;
};

} // namespace qx
