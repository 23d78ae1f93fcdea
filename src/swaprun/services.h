#pragma once
// Software interrupts as the engine makes them: registers in, registers out.
#include <cstdint>

#include "platform/machine.h"
#include "platform/regs.h"

namespace qx::swaprun {

inline Regs call(Machine& m, std::uint8_t n, Regs r) {
    m.intr(n, r);
    return r;
}
inline Regs withAx(std::uint16_t ax) {
    Regs r;
    r.ax = ax;
    return r;
}
inline Regs withAh(std::uint8_t ah) { return withAx(static_cast<std::uint16_t>(ah << 8)); }

constexpr std::uint8_t kDosInt = 0x21, kVideoInt = 0x10, kKeyboardInt = 0x16, kEmsInt = 0x67, kMultiplexInt = 0x2F;
constexpr std::uint16_t kPicMaskPort = 0x21;

} // namespace qx::swaprun
