#pragma once
// Holds an active mouse trap off while a box of a hot function is open, so the click that
// closes the box is not turned into a key for the screen underneath; when the box closes, the
// trap comes back and whatever was typed ahead meanwhile is thrown away.
#include "platform/mouse_driver.h"

namespace qx {

class TrapPause {
public:
    TrapPause();
    ~TrapPause();
    TrapPause(const TrapPause&) = delete;
    TrapPause& operator=(const TrapPause&) = delete;

private:
    MouseDriver* driver_;
    MouseDriver::EventHook saved_;
};

} // namespace qx
