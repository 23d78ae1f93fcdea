// The function-key text table: entry n is the text assigned to function key n.
#include <array>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "console/keyboard_internal.h"

namespace qx {

namespace {

constexpr int kEntries = kbd::kFunctionKeyEntries;

kbd::FunctionKeys& fkeys() { return consoleState().functionKeys; }

bool inRange(int n) { return n >= 1 && n <= kEntries; }

} // namespace

std::string FKEY(int n) { return inRange(n) ? fkeys().texts[static_cast<std::size_t>(n - 1)] : std::string{}; }

void SETFKEY(int n, std::string_view text) {
    if (inRange(n)) fkeys().texts[static_cast<std::size_t>(n - 1)] = std::string(text);
}

} // namespace qx
