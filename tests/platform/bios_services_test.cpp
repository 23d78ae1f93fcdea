// The video and keyboard BIOS called through INT 10h and INT 16h with registers.
#include <gtest/gtest.h>

#include "machine_rig.h"

#include "platform/bda.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace qx {
namespace {

struct Rig : testing::MachineRig {
    Regs bios(std::uint8_t n, std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
        Regs r;
        r.ax = ax, r.bx = bx, r.cx = cx, r.dx = dx;
        m.intr(n, r);
        return r;
    }
};

TEST(VideoInt10, CursorCharactersPagesAndMode) {
    Rig r;
    r.bios(0x10, 0x0100, 0, 0x0007);         // cursor lines 0-7
    r.bios(0x10, 0x0200, 0x0000, 0, 0x0A05); // page 0, row 10, column 5
    const Regs c = r.bios(0x10, 0x0300, 0);
    EXPECT_EQ(c.dx, 0x0A05);
    EXPECT_EQ(c.cx, 0x0007);

    // Three 'x' in yellow on blue from the cursor, which stays where it is.
    r.bios(0x10, 0x0900 | 'x', 0x001E, 3);
    for (int col : {5, 6, 7}) {
        r.bios(0x10, 0x0200, 0, 0, static_cast<std::uint16_t>(0x0A00 | col));
        EXPECT_EQ(r.bios(0x10, 0x0800, 0).ax, 0x1E00 | 'x') << col;
    }
    r.bios(0x10, 0x0200, 0, 0, 0x0A08);
    EXPECT_EQ(r.bios(0x10, 0x0800, 0).al(), ' ');

    // Page 1 becomes the one shown, with its own cursor.
    r.bios(0x10, 0x0200, 0x0100, 0, 0x0102);
    r.bios(0x10, 0x0501);
    Regs info = r.bios(0x10, 0x0F00);
    EXPECT_EQ(info.al(), 3);
    EXPECT_EQ(info.ah(), 80);
    EXPECT_EQ(info.bh(), 1);
    EXPECT_EQ(r.m.rw(bda::kPageOffset), r.m.rw(bda::kPageSize));
    r.m.render();
    EXPECT_EQ(r.term.lastFrame().cursor_row, 1);
    EXPECT_EQ(r.term.lastFrame().cursor_col, 2);

    r.bios(0x10, 0x0001); // 40 columns
    info = r.bios(0x10, 0x0F00);
    EXPECT_EQ(info.al(), 1);
    EXPECT_EQ(info.ah(), 40);
    EXPECT_EQ(info.bh(), 0);
}

TEST(VideoInt10, TeletypeScrollsAtTheBottom) {
    Rig r;
    const std::uint32_t screen = linear(0xB800, 0);
    r.m.wb(screen + (1 * 80) * 2, 'K'); // row 1 moves up to row 0
    r.bios(0x10, 0x0200, 0, 0, 0x1800);  // the last row
    for (char c : std::string("ab\r\nc")) r.bios(0x10, static_cast<std::uint16_t>(0x0E00 | static_cast<std::uint8_t>(c)));
    EXPECT_EQ(r.m.rb(screen), 'K');
    EXPECT_EQ(r.m.rb(screen + (23 * 80) * 2), 'a');
    EXPECT_EQ(r.m.rb(screen + (24 * 80) * 2), 'c');
    EXPECT_EQ(r.m.rb(screen + (24 * 80) * 2 + 2), ' ');
    EXPECT_EQ(r.bios(0x10, 0x0300).dx, 0x1801);
    r.bios(0x10, 0x0E07);
    EXPECT_EQ(r.term.bells(), 1);
}

TEST(KeyboardInt16, WaitsInThePumpForTheNextKey) {
    Rig r;
    r.term.wait(2'000'000).key("F1");
    const std::uint32_t before = r.m.tickCount();
    const Regs k = r.bios(0x16, 0x0000);
    EXPECT_EQ(k.ax, 0x3B00);
    EXPECT_GE(r.m.tickCount() - before, 36u); // slept through the two seconds
    r.m.setShiftFlags(0x08);
    EXPECT_EQ(r.bios(0x16, 0x0200).al(), 0x08);
}

} // namespace
} // namespace qx
