#include <gtest/gtest.h>

#include <vector>

#include "console_rig.h"
#include "platform/bda.h"
#include "platform/expr_calls.h"

namespace qx {
namespace {

using Rig = testing::ConsoleRig;

// A procedure for the expression text that notes the tick count of every call.
struct Proc {
    std::vector<std::uint32_t> calls;
    int result = 1;
    std::function<void()> body;
    void define(Machine& m, const char* name) {
        m.expressions().define(name, [this, &m] {
            calls.push_back(m.tickCount());
            if (body) body();
            return result;
        });
    }
};

TEST(IdleTimeout, FiresOnceTheCountIsMoreThanTheTicksPastTheIdleStart) {
    struct Case { std::uint32_t ticks, idleFor; std::vector<std::uint32_t> firedAt; } cases[] = {
        {100, 100, {}},
        {100, 101, {101}},
        {100, 250, {101, 202}}, // each firing starts a new period
        {1, 5, {2, 4}},
    };
    for (const Case& c : cases) {
        Rig r;
        Proc blk;
        blk.define(r.m, "blkscreen");
        EXPECT_EQ(TIMEOUT(c.ticks, "BlkScreen()", 0), "BlkScreen()"); // names match without case
        const std::uint32_t start = r.m.tickCount();
        r.term.waitTicks(c.idleFor).type("k");
        EXPECT_EQ(WAITKEY(0), 'k');
        std::vector<std::uint32_t> firedAt;
        for (auto t : blk.calls) firedAt.push_back(t - start);
        EXPECT_EQ(firedAt, c.firedAt) << c.ticks << " ticks, idle for " << c.idleFor;
    }
}

TEST(IdleTimeout, KeysRestartThePeriod) {
    Rig r;
    Proc blk;
    blk.define(r.m, "blkscreen");
    TIMEOUT(5400, "blkscreen()", 0);
    for (char c : std::string("abcdef")) {
        r.term.waitTicks(5300).type(std::string(1, c));
        EXPECT_EQ(WAITKEY(0), c);
    }
    EXPECT_TRUE(blk.calls.empty());
    const std::uint32_t start = r.m.tickCount();
    r.term.waitTicks(6000).type("z");
    EXPECT_EQ(WAITKEY(0), 'z');
    ASSERT_EQ(blk.calls.size(), 1u);
    EXPECT_EQ(blk.calls[0] - start, 5401u);
}

TEST(IdleTimeout, SleepsUntilTheMomentItFires) {
    Rig r;
    Proc quiet;
    quiet.result = 0;
    quiet.define(r.m, "quiet");
    TIMEOUT(50, "quiet()", 13);
    const std::uint32_t start = r.m.tickCount();
    const int waitsBefore = r.term.waits();
    // Nothing scripted: only the requested wake-up can end the sleep.
    EXPECT_EQ(WAITKEY(0), 13); // the false result arrives as the key
    EXPECT_EQ(r.m.tickCount() - start, 51u);
    EXPECT_EQ(r.term.waits() - waitsBefore, 1);
}

TEST(IdleTimeout, FalseResultQueuesEscUnlessAKeyWasGiven) {
    Rig r;
    Proc quiet;
    quiet.result = 0;
    quiet.define(r.m, "quiet");
    TIMEOUT(10, "quiet()");
    EXPECT_EQ(WAITKEY(0), 27);
    TIMEOUT(10, "quiet()", 0);
    r.term.waitTicks(15).type("k");
    EXPECT_EQ(WAITKEY(0), 'k'); // key 0: nothing is queued
    EXPECT_EQ(quiet.calls.size(), 2u);
}

TEST(IdleTimeout, ShortTextsDisarm) {
    Rig r;
    Proc blk;
    blk.define(r.m, "abc");
    EXPECT_EQ(TIMEOUT(), "");
    TIMEOUT(10, "abcd()", 0);
    EXPECT_EQ(TIMEOUT(), "abcd()");
    EXPECT_EQ(TIMEOUT(0, "", 0), "");
    EXPECT_EQ(TIMEOUT(), "");
    EXPECT_EQ(TIMEOUT(10, "abc", 0), "");
    r.term.waitTicks(1000).type("k");
    EXPECT_EQ(WAITKEY(0), 'k');
    EXPECT_TRUE(blk.calls.empty());
}

TEST(IdleTimeout, ProcedureRunsDisarmedAndTheCursorComesBack) {
    Rig r;
    Proc blk;
    int depth = 0, deepest = 0;
    blk.body = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        CSRPUT(0, 0);
        EXPECT_EQ(WAITKEY(20), 0); // its own idle polls must not fire it again
        --depth;
    };
    blk.define(r.m, "blkscreen");
    CSRPUT(5, 7);
    TIMEOUT(10, "blkscreen()", 0);
    r.term.waitTicks(35).type("k"); // after the first call, before the second
    EXPECT_EQ(WAITKEY(0), 'k');
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(blk.calls.size(), 1u);
    EXPECT_EQ(CSRROW(), 5);
    EXPECT_EQ(CSRCOL(), 7);
}

TEST(IdleTimeout, ProcedureThatDisarmsStaysDisarmed) {
    Rig r;
    Proc once;
    once.body = [] { TIMEOUT(0, "", 0); };
    once.define(r.m, "once");
    TIMEOUT(10, "once()", 0);
    r.term.waitTicks(100).type("k");
    EXPECT_EQ(WAITKEY(0), 'k');
    EXPECT_EQ(once.calls.size(), 1u);
    EXPECT_EQ(TIMEOUT(), "");
}

TEST(IdleTimeout, PeriodGoesOnAcrossMidnight) {
    Rig r({}, true, 25, 80, host::FakeClock{2001, 3, 20, 23, 59, 58});
    Proc blk;
    blk.define(r.m, "blkscreen");
    TIMEOUT(100, "blkscreen()", 0);
    const std::uint32_t start = r.m.tickCount();
    ASSERT_GT(start + 101, bda::kTicksPerDay); // the count wraps during the period
    r.term.waitTicks(150).type("k");
    EXPECT_EQ(WAITKEY(0), 'k');
    ASSERT_EQ(blk.calls.size(), 1u);
    EXPECT_EQ(blk.calls[0], start + 101 - bda::kTicksPerDay);
}

} // namespace
} // namespace qx
