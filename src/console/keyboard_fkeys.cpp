// The function-key text table: entry n is the text assigned to function key n.
#include <array>
#include <string>

#include "console/console.h"
#include "console/keyboard_internal.h"

namespace qx {

namespace {

constexpr int kEntries = 48;

struct FunctionKeys {
    std::array<std::string, kEntries> texts;
};
FunctionKeys fkeys;

bool inRange(int n) { return n >= 1 && n <= kEntries; }

} // namespace

namespace kbd {
void resetFunctionKeys() { fkeys = FunctionKeys{}; }
} // namespace kbd

std::string FKEY(int n) { return inRange(n) ? fkeys.texts[static_cast<std::size_t>(n - 1)] : std::string{}; }

void SETFKEY(int n, std::string_view text) {
    if (inRange(n)) fkeys.texts[static_cast<std::size_t>(n - 1)] = std::string(text);
}

} // namespace qx
