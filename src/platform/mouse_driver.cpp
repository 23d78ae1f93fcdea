#include "platform/mouse_driver.h"

#include "platform/machine.h"

namespace qx {

MouseDriver::MouseDriver(Machine& m) : m_(m) {}

void MouseDriver::onHostMouse(const host::MouseInput& in) {
    row_ = in.row;
    col_ = in.col;
    buttons_ = in.buttons;
}

int MouseDriver::pointerRow() const { return show_count_ >= 0 ? row_ : -1; }
int MouseDriver::pointerCol() const { return show_count_ >= 0 ? col_ : -1; }

} // namespace qx
