#pragma once
// Turns ncurses mouse reports into the buttons held after each step. ncurses reports a drag as
// a position report without button bits, so the held buttons are remembered here.
#include <curses.h>

#include <cstdint>
#include <vector>

namespace qx::host {

// True for a report of movement alone (no button pressed or released).
bool isMotionOnly(mmask_t bstate);

class MouseButtonsTracker {
public:
    // The button states to report for one ncurses event, in order: one for a press, release
    // or movement, two for a click (press, then release), none for the wheel.
    std::vector<std::uint8_t> onReport(mmask_t bstate);
    std::uint8_t held() const { return held_; }
    void reset() { held_ = 0; }

private:
    std::uint8_t held_ = 0;
};

} // namespace qx::host
