#include <gtest/gtest.h>

#include "console_rig.h"

namespace qx {
namespace {

using testing::ConsoleRig;

TEST(Tone, SoundsForTheGivenTicksAndSwitchesTheSpeakerOff) {
    const struct {
        int frequency, duration;
        std::uint32_t ticks;
    } cases[] = {{440, 5, 5}, {0, 0, 1}, {-5, -3, 1}, {2000000, 2, 2}};
    for (const auto& c : cases) {
        ConsoleRig r;
        const std::uint32_t start = r.ticks();
        TONE(c.frequency, c.duration);
        EXPECT_EQ(r.ticks() - start, c.ticks) << c.frequency;
        EXPECT_EQ(r.term.bells(), 1) << c.frequency;
        EXPECT_EQ(r.m.in(0x61) & 0x03, 0) << c.frequency;
    }
}

TEST(Tone, KeysPressedDuringAToneAreKept) {
    ConsoleRig r;
    r.term.type("a");
    TONE(880, 9);
    EXPECT_EQ(INKEY(), 'a');
}

} // namespace
} // namespace qx
