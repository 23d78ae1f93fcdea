/*
 * Formats a number with leading zeros to an exact width, so that comparing the strings compares
 * the numbers. With width 6 and 2 decimals, 12.5 gives "012.50"; -12.5 is formatted as "12.50" in
 * the 5 places left and becomes ",87.49". The comma sorts below the digits in ASCII.
 */
#include "platform/table/numeric_key.h"

#include <cmath>
#include <cstdio>

namespace qx::table {

std::optional<std::string> numericKey(double value, int width, int decimals) {
    if (width <= 0 || width > 64 || decimals < 0 || decimals >= width || !std::isfinite(value)) return std::nullopt;
    const bool negative = value < 0;
    const int digitsWidth = negative ? width - 1 : width;
    char buf[96];
    const int n = std::snprintf(buf, sizeof buf, "%0*.*f", digitsWidth, decimals, std::fabs(value));
    // snprintf widens a number that doesn't fit and returns the full length, even beyond the
    // buffer, so this test must come before buf is used.
    if (n != digitsWidth) return std::nullopt; // too wide: STR would give asterisks
    std::string key(buf, static_cast<std::size_t>(n));
    if (negative) {
        // -0 after rounding is zero, not a negative key.
        if (key.find_first_not_of("0.") == std::string::npos) return numericKey(0.0, width, decimals);
        for (char& c : key)
            if (c >= '0' && c <= '9') c = static_cast<char>('9' - (c - '0'));
        key.insert(key.begin(), ',');
    }
    return key;
}

} // namespace qx::table
