// The current, standard and enhanced attributes. Selecting the standard attribute makes it
// current; the enhanced one is only kept for the toolkit's highlighted text.
#include <cstdint>

#include "console/console.h"
#include "console/console_state.h"
#include "console/screen_internal.h"

namespace qx {

namespace {

screen::Attributes& attrs() { return consoleState().attrs; }

} // namespace

namespace screen {
int currentAttribute() { return attrs().current; }
std::uint8_t attrOrCurrent(int attr) { return attr < 0 ? attrs().current : static_cast<std::uint8_t>(attr & 0xFF); }
} // namespace screen

int STANDARD() {
    attrs().current = attrs().standard;
    return attrs().current;
}

int STANDARD(int attr) {
    if (attr >= 0) attrs().standard = static_cast<std::uint8_t>(attr & 0xFF);
    return STANDARD();
}

int ENHANCED() {
    attrs().current = attrs().standard;
    return attrs().enhanced;
}

int ENHANCED(int attr) {
    if (attr >= 0) attrs().enhanced = static_cast<std::uint8_t>(attr & 0xFF);
    return ENHANCED();
}

int ROLOC(int attr) {
    const unsigned a = static_cast<unsigned>(attr) & 0xFF;
    return static_cast<int>(((a >> 4) | (a << 4)) & 0x77);
}

} // namespace qx
