#include <gtest/gtest.h>

#include "machine_rig.h"

#include "platform/machine.h"

namespace qx {
namespace {

using Rig = testing::MachineRig;

TEST(Regs, ByteHalvesLeaveTheOtherHalfAlone) {
    Regs r;
    r.ax = 0x1234;
    r.setAh(0xAB);
    EXPECT_EQ(r.ax, 0xAB34);
    r.setAl(0xCD);
    EXPECT_EQ(r.ax, 0xABCD);
    r.dx = 0xFFFF;
    r.setDl(0);
    EXPECT_EQ(r.dh(), 0xFF);
    EXPECT_EQ(r.dx, 0xFF00);
}

TEST(MachineIntr, HandlerReadsAndWritesTheCallersRegistersAndPassesThemOn) {
    Rig r;
    // The first handler answers function 01h itself and passes anything else to the one
    // installed before it, which sets the carry flag.
    const FarPtr older = r.m.allocRomStub();
    r.m.installNative(older, [&] { r.m.regs().carry = true; });
    r.m.setVector(0x60, older);
    const FarPtr newer = r.m.allocProgramStub();
    r.m.installNative(newer, [&] {
        Regs& x = r.m.regs();
        if (x.ah() == 0x01) x.bx = static_cast<std::uint16_t>(x.cx + x.dx);
        else r.m.callFar(older);
    });
    r.m.setVector(0x60, newer);

    Regs a;
    a.ax = 0x0100, a.cx = 2, a.dx = 3;
    r.m.intr(0x60, a);
    EXPECT_EQ(a.bx, 5);
    EXPECT_FALSE(a.carry);
    Regs b;
    b.ax = 0x0200;
    r.m.intr(0x60, b);
    EXPECT_TRUE(b.carry);
}

TEST(MachineIntr, IretLeavesRegistersAndNestedInterruptsKeepTheirOwn) {
    Rig r;
    Regs a;
    a.ax = 0x1111, a.es = 0x2222, a.carry = true;
    const Regs before = a;
    r.m.intr(0x61, a); // every unused vector leads to an IRET
    EXPECT_EQ(a.ax, before.ax);
    EXPECT_EQ(a.es, before.es);
    EXPECT_TRUE(a.carry);

    // A timer tick taken inside a software interrupt sees registers of its own, and the
    // interrupted handler still sees its caller's afterwards.
    const FarPtr tick = r.m.allocProgramStub();
    r.m.installNative(tick, [&] { r.m.regs().ax = 0xDEAD; });
    r.m.setVector(0x1C, tick);
    const FarPtr svc = r.m.allocProgramStub();
    r.m.installNative(svc, [&] {
        r.clock.advance(200'000);
        (void)r.m.tickCount();
        r.m.regs().bx = r.m.regs().ax;
    });
    r.m.setVector(0x62, svc);
    Regs c;
    c.ax = 0x4242;
    r.m.intr(0x62, c);
    EXPECT_EQ(c.ax, 0x4242);
    EXPECT_EQ(c.bx, 0x4242);
}

} // namespace
} // namespace qx
