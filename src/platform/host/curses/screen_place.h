#pragma once
// Where the PC's screen sits in a terminal window larger than the screen mode: centred, with
// a black margin around it (the PC's screen was the whole monitor; a window has room to
// spare). Mouse reports then arrive in window cells and are turned into screen cells. Pure,
// so that both can be checked without a terminal.
#include <cstdint>
#include <optional>

#include "platform/host/terminal.h"

namespace qx::host {

// The window cell of the screen's top-left corner.
struct ScreenPlace {
    int top = 0, left = 0;
    friend bool operator==(const ScreenPlace&, const ScreenPlace&) = default;
};

// A rows x cols screen centred in a window of windowRows x windowCols (an odd cell to spare
// goes below and to the right); at the top left when the window is not larger.
ScreenPlace centredIn(int rows, int cols, int windowRows, int windowCols);

// Mouse reports from window cells to cells of the screen placed at `place`. A press in the
// margin, with no button held before, is on nothing of the screen: it and every report until
// all buttons are up again are dropped (a screen of no size, nothing drawn yet, has no
// margin). Anything else passes, moved by the place; the mouse
// driver keeps a pointer that left the screen on its edge, as a PC mouse stops there.
class PointerPlacement {
public:
    std::optional<MouseInput> onReport(const MouseInput& inWindow, ScreenPlace place, int rows, int cols);

private:
    bool margin_press_ = false;
    std::uint8_t held_ = 0; // buttons held in the last report
};

} // namespace qx::host
