#pragma once
// xterm mouse reports, as the key decoder reads them (X10 and SGR forms), and the buttons held
// after each. A terminal reports presses, releases and movement; which buttons are held is
// remembered here, since an X10 release does not say which button went up.
#include <cstdint>
#include <optional>

namespace qx::host {

struct MouseReport {
    enum Action { Press, Release, Motion, Wheel } action = Press;
    int button = 0;       // 0 left, 1 middle, 2 right; -1 for an X10 release or movement alone
    int row = 0, col = 0; // text cell, 0-based
};

// The report a button code of xterm's encoding stands for (modifier bits ignored); release
// is true for SGR's final 'm'.
MouseReport mouseReport(int code, int row, int col, bool release);

class MouseButtonsTracker {
public:
    // The buttons held after the report (MouseButtons bits), or nothing for the wheel.
    std::optional<std::uint8_t> onReport(const MouseReport& report);
    std::uint8_t held() const { return held_; }
    void reset() { held_ = 0; }

private:
    std::uint8_t held_ = 0;
};

} // namespace qx::host
