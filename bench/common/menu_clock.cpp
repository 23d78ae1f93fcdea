#include "menu_clock.h"

namespace qx::bench {

bool showsMenuClock(std::string_view seen) {
    const auto digit = [](char c, char last) { return c >= '0' && c <= last; };
    for (std::size_t at = seen.find('m', 7); at != std::string_view::npos; at = seen.find('m', at + 1)) {
        const std::string_view t = seen.substr(at - 7, 8);
        if ((t[0] == ' ' || t[0] == '1') && digit(t[1], '9') && (t[2] == ':' || t[2] == ' ') && digit(t[3], '5') &&
            digit(t[4], '9') && t[5] == ' ' && (t[6] == 'a' || t[6] == 'p'))
            return true;
    }
    return false;
}

} // namespace qx::bench
