#include <gtest/gtest.h>

#include "platform/host/headless_terminal.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/video_bios.h"
#include "machine_rig.h"

namespace qx {
namespace {

struct Rig : testing::MachineRig {
    MouseDriver& d() { return *m.mouse(); }
};

TEST(MouseDriver, ReportsCellsInDriverUnitsAndCountsPresses) {
    Rig r;
    r.term.mouse(3, 10, host::kLeftButton).mouse(3, 10, 0).mouse(4, 12, host::kLeftButton);
    r.m.idle();
    auto s = r.d().state();
    EXPECT_EQ(s.x, 80);
    EXPECT_EQ(s.y, 24);
    EXPECT_EQ(s.buttons, 1);
    r.m.idle();
    r.m.idle();
    auto p = r.d().pressData(0);
    EXPECT_EQ(p.count, 2);
    EXPECT_EQ(p.x, 96); // where the last press happened
    EXPECT_EQ(p.y, 32);
    EXPECT_EQ(r.d().pressData(0).count, 0); // reading resets the count
    EXPECT_EQ(r.d().pressData(1).count, 0);
}

TEST(MouseDriver, WideScreensUseSixteenUnitsPerColumn) {
    Rig r;
    r.m.video().setMode(0x54);
    r.d().reset();
    EXPECT_EQ(r.d().cellWidth(), 16);
    r.term.mouse(2, 100, 0);
    r.m.idle();
    EXPECT_EQ(r.d().state().x, 1600);
}

TEST(MouseDriver, PositionIsClampedToTheLimits) {
    Rig r;
    r.d().setHorizontalLimits(0, 79 * 8);
    r.d().setVerticalLimits(0, 24 * 8);
    r.term.mouse(40, 120, 0); // a terminal larger than the screen mode
    r.m.idle();
    EXPECT_EQ(r.d().state().x, 79 * 8);
    EXPECT_EQ(r.d().state().y, 24 * 8);
    r.d().setPosition(-5, 1000);
    EXPECT_EQ(r.d().state().x, 0);
    EXPECT_EQ(r.d().state().y, 24 * 8);
}

TEST(MouseDriver, PointerShowsOnlyAtCounterZeroAndTracksMotionMeanwhile) {
    Rig r;
    EXPECT_EQ(r.d().pointerRow(), -1);
    r.d().showPointer();
    r.d().showPointer(); // the counter never rises above zero
    EXPECT_GE(r.d().pointerRow(), 0);
    EXPECT_TRUE(r.term.motionTracking());
    r.d().hidePointer();
    EXPECT_EQ(r.d().pointerRow(), -1);
    EXPECT_FALSE(r.term.motionTracking());
    r.d().hidePointer();
    r.d().showPointer();
    EXPECT_EQ(r.d().pointerRow(), -1); // two hides need two shows
    r.d().showPointer();
    EXPECT_GE(r.d().pointerRow(), 0);
}

TEST(MouseDriver, EventHandlerGetsTheMaskedEvents) {
    Rig r;
    std::vector<std::uint16_t> seen;
    r.d().setEventHandler(0x0A, [&](std::uint16_t ev, const MouseDriver::State&) { seen.push_back(ev); });
    r.term.mouse(1, 1, 0).mouse(1, 1, host::kLeftButton).mouse(1, 1, 0).mouse(1, 1, host::kRightButton);
    for (int i = 0; i < 4; ++i) r.m.idle();
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{0x02, 0x08})); // left press, right press; moves masked
}

TEST(MouseDriver, MotionCountersResetWhenRead) {
    Rig r;
    r.d().setPosition(0, 0);
    r.term.mouse(2, 3, 0);
    r.m.idle();
    auto mo = r.d().motion();
    EXPECT_EQ(mo.dx, 24);
    EXPECT_EQ(mo.dy, 16);
    mo = r.d().motion();
    EXPECT_EQ(mo.dx, 0);
    EXPECT_EQ(mo.dy, 0);
}

TEST(Machine, RenderedPictureCarriesThePointerButVideoMemoryDoesNot) {
    Rig r;
    r.d().showPointer();
    r.d().setPosition(8 * 5, 8 * 2);
    const std::uint32_t cell = linear(0xB800, (2 * 80 + 5) * 2);
    r.m.wb(cell + 1, 0x1F);
    r.m.render();
    EXPECT_EQ(r.term.lastFrame().pointer_row, 2);
    EXPECT_EQ(r.term.lastFrame().pointer_col, 5);
    EXPECT_EQ(r.m.rb(cell + 1), 0x1F);
}

} // namespace
} // namespace qx
