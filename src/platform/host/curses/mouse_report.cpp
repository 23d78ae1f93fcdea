#include "platform/host/curses/mouse_report.h"

#include "platform/host/terminal.h"

namespace qx::host {

namespace {

constexpr int kButtonBits = 0x03;  // 0-2 a button, 3 none (X10: released)
constexpr int kMotionBit = 0x20;
constexpr int kWheelBit = 0x40;    // buttons 4 and up: the wheel and extra buttons
constexpr int kExtraBit = 0x80;

// xterm numbers buttons left, middle, right; the PC mouse driver left, right, middle.
constexpr std::uint8_t kPcButton[] = {kLeftButton, kMiddleButton, kRightButton};

} // namespace

MouseReport mouseReport(int code, int row, int col, bool release) {
    MouseReport r;
    r.row = row, r.col = col;
    const int b = code & kButtonBits;
    r.button = b == 3 ? -1 : b;
    if (code & (kWheelBit | kExtraBit)) r.action = MouseReport::Wheel;
    else if (code & kMotionBit) r.action = MouseReport::Motion;
    else if (release || b == 3) r.action = MouseReport::Release;
    else r.action = MouseReport::Press;
    return r;
}

std::optional<std::uint8_t> MouseButtonsTracker::onReport(const MouseReport& r) {
    const std::uint8_t bit = r.button >= 0 && r.button <= 2 ? kPcButton[r.button] : 0;
    switch (r.action) {
    case MouseReport::Wheel:
        return std::nullopt;
    case MouseReport::Press:
    case MouseReport::Motion: // movement with a button says that button is held
        held_ |= bit;
        break;
    case MouseReport::Release:
        held_ = bit ? static_cast<std::uint8_t>(held_ & ~bit) : 0;
        break;
    }
    return held_;
}

} // namespace qx::host
