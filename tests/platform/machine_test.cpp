#include <gtest/gtest.h>

#include "machine_rig.h"

#include "platform/bda.h"
#include "platform/host/pc_keys.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace qx {
namespace {

using Rig = testing::MachineRig;

TEST(Machine, TickCountFollowsTheClockAndRunsTheTickChain) {
    Rig r;
    const std::uint32_t start = r.m.tickCount();
    EXPECT_EQ(start, ticksOfDay(9 * 3600LL * 1'000'000));
    int hooked = 0;
    const FarPtr stub = r.m.allocProgramStub();
    const FarPtr previous = r.m.vector(0x1C);
    r.m.installNative(stub, [&] { ++hooked; r.m.callFar(previous); });
    r.m.setVector(0x1C, stub);
    r.clock.advance(microsOfTick(18)); // a little under a second from the tick start
    EXPECT_GE(r.m.tickCount() - start, 17u);
    EXPECT_EQ(static_cast<std::uint32_t>(hooked), r.m.tickCount() - start);
}

TEST(Machine, ATickHandlerThatUnwindsLeavesTheClockRunning) {
    struct Stop {};
    {
        Rig r;
        const std::uint32_t start = r.m.tickCount();
        const FarPtr stub = r.m.allocProgramStub();
        const FarPtr previous = r.m.vector(0x1C);
        r.m.installNative(stub, [] { throw Stop{}; });
        r.m.setVector(0x1C, stub);
        r.clock.advance(microsOfTick(5));
        EXPECT_THROW(r.m.tickCount(), Stop);
        r.m.setVector(0x1C, previous);
        r.clock.advance(microsOfTick(5));
        EXPECT_GE(r.m.tickCount() - start, 9u) << "the same machine catches up again";
    }
    Rig later;
    const std::uint32_t start = later.m.tickCount();
    later.clock.advance(microsOfTick(5));
    EXPECT_GE(later.m.tickCount() - start, 4u) << "and so does a machine made afterwards";
}

TEST(Machine, TickCountWrapsAtMidnightAndSetsTheFlag) {
    testing::MachineRig r({}, true, 25, 80, host::FakeClock{2001, 3, 20, 23, 59, 59});
    Machine& m = r.m;
    EXPECT_GT(m.tickCount(), bda::kTicksPerDay - 20);
    r.clock.advance(2'000'000);
    EXPECT_LT(m.tickCount(), 40u);
    EXPECT_EQ(m.rb(bda::kMidnight), 1);
}

TEST(Machine, KeyboardBufferHoldsFifteenKeys) {
    Rig r;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(r.m.storeKey(static_cast<std::uint16_t>(0x1E00 + i)));
    EXPECT_FALSE(r.m.storeKey(0x1E61));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(r.m.takeKey(), static_cast<std::uint16_t>(0x1E00 + i));
    EXPECT_FALSE(r.m.takeKey().has_value());
}

TEST(Machine, ModifiersAreHeldBrieflyAfterAModifiedKey) {
    Rig r;
    r.term.key("Shift-Right");
    r.m.idle();
    EXPECT_EQ(r.m.shiftFlags() & 0x02, 0x02);
    EXPECT_EQ(r.m.takeKey(), std::uint16_t(0x4D00 | '6'));
    r.m.idle(); // sleeps until the hold ends
    EXPECT_EQ(r.m.shiftFlags() & 0x0F, 0);
}

TEST(Machine, F12TogglesScrollLockAndInsToggleInsert) {
    Rig r;
    r.term.key("F12").key("Ins");
    r.m.idle();
    EXPECT_EQ(r.m.shiftFlags() & 0x10, 0x10);
    EXPECT_FALSE(r.m.keyAvailable());
    r.m.idle();
    EXPECT_EQ(r.m.shiftFlags() & 0x80, 0x80);
    EXPECT_EQ(r.m.takeKey(), std::uint16_t(0x5200));
}

TEST(Machine, IdleSleepsToTheRequestedWakeWithoutInput) {
    Rig r;
    const std::uint32_t start = r.m.tickCount();
    r.m.wakeAfterTicks(5400);
    r.m.idle();
    EXPECT_EQ(r.m.tickCount() - start, 5400u);
    EXPECT_THROW(r.m.idle(), host::ScriptExhausted);
}

TEST(Machine, RepeatedQueriesWithNothingNewEndInASleep) {
    Rig r;
    r.term.key("a");
    const int waits = r.term.waits();
    for (int i = 0; i < 100 && !r.m.keyAvailable(); ++i) r.m.idleQuery();
    EXPECT_TRUE(r.m.keyAvailable());
    EXPECT_EQ(r.term.waits(), waits + 1);
}

// On the real clock a run of quiet queries asks the host for input about once, not at each
// query; the sleep that ends the run still hands over what came.
TEST(Machine, QuietQueriesOnTheRealClockAskTheHostAboutOnce) {
    struct Counting final : host::Terminal {
        int polls = 0, waits = 0;
        void present(const host::Frame&) override {}
        std::vector<host::HostEvent> wait(host::Clock&, std::optional<host::LocalMicros>) override {
            ++waits;
            host::HostEvent key;
            key.key.scan = 0x1E;
            key.key.ascii = 'a';
            return {key};
        }
        std::vector<host::HostEvent> poll(host::Clock&) override {
            ++polls;
            return {};
        }
        int rows() const override { return 25; }
        int cols() const override { return 80; }
        bool hasMouse() const override { return false; }
        void trackMotion(bool) override {}
        void bell() override {}
        void suspend() override {}
        void resume() override {}
    };
    host::RealClock clock;
    Counting term;
    Machine m{term, clock};
    for (int i = 0; i < 100 && !m.keyAvailable(); ++i) m.idleQuery();
    EXPECT_TRUE(m.keyAvailable());
    EXPECT_EQ(term.waits, 1);
    EXPECT_LE(term.polls, 4); // a slow moment between queries may take one more
}

TEST(VideoBios, ModesAndGeometryPerAdapter) {
    struct Case { Adapter adapter; std::uint8_t mode; bool font8; int scan; int rows, cols; };
    const Case cases[] = {
        {Adapter::VGA, 3, false, 0, 25, 80},   {Adapter::VGA, 3, true, 350, 43, 80},
        {Adapter::VGA, 3, true, 400, 50, 80},  {Adapter::VGA, 0x54, false, 0, 43, 132},
        {Adapter::EGA, 3, true, 0, 43, 80},    {Adapter::EGA, 0x54, false, 0, 25, 80},
        {Adapter::CGA, 3, true, 0, 25, 80},    {Adapter::MDA, 3, false, 0, 25, 80},
    };
    for (const auto& c : cases) {
        MachineSettings s;
        s.adapter = c.adapter;
        Rig r(s);
        Machine& m = r.m;
        if (c.scan) m.video().selectScanLines(c.scan);
        m.video().setMode(c.mode);
        if (c.font8) m.video().loadFont8x8();
        EXPECT_EQ(m.video().rows(), c.rows) << int(c.adapter) << " mode " << int(c.mode);
        EXPECT_EQ(m.video().columns(), c.cols) << int(c.adapter) << " mode " << int(c.mode);
    }
}

TEST(VideoBios, AdapterIdentification) {
    struct Case { Adapter adapter; int dcc; bool ega; std::uint16_t equipment_video; };
    const Case cases[] = {{Adapter::VGA, 8, true, 0x20}, {Adapter::MCGA, 0x0C, false, 0x20},
                          {Adapter::EGA, -1, true, 0x20}, {Adapter::CGA, -1, false, 0x20},
                          {Adapter::MDA, -1, false, 0x30}, {Adapter::Unrecognised, 0xFF, false, 0x20}};
    for (const auto& c : cases) {
        MachineSettings s;
        s.adapter = c.adapter;
        Rig r(s);
        Machine& m = r.m;
        auto d = m.video().displayCombination();
        EXPECT_EQ(d ? int(*d) : -1, c.dcc);
        EXPECT_EQ(m.video().egaInformation(), c.ega);
        EXPECT_EQ(m.video().equipmentList() & 0x30, c.equipment_video);
        EXPECT_EQ(m.video().modeInfo().mode, c.adapter == Adapter::MDA ? 7 : 3);
    }
}

TEST(Machine, MousePresenceFollowsTheTerminalAndTheSetting) {
    MachineSettings off;
    off.mouse = false;
    Rig withMouse, withoutMouse({}, false), switchedOff(off);
    Machine &a = withMouse.m, &b = withoutMouse.m, &c = switchedOff.m;
    EXPECT_NE(a.mouse(), nullptr);
    EXPECT_NE(a.rb(a.vector(0x33).linear()), Machine::kIret);
    EXPECT_EQ(b.mouse(), nullptr);
    EXPECT_TRUE(b.vector(0x33).isNull());
    EXPECT_EQ(c.mouse(), nullptr);
}

} // namespace
} // namespace qx
