#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_rig.h"
#include "platform/expr_calls.h"

namespace qx {
namespace {

using testing::ConsoleRig;

TEST(WaitKey, TimesOutAfterTheGivenTicksWithTheFakeClock) {
    ConsoleRig r;
    const std::uint32_t start = r.ticks();
    EXPECT_EQ(WAITKEY(18), 0);
    EXPECT_EQ(r.ticks() - start, 18u);
}

TEST(WaitKey, ReturnsAKeyThatComesBeforeTheTimeOut) {
    ConsoleRig r;
    r.term.waitTicks(5).type("k");
    const std::uint32_t start = r.ticks();
    EXPECT_EQ(WAITKEY(18), 'k');
    EXPECT_EQ(r.ticks() - start, 5u);
    EXPECT_EQ(LASTKEY(), 'k');
}

TEST(WaitKey, OnePollWithoutArgumentAndWaitingWithZero) {
    ConsoleRig r;
    EXPECT_EQ(WAITKEY(), 0);
    r.term.waitTicks(100).key("F10");
    EXPECT_EQ(WAITKEY(0), -9);
    EXPECT_THROW(WAITKEY(0), host::ScriptExhausted); // waits for good, asleep in the pump
}

TEST(WaitKey, CountsTicksAcrossMidnight) {
    ConsoleRig r({}, true, 25, 80, host::FakeClock{2001, 3, 20, 23, 59, 59});
    host::FakeClock& clock = r.clock;
    Machine& m = r.m;
    const host::LocalMicros start = clock.now();
    EXPECT_EQ(WAITKEY(36), 0); // about two seconds, the count wrapping to 0 on the way
    EXPECT_GT(clock.now() - start, 1'900'000);
    EXPECT_LT(m.tickCount(), 40u);
}

struct Call {
    std::string proc;
    int line;
    std::string var;
};

TEST(HotKeys, RunInsideAWaitNestAndTheWaitGoesOn) {
    ConsoleRig r;
    std::vector<std::string> log;
    SETPROCINFO("MAINLOOP", 12, "CHOICE");
    Call seen{};
    SETKEY(28, [&](const std::string& proc, int line, const std::string& var) {
        seen = {proc, line, var};
        log.push_back("help in");
        CSRPUT(20, 20);
        log.push_back("help read " + std::to_string(WAITKEY(0)));
        log.push_back("help out");
    });
    SETKEY(-1, [&](const std::string&, int, const std::string&) { log.push_back("f2"); });
    CSRPUT(3, 4);
    r.term.key("F1").key("F2").type("x").type("y");
    EXPECT_EQ(WAITKEY(0), 'y');
    EXPECT_EQ((std::vector<std::string>{"help in", "f2", "help read 120", "help out"}), log);
    EXPECT_EQ(seen.proc, "MAINLOOP");
    EXPECT_EQ(seen.line, 12);
    EXPECT_EQ(seen.var, "CHOICE");
    EXPECT_EQ(CSRROW(), 3); // the cursor is back where the wait had it
    EXPECT_EQ(CSRCOL(), 4);
}

TEST(HotKeys, AHotKeyAloneYieldsNoKeyAndInkeyDoesNotRunThem) {
    ConsoleRig r;
    int runs = 0;
    SETKEY(301, [&](const std::string&, int, const std::string&) { ++runs; });
    TYPEAHEAD(301);
    EXPECT_EQ(WAITKEY(), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(LASTKEY(), 301);
    TYPEAHEAD(301);
    EXPECT_EQ(INKEY(), 301);
    EXPECT_EQ(runs, 1);
}

TEST(HotKeys, BindingReturnsThePreviousProcedureAndTheTableHolds33) {
    ConsoleRig r;
    int which = 0;
    auto proc = [&](int n) { return [&, n](const std::string&, int, const std::string&) { which = n; }; };
    EXPECT_FALSE(SETKEY(300, proc(1)));
    HotKeyProc old = SETKEY(300, proc(2));
    ASSERT_TRUE(old);
    old("", 0, "");
    EXPECT_EQ(which, 1);
    EXPECT_TRUE(SETKEY(300, nullptr)); // removed
    EXPECT_FALSE(GETKEY(300));
    for (int code = 1000; code < 1033; ++code) SETKEY(code, proc(code));
    SETKEY(2000, proc(2000)); // the 34th binding does not fit
    EXPECT_FALSE(GETKEY(2000));
    EXPECT_TRUE(GETKEY(1032));
}

TEST(HotKeys, AProcedureMayRebindItsOwnKeyWhileItRuns) {
    ConsoleRig r;
    int runs = 0;
    SETKEY(28, [&](const std::string&, int, const std::string&) {
        ++runs;
        SETKEY(28, nullptr); // must not nest into itself
        TYPEAHEAD(28);
        EXPECT_EQ(WAITKEY(0), 28);
    });
    r.term.key("F1").type("z");
    EXPECT_EQ(WAITKEY(0), 'z');
    EXPECT_EQ(runs, 1);
}

TEST(HotKeys, F1IsBoundToHelpWhenTheProgramHasOne) {
    testing::MachineRig r;
    int helps = 0;
    r.m.expressions().define("help", [&] { return ++helps; });
    ConsoleScope console{r.m};
    r.term.key("F1").type("q");
    EXPECT_EQ(WAITKEY(0), 'q');
    EXPECT_EQ(helps, 1);
}

TEST(TypeAhead, TheRingHolds16AndDropsThe17th) {
    ConsoleRig r;
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(TYPEAHEAD(100 + i)) << i;
    EXPECT_FALSE(TYPEAHEAD(999));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(INKEY(), 100 + i);
    EXPECT_EQ(INKEY(), 0);
    // Wrapped round the ring once more.
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(TYPEAHEAD(i + 1));
    EXPECT_FALSE(TYPEAHEAD(999));
    EXPECT_EQ(INKEY(), 1);
}

TEST(TypeAhead, KeysStayInTheBiosBufferWhileTheQueueIsFull) {
    ConsoleRig r;
    for (int i = 0; i < 16; ++i) TYPEAHEAD(200 + i);
    r.m.storeKey(0x3B00); // F1
    r.m.storeKey(0x1E61); // a
    for (int i = 0; i < 16; ++i) EXPECT_EQ(INKEY(), 200 + i);
    EXPECT_EQ(INKEY(), 28);
    EXPECT_EQ(INKEY(), 'a');
}

TEST(TypeAhead, WaitingKeysKeepThePumpAwake) {
    ConsoleRig r;
    TYPEAHEAD(65);
    // With nothing scripted the pump would throw as soon as it tried to sleep.
    for (int i = 0; i < 50; ++i) r.m.idleQuery();
    KEYBOARD("x");
    for (int i = 0; i < 50; ++i) r.m.idleQuery();
    EXPECT_EQ(INKEY(), 'x');
}

TEST(KeyboardFill, ComesFirstReadsSemicolonAsEnterAndDiscardsTypeAhead) {
    ConsoleRig r;
    TYPEAHEAD(300);
    r.m.storeKey(0x1E61);
    KEYBOARD("a;b");
    TYPEAHEAD(5);
    EXPECT_EQ(INKEY(), 'a');
    EXPECT_EQ(INKEY(), 13);
    EXPECT_EQ(INKEY(), 'b');
    EXPECT_EQ(INKEY(), 5);
    EXPECT_EQ(INKEY(), 0);
    TYPEAHEAD(6);
    KEYBOARD("");
    EXPECT_EQ(INKEY(), 0);
}

TEST(Keys, PutKeySetsTheLastKeyWithoutQueueingIt) {
    ConsoleRig r;
    PUTKEY(27);
    EXPECT_EQ(LASTKEY(), 27);
    EXPECT_EQ(INKEY(), 0);
    EXPECT_EQ(LASTKEY(), 27); // an empty poll leaves the last key
}

TEST(Keys, TheIdleTimeoutFiresFromTheKeyPollAndItsKeyEndsTheWait) {
    ConsoleRig r;
    int fired = 0;
    r.m.expressions().define("blank", [&] {
        ++fired;
        return 0;
    });
    TIMEOUT(36, "blank()", 13);
    const std::uint32_t start = r.ticks();
    EXPECT_EQ(WAITKEY(0), 13);
    EXPECT_EQ(fired, 1);
    EXPECT_GE(r.ticks() - start, 36u);
    EXPECT_LE(r.ticks() - start, 38u);
}

} // namespace
} // namespace qx
