#pragma once
// The calendar the shell's date texts are made from: today's date with English weekday and
// month names, and seconds since midnight with fractions, from the machine's clock.
#include <string>

namespace qx {

class Machine;

struct CalendarDate {
    int year, month, day; // month 1-12
    int weekday;          // 0 = Sunday
};

CalendarDate today(Machine& m);
double secondsSinceMidnight(Machine& m);
const std::string& weekdayName(int weekday); // "Sunday" ... "Saturday"
const std::string& monthName(int month);     // "January" ... "December"

} // namespace qx
