#include "platform/host/curses/screen_place.h"

#include <algorithm>

namespace qx::host {

ScreenPlace centredIn(int rows, int cols, int windowRows, int windowCols) {
    return {std::max(0, (windowRows - rows) / 2), std::max(0, (windowCols - cols) / 2)};
}

std::optional<MouseInput> PointerPlacement::onReport(const MouseInput& inWindow, ScreenPlace place, int rows, int cols) {
    const MouseInput onScreen{inWindow.row - place.top, inWindow.col - place.left, inWindow.buttons};
    // Before anything is drawn there is no screen to miss.
    const bool inside = rows <= 0 || cols <= 0 || (onScreen.row >= 0 && onScreen.row < rows && onScreen.col >= 0 && onScreen.col < cols);
    const std::uint8_t before = held_;
    held_ = inWindow.buttons;
    if (margin_press_) {
        if (held_ == 0) margin_press_ = false;
        return std::nullopt;
    }
    if (before == 0 && held_ != 0 && !inside) {
        margin_press_ = true;
        return std::nullopt;
    }
    return onScreen;
}

} // namespace qx::host
