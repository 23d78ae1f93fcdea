#include "hotfuncs/trap_pause.h"

#include "console/console.h"
#include "platform/machine.h"

namespace qx {

TrapPause::TrapPause() : driver_(ISMOUSE() ? machine().mouse() : nullptr) {
    if (driver_) saved_ = driver_->exchangeEventHandler({});
}

TrapPause::~TrapPause() {
    KEYBOARD("");
    if (driver_) driver_->exchangeEventHandler(std::move(saved_));
}

} // namespace qx
