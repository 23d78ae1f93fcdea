#pragma once
// The menu's clock on its screen: the time of day as the status line shows it.
#include <string_view>

namespace qx::bench {

// Whether the text holds a time such as " 9:05 am" or "12 30 pm": the hour's two places (a
// blank or 1, then a digit), the colon or the blank of its blink, the minutes, " am" or " pm".
bool showsMenuClock(std::string_view seen);

} // namespace qx::bench
