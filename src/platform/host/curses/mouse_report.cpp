#include "platform/host/curses/mouse_report.h"

#include "platform/host/terminal.h"

namespace qx::host {

namespace {
struct ButtonBits {
    mmask_t pressed, released, clicks;
    std::uint8_t pc;
};
// ncurses numbers buttons left, middle, right; the PC mouse driver left, right, middle.
const ButtonBits kButtons[] = {
    {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED, kLeftButton},
    {BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED | BUTTON2_DOUBLE_CLICKED | BUTTON2_TRIPLE_CLICKED, kMiddleButton},
    {BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED | BUTTON3_TRIPLE_CLICKED, kRightButton},
};
} // namespace

bool isMotionOnly(mmask_t bstate) {
    for (const auto& b : kButtons)
        if (bstate & (b.pressed | b.released | b.clicks)) return false;
    return (bstate & REPORT_MOUSE_POSITION) != 0;
}

std::vector<std::uint8_t> MouseButtonsTracker::onReport(mmask_t bstate) {
    std::vector<std::uint8_t> out;
    bool changed = false;
    for (const auto& b : kButtons) {
        if (bstate & b.pressed) held_ |= b.pc, changed = true;
        if (bstate & b.released) held_ &= static_cast<std::uint8_t>(~b.pc), changed = true;
    }
    for (const auto& b : kButtons)
        if (bstate & b.clicks) {
            out.push_back(static_cast<std::uint8_t>(held_ | b.pc));
            out.push_back(held_);
            return out;
        }
    if (changed || (bstate & REPORT_MOUSE_POSITION)) out.push_back(held_);
    return out;
}

} // namespace qx::host
