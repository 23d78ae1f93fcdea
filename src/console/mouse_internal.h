#pragma once
// What the mouse services share between their files.

#include "platform/mouse_driver.h"

namespace qx {

namespace mouse {

// The driver when mouse support is on and the presence test passed (run once, lazily); null
// otherwise, and every mouse function then gives its neutral answer.
MouseDriver* driver();
// The driver when one is installed, whether or not support is switched off (for the end steps).
MouseDriver* installedDriver();
// The pointer state flag, kept beside the driver's own counter.
bool pointerShown();
void setPointerShown(bool shown);
// Driver units across one text cell (8 down one).
int cellWidth();
// Direction of a movement: 0 none, 1 up, 2 right, 3 down, 4 left; sideways wins a tie.
int direction(const MouseDriver::Motion& mo);

} // namespace mouse
} // namespace qx
