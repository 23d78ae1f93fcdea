#include <gtest/gtest.h>

#include <string>

#include "console/clock_text.h"
#include "console_rig.h"
#include "platform/bda.h"

namespace qx {
namespace {

using Rig = testing::ConsoleRig;

constexpr std::uint32_t kHour = 65544, kMinute = 1092;

std::string text(std::uint32_t ticks, char sep) {
    const auto t = clock12::timeText(ticks, sep);
    return std::string(t.begin(), t.end());
}

TEST(ClockText, TwelveHourFormWithBlankLeadingDigit) {
    struct Case { std::uint32_t ticks; char sep; const char* shown; } cases[] = {
        {0, ':', "12:00 am"},
        {12 * kHour, ':', "12:00 pm"},
        {13 * kHour + 30 * kMinute, ' ', " 1 30 pm"},
        {14 * kHour + 5 * kMinute, ':', " 2:05 pm"},
        {11 * kHour + 59 * kMinute, ':', "11:59 am"},
        {10 * kHour + 9 * kMinute, ':', "10:09 am"},
        {23 * kHour + 59 * kMinute, ':', "11:59 pm"},
        {2 * kHour - 1, ':', " 2:00 am"},             // minute 60 shows as the next hour
        {bda::kTicksPerDay - 1, ':', "12:00 am"},     // and the last one of the day as midnight
        {12 * kHour - 1, ':', "12:00 pm"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.ticks, c.sep), c.shown) << c.ticks;
}

std::string cells(Machine& m, int row, int col, int n, std::uint8_t* attr = nullptr) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = linear(0xB800, static_cast<std::uint16_t>((row * 80 + col + i) * 2));
        s += static_cast<char>(m.rb(a));
        if (attr) *attr = m.rb(a + 1);
    }
    return s;
}

TEST(Clock, KeepsTheTimeOnScreenWithOneWakeUpPerChange) {
    Rig r({}, true, 25, 80, host::FakeClock{2001, 3, 20, 0, 0, 0});
    EXPECT_FALSE(CLOCK12());
    EXPECT_TRUE(CLOCK12(1, 70, 0x1E));
    EXPECT_TRUE(CLOCK12());
    const std::uint32_t start = r.m.tickCount();
    // Shown at once, with no tick in between.
    std::uint8_t attr = 0;
    EXPECT_EQ(cells(r.m, 1, 70, 8, &attr), "12:00 am");
    EXPECT_EQ(attr, 0x1E);
    EXPECT_EQ(r.m.tickCount(), start);
    // Nothing scripted: every sleep ends at the clock's own wake-up.
    r.m.idle();
    EXPECT_EQ(cells(r.m, 1, 70, 8), "12 00 am"); // the first update shows a space
    EXPECT_EQ(r.m.tickCount() - start, 18u);
    r.m.idle();
    EXPECT_EQ(cells(r.m, 1, 70, 8), "12:00 am");
    EXPECT_EQ(r.m.tickCount() - start, 36u);
    for (int i = 0; i < 61; ++i) r.m.idle(); // about a minute, in 18-tick steps
    EXPECT_EQ(r.m.tickCount() - start, 36u + 61 * 18);
    EXPECT_EQ(cells(r.m, 1, 70, 8), "12 01 am");
}

TEST(Clock, AboutOneWakeUpASecondWhileAKeyWaitGoesOn) {
    Rig r;
    CLOCK12(1, 70, 0x1E);
    const int before = r.term.waits();
    r.term.waitTicks(182).type("k"); // ten seconds
    EXPECT_EQ(WAITKEY(0), 'k');
    const int wakes = r.term.waits() - before;
    EXPECT_GE(wakes, 10);
    EXPECT_LE(wakes, 13);
}

TEST(Clock, RedrawsItsCellsOnEveryTick) {
    Rig r;
    CLOCK12(0, 0, 0x70);
    r.m.idle();
    const std::string shown = cells(r.m, 0, 0, 8);
    r.m.wb(linear(0xB800, 4), 'X');
    r.term.waitTicks(1);
    r.m.idle();
    EXPECT_EQ(cells(r.m, 0, 0, 8), shown);
}

TEST(Clock, DefaultAttributeAndNothingPastThePage) {
    Rig r;
    STANDARD(0x4F);
    CLOCK12(24, 76); // only four of the eight cells fit on the page
    r.m.wb(linear(0xB800, 4000), 0x55);
    r.m.idle();
    std::uint8_t attr = 0;
    cells(r.m, 24, 76, 4, &attr);
    EXPECT_EQ(attr, 0x4F);
    EXPECT_EQ(r.m.rb(linear(0xB800, 4000)), 0x55);
}

TEST(Clock, MovingKeepsOneHandlerAndStoppingPutsTheVectorBack) {
    Rig r;
    const FarPtr original = r.m.vector(0x1C);
    CLOCK12(1, 70, 0x1E);
    const FarPtr hooked = r.m.vector(0x1C);
    CLOCK12(3, 10, 0x2F);
    EXPECT_EQ(r.m.vector(0x1C), hooked);
    r.m.idle();
    std::uint8_t attr = 0;
    EXPECT_EQ(cells(r.m, 3, 12, 1, &attr), " ");
    EXPECT_EQ(attr, 0x2F);
    UNCLOCK12();
    EXPECT_FALSE(CLOCK12());
    EXPECT_EQ(r.m.vector(0x1C), original);
    // Stopped, the cells stay as they were.
    const std::string last = cells(r.m, 3, 10, 8);
    const std::uint32_t stopped = r.m.tickCount();
    r.m.wakeAfterTicks(40);
    while (r.m.tickCount() - stopped < 40) r.m.idle();
    EXPECT_EQ(cells(r.m, 3, 10, 8), last);
}

TEST(Clock, UnhooksOnlyItselfFromTheTickChain) {
    Rig r({}, true, 25, 80, host::FakeClock{2001, 3, 20, 0, 0, 0});
    const FarPtr original = r.m.vector(0x1C);
    CLOCK12(1, 70, 0x1E);
    KEYSTAT(true);
    UNCLOCK12();
    EXPECT_TRUE(CLOCK12()); // the indicators sit above it
    const std::uint32_t start = r.m.tickCount();
    while (r.m.tickCount() - start < 19) r.m.idle();
    EXPECT_EQ(cells(r.m, 1, 70, 8), "12:00 am"); // still chained and counting
    KEYSTAT(false);
    UNCLOCK12();
    EXPECT_FALSE(CLOCK12());
    EXPECT_EQ(r.m.vector(0x1C), original);
}

TEST(Clock, EndOfTheProgramTakesItOut) {
    testing::MachineRig r;
    Machine& m = r.m;
    const FarPtr original = m.vector(0x1C);
    {
        ConsoleScope console(m);
        CLOCK12(1, 70, 0x1E);
    }
    EXPECT_EQ(m.vector(0x1C), original);
    r.clock.advance(10'000'000);
    m.tickCount(); // ticks run with nothing of the console left
}

} // namespace
} // namespace qx
