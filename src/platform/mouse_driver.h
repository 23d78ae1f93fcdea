#pragma once
// The mouse driver behind INT 33h, fed by the terminal's mouse reports. Positions are in driver
// units: 8 per text row, and 8 (16 on wide screens) per text column.
#include <cstdint>

#include "platform/host/terminal.h"

namespace qx {

class Machine;

class MouseDriver {
public:
    explicit MouseDriver(Machine& m);

    // A report from the terminal (run by the event pump).
    void onHostMouse(const host::MouseInput& in);

    // The cell to draw the text pointer in, or -1 while the pointer is hidden.
    int pointerRow() const;
    int pointerCol() const;

    // Last reported state, in text cells.
    int cellRow() const { return row_; }
    int cellCol() const { return col_; }
    std::uint8_t buttons() const { return buttons_; }

private:
    Machine& m_;
    int row_ = 0, col_ = 0;
    std::uint8_t buttons_ = 0;
    int show_count_ = -1; // the driver's pointer counter: shown while 0
};

} // namespace qx
