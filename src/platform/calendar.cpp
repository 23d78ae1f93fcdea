#include "platform/calendar.h"

#include <array>

#include "platform/machine.h"

namespace qx {

CalendarDate today(Machine& m) {
    const auto c = host::civil(m.clock().now());
    return {c.year, c.month, c.day, c.weekday};
}

double secondsSinceMidnight(Machine& m) {
    const auto c = host::civil(m.clock().now());
    return c.hour * 3600.0 + c.minute * 60.0 + c.second + c.micros / 1e6;
}

const std::string& weekdayName(int weekday) {
    static const std::array<std::string, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
    return names[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

const std::string& monthName(int month) {
    static const std::array<std::string, 12> names = {"January", "February", "March",     "April",
                                                      "May",     "June",     "July",      "August",
                                                      "September", "October", "November", "December"};
    return names[static_cast<std::size_t>(((month - 1) % 12 + 12) % 12)];
}

} // namespace qx
