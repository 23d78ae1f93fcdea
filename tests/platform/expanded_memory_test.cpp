#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/expanded_memory.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"
#include "settings_with.h"
#include "machine_rig.h"

namespace qx {
namespace {

struct Rig : testing::MachineRig {
    explicit Rig(MachineSettings s = {}) : MachineRig(std::move(s)) {}
    Regs ems(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t dx = 0) {
        Regs r;
        r.ax = ax, r.bx = bx, r.dx = dx;
        m.intr(0x67, r);
        return r;
    }
    // What a program finds where the manager's vector points: its device name at offset 10.
    bool present() const {
        const std::uint16_t seg = m.vector(0x67).seg;
        std::string name;
        for (int i = 0; i < 8; ++i) name.push_back(static_cast<char>(m.rb(linear(seg, static_cast<std::uint16_t>(10 + i)))));
        return name == "EMMXXXX0";
    }
    std::uint8_t* frame(int physical) { return m.ptr(linear(ems::kFrameSegment, 0) + physical * ems::kPageBytes); }
};

TEST(ExpandedMemory, PresentByDefaultWithItsFrameAndVersion) {
    Rig r;
    EXPECT_TRUE(r.present());
    EXPECT_EQ(r.ems(0x4000).ah(), 0);
    const Regs f = r.ems(0x4100);
    EXPECT_EQ(f.ah(), 0);
    EXPECT_EQ(f.bx, 0xD000);
    EXPECT_EQ(r.ems(0x4600).ax, 0x0040);
    const Regs n = r.ems(0x4200);
    EXPECT_EQ(n.dx, 64);
    EXPECT_EQ(n.bx, 64);

    MachineSettings off;
    off.ems = false;
    Rig absent(off);
    EXPECT_FALSE(absent.present());
    EXPECT_EQ(absent.ems(0x4000).ax, 0x4000); // nobody answers

    MachineSettings old;
    old.ems_version = 0x30;
    old.ems_pages = 8;
    Rig older(old);
    EXPECT_TRUE(older.present());
    EXPECT_EQ(older.ems(0x4600).al(), 0x30);
    EXPECT_EQ(older.ems(0x4200).dx, 8);
    EXPECT_EQ(older.ems(0x4E03).ah(), ems::kUnknownFunction); // the page map came with 3.2
}

TEST(ExpandedMemory, PagesKeepWhatWasWrittenThroughTheFrame) {
    Rig r;
    const Regs a = r.ems(0x4300, 3);
    ASSERT_EQ(a.ah(), 0);
    const std::uint16_t h = a.dx;
    EXPECT_EQ(r.ems(0x4200).bx, 61);
    EXPECT_EQ(r.ems(0x4C00, 0, h).bx, 3);
    for (std::uint16_t page = 0; page < 3; ++page) {
        ASSERT_EQ(r.ems(0x4400, page, h).ah(), 0);
        std::memset(r.frame(0), 'a' + page, ems::kPageBytes);
    }
    ASSERT_EQ(r.ems(0x4401, 2, h).ah(), 0); // logical 2 into physical 1 as well
    EXPECT_EQ(r.frame(1)[100], 'c');
    EXPECT_EQ(r.ems(0x4400, 0, h).ah(), 0);
    EXPECT_EQ(r.frame(0)[0], 'a');
    EXPECT_EQ(r.frame(0)[ems::kPageBytes - 1], 'a');
    EXPECT_EQ(r.ems(0x4400, 1, h).ah(), 0);
    EXPECT_EQ(r.frame(0)[7], 'b');
    EXPECT_EQ(r.ems(0x4400, ems::kUnmap, h).ah(), 0);

    // Save the map, map another page, put the map back: the saved page is in the frame again.
    Regs save;
    save.ax = 0x4E00, save.es = 0x9000, save.di = 0;
    r.ems(0x4400, 2, h);
    r.m.intr(0x67, save);
    ASSERT_EQ(save.ah(), 0);
    r.ems(0x4400, 0, h);
    EXPECT_EQ(r.frame(0)[0], 'a');
    Regs restore;
    restore.ax = 0x4E01, restore.ds = 0x9000, restore.si = 0;
    r.m.intr(0x67, restore);
    EXPECT_EQ(restore.ah(), 0);
    EXPECT_EQ(r.frame(0)[0], 'c');

    EXPECT_EQ(r.ems(0x4500, 0, h).ah(), 0);
    EXPECT_EQ(r.ems(0x4200).bx, 64); // its pages are free again
    EXPECT_EQ(r.ems(0x4400, 0, h).ah(), ems::kInvalidHandle);
}

TEST(ExpandedMemory, RefusalsAnswerInAh) {
    MachineSettings s;
    s.ems_pages = 4;
    Rig r(s);
    const std::uint16_t h = r.ems(0x4300, 3).dx;
    struct Case {
        const char* what;
        std::uint16_t ax, bx, dx;
        std::uint8_t status;
    } cases[] = {
        {"zero pages", 0x4300, 0, 0, ems::kZeroPages},
        {"more than there are", 0x4300, 5, 0, ems::kTooFewTotal},
        {"more than are free", 0x4300, 2, 0, ems::kTooFewFree},
        {"map with no handle", 0x4400, 0, 77, ems::kInvalidHandle},
        {"logical page beyond", 0x4400, 3, h, ems::kLogicalOutOfRange},
        {"physical page beyond", 0x4404, 0, h, ems::kPhysicalOutOfRange},
        {"release no handle", 0x4500, 0, 77, ems::kInvalidHandle},
        {"page map subfunction", 0x4E07, 0, 0, ems::kInvalidSubfunction},
        {"unknown function", 0x6000, 0, 0, ems::kUnknownFunction},
    };
    for (const auto& c : cases) EXPECT_EQ(r.ems(c.ax, c.bx, c.dx).ah(), c.status) << c.what;
}

TEST(ExpandedMemory, SettingsComeFromTheEnvironment) {
    struct Case {
        const char* ems;
        const char* pages;
        bool present;
        int version, count;
    } cases[] = {
        {"off", "10", false, 0x40, 10},
        {"3.0", nullptr, true, 0x30, 64},
        {"3.2", "0", true, 0x32, 0},
        {"OFF", "99999", false, 0x40, 64}, // too many pages: the default stays
        {"bogus", "12x", true, 0x40, 64},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> variables{{"QUILLOX_EMS", c.ems}};
        if (c.pages) variables["QUILLOX_EMS_PAGES"] = c.pages;
        const MachineSettings s = testing::settingsWith(variables);
        EXPECT_EQ(s.ems, c.present) << c.ems;
        EXPECT_EQ(s.ems_version, c.version) << c.ems;
        EXPECT_EQ(s.ems_pages, c.count) << c.ems;
    }
}

} // namespace
} // namespace qx
