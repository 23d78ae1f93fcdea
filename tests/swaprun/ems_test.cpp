// The shell's memory in expanded memory: used first when the manager is usable and has
// room, passed over otherwise for the memory file.
#include <gtest/gtest.h>

#include "engine_rig.h"
#include "platform/shell_end.h"

namespace qx {
namespace {

using testing::EngineRig;

MachineSettings ems(int version = 0x40, int pages = 64) {
    MachineSettings s;
    s.ems = true;
    s.ems_version = version;
    s.ems_pages = pages;
    return s;
}

// Physical page 0's mapping, as function 4Eh subfunction 0 saves it.
std::vector<std::uint8_t> pageMap(Machine& m) {
    Regs r;
    r.ax = 0x4E00;
    r.es = 0x9000;
    r.di = 0;
    m.intr(0x67, r);
    return {m.ptr(0x90000), m.ptr(0x90000) + 16};
}

TEST(ExpandedMemory, UsedWhenItHasRoomWithoutFileOrBanner) {
    EngineRig rig(ems());
    // Physical page 0 mapped by someone else before the run: the map comes back.
    Regs alloc;
    alloc.ax = 0x4300;
    alloc.bx = 1;
    rig.m.intr(0x67, alloc);
    Regs map;
    map.ax = 0x4400;
    map.bx = 0;
    map.dx = alloc.dx;
    rig.m.intr(0x67, map);
    const auto mapBefore = pageMap(rig.m);
    for (int c = 0; c < 80; ++c) rig.m.ww(0xB8000 + c * 2, 0x1E41);
    const std::string top = rig.row(0);
    const auto before = rig.snapshot();
    const std::uint16_t limit = rig.resident().limit();
    std::vector<std::string> files;
    std::string rowDuring;
    rig.during = [&](const host::ChildRequest&) {
        files = rig.memoryFiles();
        for (std::uint32_t a = linear(limit, 0); a < 0xA0000; ++a) rig.m.wb(a, 0x5A);
    };
    std::vector<std::string> rows;
    const FarPtr dos = rig.m.vector(0x21);
    const FarPtr spy{0xF200, 0};
    rig.m.installNative(spy, [&] {
        rows.push_back(rig.row(0));
        rig.m.callFar(dos);
    });
    rig.m.setVector(0x21, spy);
    ASSERT_EQ(ZUVUZACL(0, 0, ""), 0);
    EXPECT_TRUE(files.empty());
    for (const std::string& r : rows) EXPECT_EQ(r, top) << "no banner";
    const auto after = rig.snapshot();
    EXPECT_TRUE(after.below == before.below);
    EXPECT_TRUE(after.above == before.above);
    EXPECT_EQ(pageMap(rig.m), mapBefore);
    // Everything allocated for the run is given back.
    Regs free;
    free.ax = 0x4200;
    rig.m.intr(0x67, free);
    EXPECT_EQ(free.bx, 64 - 1);
}

TEST(ExpandedMemory, PassedOverForTheDisk) {
    struct Case {
        const char* what;
        MachineSettings settings;
        bool useEms;
    } cases[] = {
        {"a manager older than 3.2", ems(0x30), true},
        {"too few pages for the shell's block", ems(0x40, 8), true},
        {"the setting off", ems(), false},
    };
    for (const Case& c : cases) {
        EngineRig rig(c.settings);
        ZUVUUSEEMS(c.useEms ? 1 : 0);
        std::vector<std::string> files;
        rig.during = [&](const host::ChildRequest&) { files = rig.memoryFiles(); };
        EXPECT_EQ(ZUVUZACL(0, 0, ""), 0) << c.what;
        EXPECT_EQ(files.size(), 1u) << c.what;
    }
}

TEST(ExpandedMemory, PagesLostWhileAwayAreFatalWithNine) {
    EngineRig rig(ems());
    rig.during = [&](const host::ChildRequest&) {
        // The command processor frees every handle it finds.
        for (std::uint16_t h = 1; h < 255; ++h) {
            Regs r;
            r.ax = 0x4500;
            r.dx = h;
            rig.m.intr(0x67, r);
        }
    };
    rig.term.key("F");
    int code = -1;
    try {
        ZUVUZACL(0, 0, "");
    } catch (const ShellEnd& end) {
        code = end.code;
    }
    EXPECT_EQ(code, 9);
    EXPECT_TRUE(rig.screenHas("FATAL ERROR: Unable to read EMS!"));
}

} // namespace
} // namespace qx

namespace qx {
namespace {

// A manager that fails a mapping in the middle of the save: the whole save starts again on
// the disk, and the pages taken are given back.
TEST(ExpandedMemory, AMappingFailureWhileSavingStartsAgainOnDisk) {
    testing::EngineRig rig(ems());
    const FarPtr manager = rig.m.vector(0x67);
    const FarPtr spy{0xF300, 0};
    int maps = 0;
    rig.m.installNative(spy, [&] {
        Regs& g = rig.m.regs();
        if (g.ah() == 0x44 && g.bx != 0xFFFF && ++maps == 3) {
            g.setAh(0x80);
            return;
        }
        rig.m.callFar(manager);
    });
    // The device name is looked for in the segment the vector leads to.
    for (std::uint16_t i = 0; i < 18; ++i) rig.m.wb(linear(spy.seg, i), rig.m.rb(linear(manager.seg, i)));
    rig.m.setVector(0x67, spy);
    const auto before = rig.snapshot();
    std::vector<std::string> files;
    rig.during = [&](const host::ChildRequest&) { files = rig.memoryFiles(); };
    EXPECT_EQ(ZUVUZACL(0, 0, ""), 0);
    EXPECT_EQ(files.size(), 1u);
    EXPECT_TRUE(rig.snapshot().above == before.above);
    Regs free;
    free.ax = 0x4200;
    rig.m.intr(0x67, free);
    EXPECT_EQ(free.bx, 64);
}

} // namespace
} // namespace qx
