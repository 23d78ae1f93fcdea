#include "console/clock_text.h"

namespace qx::clock12 {

std::array<char, 8> timeText(std::uint32_t ticks, char separator) {
    // An hour counts as 65544 ticks and a minute as 1092, in halves to stay within 16 bits.
    const std::uint32_t half = ticks >> 1;
    std::uint32_t hour = half / 32772;
    std::uint32_t minute = (2 * (half % 32772)) / 1092;
    if (minute >= 60) { // the last second or so of an hour shows the next one
        minute = 0;
        ++hour;
    }
    hour %= 24; // midnight again after the last second of the day
    const bool pm = hour >= 12;
    std::uint32_t shown = hour % 12;
    if (shown == 0) shown = 12;
    return {shown >= 10 ? '1' : ' ', static_cast<char>('0' + shown % 10), separator,
            static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10), ' ', pm ? 'p' : 'a', 'm'};
}

} // namespace qx::clock12
