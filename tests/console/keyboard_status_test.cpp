#include <gtest/gtest.h>

#include "console_rig.h"
#include "platform/bda.h"

namespace qx {
namespace {

using testing::ConsoleRig;

TEST(KbdStat, ShiftStateByteAndInsertModeInBit15) {
    ConsoleRig r;
    r.m.setShiftFlags(0x12); // Scroll Lock and left Shift
    EXPECT_EQ(KBDSTAT(), 0x12);
    EXPECT_TRUE(KBDSTAT(16));
    EXPECT_TRUE(KBDSTAT(2));
    EXPECT_FALSE(KBDSTAT(8));
    SETINSMODE(true);
    EXPECT_EQ(KBDSTAT(), 0x8012);
    EXPECT_TRUE(INSMODE());
}

TEST(KbdStat, ScrollLockStaysOnWhateverElseIsHeld) {
    ConsoleRig r;
    r.term.key("ScrollLock").key("Alt-X").key("Shift-F1");
    EXPECT_EQ(WAITKEY(0), 301);
    EXPECT_TRUE(KBDSTAT(16));
    EXPECT_TRUE(KBDSTAT(8));
    EXPECT_EQ(WAITKEY(0), -10);
    EXPECT_TRUE(KBDSTAT(16));
    EXPECT_TRUE(KBDSTAT(2));
}

std::string shown(ConsoleRig& r) { return r.text(0, 60, 8); }

TEST(KeyStat, IndicatorShowsTheInsertTextOrTheBlankTextOnEveryTick) {
    ConsoleRig r;
    INSTEXT(0, 60, "[Insert]", 0x1E);
    BLANKTEXT("\xC4-");
    EXPECT_FALSE(KEYSTAT());
    EXPECT_TRUE(KEYSTAT(true));
    EXPECT_TRUE(KEYSTAT());
    r.m.setShiftFlags(0x80);
    r.term.waitTicks(1);
    EXPECT_EQ(WAITKEY(1), 0);
    EXPECT_EQ(shown(r), "[Insert]");
    EXPECT_EQ(r.attr(0, 60), 0x1E);
    EXPECT_TRUE(INSMODE()); // kept equal to the BIOS Insert state
    r.m.setShiftFlags(0x00);
    EXPECT_EQ(WAITKEY(1), 0);
    EXPECT_EQ(shown(r), std::string(8, '\xC4'));
    EXPECT_FALSE(INSMODE());
    EXPECT_EQ(r.ch(0, 68), ' '); // only the text's length

    PRINT(0, 60, "overdraw");
    EXPECT_EQ(WAITKEY(1), 0);
    EXPECT_EQ(shown(r), std::string(8, '\xC4'));

    EXPECT_FALSE(KEYSTAT(false));
    PRINT(0, 60, "overdraw");
    EXPECT_EQ(WAITKEY(2), 0);
    EXPECT_EQ(shown(r), "overdraw");
    EXPECT_FALSE(KEYSTAT(false));
}

TEST(KeyStat, BlinkingAttributeFallsBackToWhiteOnBlueAndLongTextsAreCut) {
    ConsoleRig r;
    INSTEXT(2, 0, std::string(75, 'i'), 0x9E);
    KEYSTAT(true);
    r.m.setShiftFlags(0x80);
    WAITKEY(1);
    EXPECT_EQ(r.attr(2, 0), 0x17);
    EXPECT_EQ(r.ch(2, 69), 'i');
    EXPECT_EQ(r.ch(2, 70), ' ');
}

TEST(KeyStat, TheIndicatorFollowsTheInsKeyWithoutFurtherInput) {
    ConsoleRig r;
    INSTEXT(0, 60, "[Insert]", 0x1E);
    KEYSTAT(true);
    r.term.key("Ins");
    EXPECT_EQ(WAITKEY(0), 22);
    // Nothing more is scripted: the pump may only sleep until the tick that redraws.
    for (int i = 0; i < 40 && shown(r) != "[Insert]"; ++i) WAITKEY();
    EXPECT_EQ(shown(r), "[Insert]");
}

TEST(KeyStat, LeavesTheClockInTheChainWhicheverWasHookedFirst) {
    ConsoleRig r;
    INSTEXT(0, 40, "INS", 0x1E);
    r.m.setShiftFlags(0x80);

    // Clock first, indicators on top: the clock cannot leave until the indicators go.
    CLOCK12(0, 70, 0x1F);
    KEYSTAT(true);
    UNCLOCK12();
    EXPECT_TRUE(CLOCK12());
    KEYSTAT(false);
    UNCLOCK12();
    EXPECT_FALSE(CLOCK12());

    // Indicators first, clock on top: switching the indicators off must not cut the clock out.
    KEYSTAT(true);
    CLOCK12(0, 70, 0x1F);
    KEYSTAT(false);
    PRINT(0, 40, "---");
    PRINT(0, 70, "--------");
    WAITKEY(2);
    EXPECT_EQ(r.text(0, 40, 3), "---");  // indicators off
    EXPECT_NE(r.text(0, 70, 8), "--------"); // the clock still draws
    EXPECT_TRUE(KEYSTAT(true)); // and back on, without hooking in twice
    WAITKEY(2);
    EXPECT_EQ(r.text(0, 40, 3), "INS");
}

TEST(Vectors, KeyboardAndTickVectorsAreRecordedAndPutBack) {
    testing::MachineRig r;
    Machine& m = r.m;
    const FarPtr tick = m.vector(0x1C), keyboard = m.vector(0x09);
    {
        ConsoleScope console{m};
        KEYSTAT(true);
        CLOCK12(0, 70);
        m.setVector(0x09, FarPtr{0x1234, 0x10});
        EXPECT_FALSE(m.vector(0x1C) == tick);
    }
    EXPECT_TRUE(m.vector(0x1C) == tick);
    EXPECT_TRUE(m.vector(0x09) == keyboard);
    m.catchUp(); // ticks run through the original chain only
}

TEST(FunctionKeys, TextsByNumber) {
    ConsoleRig r;
    EXPECT_EQ(FKEY(10), "");
    SETFKEY(10, "dir;");
    SETFKEY(48, "last");
    SETFKEY(49, "none");
    EXPECT_EQ(FKEY(10), "dir;");
    EXPECT_EQ(FKEY(48), "last");
    EXPECT_EQ(FKEY(0), "");
    EXPECT_EQ(FKEY(49), "");
}

} // namespace
} // namespace qx
