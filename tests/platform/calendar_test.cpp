#include <gtest/gtest.h>

#include "platform/calendar.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"
#include "machine_rig.h"

namespace qx {
namespace {

TEST(Calendar, DatesAndNames) {
    struct Case { int y, m, d; const char* weekday; const char* month; };
    const Case cases[] = {{2001, 3, 20, "Tuesday", "March"},
                          {1990, 1, 9, "Tuesday", "January"},
                          {2000, 2, 29, "Tuesday", "February"},
                          {2026, 12, 22, "Tuesday", "December"},
                          {1980, 1, 1, "Tuesday", "January"},
                          {2099, 12, 31, "Thursday", "December"}};
    for (const auto& c : cases) {
        testing::MachineRig r({}, true, 25, 80, host::FakeClock{c.y, c.m, c.d, 23, 59, 30});
        Machine& m = r.m;
        const auto t = today(m);
        EXPECT_EQ(t.day, c.d);
        EXPECT_EQ(weekdayName(t.weekday), c.weekday) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(monthName(t.month), c.month);
        EXPECT_DOUBLE_EQ(secondsSinceMidnight(m), 86370.0);
    }
}

} // namespace
} // namespace qx
