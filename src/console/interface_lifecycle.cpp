// Start-up, end and mode-change steps of the mouse services and the interface state block.
#include "console/console.h"
#include "console/interface_block.h"
#include "console/internal.h"
#include "console/mouse_internal.h"
#include "platform/mouse_driver.h"

namespace qx {

namespace {

// Text pointer that keeps the character and shows the cell's colours inverted.
constexpr std::uint16_t kScreenMask = 0x77FF;
constexpr std::uint16_t kCursorMask = 0x7700;

void applyLimits() {
    const VideoState& v = videoState();
    iface::setScreenLimits(v.max_row, v.max_col, v.mouse_cell_width);
    if (MouseDriver* d = mouse::driver()) {
        d->setVerticalLimits(0, v.max_row * 8);
        d->setHorizontalLimits(0, v.max_col * v.mouse_cell_width);
    }
}

} // namespace

void interfaceStartup() {
    iface::resetBlock();
    if (MouseDriver* d = mouse::driver()) {
        d->reset();
        applyLimits();
        d->setTextPointer(0, kScreenMask, kCursorMask);
    }
    mouse::setPointerShown(false);
}

void interfaceShutdown() {
    // Even with support switched off, a driver still installed must be left quiet and hidden.
    if (MouseDriver* d = mouse::installedDriver()) {
        d->setEventHandler(0, nullptr);
        if (mouse::pointerShown()) d->hidePointer();
    }
    mouse::setPointerShown(false);
}

void interfaceModeChanged() { applyLimits(); }

} // namespace qx
