#include <gtest/gtest.h>

#include "dos_rig.h"
#include "platform/program_layout.h"
#include "settings_with.h"

namespace qx {
namespace {

using testing::DosRig;

std::string asciiz(Machine& m, std::uint32_t a) {
    std::string s;
    while (m.rb(a) != 0) s.push_back(static_cast<char>(m.rb(a++)));
    return s;
}

TEST(DosBoot, MemoryChainHoldsCommandEnvironmentProgramAndFreeMemory) {
    DosRig r;
    Dos& d = r.dos();
    const auto chain = d.memory().walk();
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain[0].owner, chain[0].segment + 1); // the command processor owns itself
    EXPECT_EQ(chain[1].owner, d.psp());               // the environment
    EXPECT_EQ(chain[1].segment + 1u, d.environmentSegment());
    EXPECT_EQ(chain[2].owner, d.psp());
    EXPECT_EQ(chain[2].segment + 1u, d.psp());
    EXPECT_EQ(chain[2].size, d.config().programParagraphs);
    EXPECT_EQ(chain[3].owner, 0);
    EXPECT_EQ(chain[3].signature, 'Z');
    EXPECT_EQ(chain[3].segment + 1u + chain[3].size, 0xA000u); // to the end of 640 KB
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        EXPECT_EQ(chain[i].signature, 'M');
        EXPECT_EQ(chain[i].segment + 1u + chain[i].size, chain[i + 1].segment);
    }
    EXPECT_EQ(r.m.programCodeSegment(), d.psp() + layout::kCodeStart);
    EXPECT_EQ(r.m.allocProgramStub().seg, d.psp() + layout::kCodeStart);
}

TEST(DosBoot, PspAndEnvironmentHoldComspecAndTheProgramPath) {
    DosRig r(false);
    r.tree.write("c/COMMAND.COM", "");
    DosConfig c = r.config();
    c.comspec = r.tree.path("c/COMMAND.COM");
    r.start(c);
    Dos& d = r.dos();
    Machine& m = r.m;
    const std::uint32_t psp = linear(d.psp(), 0);
    EXPECT_EQ(m.rw(psp), 0x20CD);
    EXPECT_EQ(m.rw(psp + 0x02), d.psp() + d.config().programParagraphs);
    EXPECT_EQ(m.rw(psp + 0x2C), d.environmentSegment());
    EXPECT_EQ(m.rw(psp + 0x32), 20);
    EXPECT_EQ(m.rb(psp + 0x81), 0x0D);
    EXPECT_EQ(d.dta(), (FarPtr{d.psp(), 0x80}));
    // Terminate address copied from the vector, and that vector leads outside the program.
    EXPECT_EQ(m.rw(psp + 0x0A), m.vector(0x22).off);
    EXPECT_LT(m.vector(0x21).seg, d.memory().firstMcb());

    const std::uint32_t env = linear(d.environmentSegment(), 0);
    EXPECT_EQ(asciiz(m, env), "COMSPEC=C:\\COMMAND.COM");
    const std::uint32_t after = env + 23;
    EXPECT_EQ(m.rb(after), 0);    // the strings end
    EXPECT_EQ(m.rw(after + 1), 1); // one string follows: the program's path
    const std::string program = asciiz(m, after + 3);
    EXPECT_EQ(program.rfind("C:\\HOME\\", 0), 0u) << program;
}

TEST(DosBoot, ComspecOffTheDrivesKeepsItsHostPath) {
    DosRig r;
    const std::uint32_t env = linear(r.dos().environmentSegment(), 0);
    EXPECT_EQ(asciiz(r.m, env), "COMSPEC=/bin/sh");
}

TEST(DosBoot, ComspecAndTempFromTheSettings) {
    DosRig r(false);
    r.tree.mkdir("d/tmp");
    const MachineSettings s = testing::settingsWith({{"COMSPEC", "/opt/cmd"},
                                                     {"XDG_RUNTIME_DIR", "/nowhere-quillox"},
                                                     {"TMPDIR", r.tree.path("d/tmp")}});
    DosConfig c = DosConfig::fromSettings(s);
    EXPECT_EQ(c.comspec, "/opt/cmd");
    c.drives = r.config().drives;
    c.startDirectory = r.tree.path("c");
    r.start(c);
    // TEMP names the first directory that lies on a drive (the one not there is passed over).
    std::uint32_t env = linear(r.dos().environmentSegment(), 0);
    EXPECT_EQ(asciiz(r.m, env), "COMSPEC=/opt/cmd");
    env += 17;
    EXPECT_EQ(asciiz(r.m, env), "TEMP=D:\\TMP");
    EXPECT_EQ(r.m.rb(env + 12), 0); // the strings end

    // No temporary directory on a drive: no TEMP.
    c.tempDirectories = {"/nowhere-quillox"};
    r.start(c);
    env = linear(r.dos().environmentSegment(), 0) + 16;
    EXPECT_EQ(r.m.rb(env), 0);
}

TEST(DosBoot, TheEndPutsBackTheVectorsStillOursAndLeavesNoWayIn) {
    DosRig r(false);
    const FarPtr before20 = r.m.vector(0x20), before21 = r.m.vector(0x21);
    r.start();
    const FarPtr kernel21 = r.m.vector(0x21);
    ASSERT_NE(kernel21, before21);
    const FarPtr own{0x1234, 0x0010}; // a program's own handler put over the kernel's
    r.m.setVector(0x2F, own);
    r.scope.reset();
    EXPECT_EQ(r.m.vector(0x20), before20);
    EXPECT_EQ(r.m.vector(0x21), before21);
    EXPECT_EQ(r.m.vector(0x2F), own);
    // A call through a copy of the old entry meets an IRET: nothing answers the version call.
    r.m.setVector(0x60, kernel21);
    Regs version;
    version.ax = 0x3000;
    r.m.intr(0x60, version);
    EXPECT_EQ(version.ax, 0x3000);
}

TEST(DosBoot, ArenaAllocatesFreesAndResizes) {
    DosRig r;
    dos::MemoryArena& a = r.dos().memory();
    const std::uint32_t freeBefore = a.freeParagraphs();
    std::uint16_t error = 0, largest = 0;
    const std::uint16_t one = a.allocate(0x100, r.dos().psp(), error, largest);
    ASSERT_EQ(error, 0);
    const std::uint16_t two = a.allocate(0x200, r.dos().psp(), error, largest);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(two, one + 0x101);
    EXPECT_TRUE(a.intact());

    EXPECT_EQ(a.resize(one, 0x80, largest), 0);   // shrinking leaves a free gap
    EXPECT_EQ(a.resize(one, 0x100, largest), 0);  // and growing takes it back
    EXPECT_EQ(a.resize(one, 0x101, largest), doserr::kNoMemory);
    EXPECT_EQ(largest, 0x100);
    EXPECT_EQ(a.resize(two, 0x300, largest), 0); // the free rest above follows it

    a.allocate(0xFFFF, r.dos().psp(), error, largest);
    EXPECT_EQ(error, doserr::kNoMemory);
    EXPECT_EQ(largest, a.largestFree());

    EXPECT_EQ(a.free(one), 0);
    EXPECT_EQ(a.free(two), 0);
    EXPECT_EQ(a.free(0x1234), doserr::kBadBlock);
    const std::uint16_t again = a.allocate(0x200, r.dos().psp(), error, largest);
    EXPECT_EQ(again, one); // the freed blocks merge
    a.free(again);
    EXPECT_EQ(a.largestFree(), freeBefore); // all one free run again

    r.m.wb(linear(a.firstMcb(), 0), 'X');
    EXPECT_FALSE(a.intact());
    a.allocate(1, r.dos().psp(), error, largest);
    EXPECT_EQ(error, doserr::kArenaDamaged);
}

TEST(DosBoot, VersionTimeAndDateComeFromTheMachineClock) {
    DosRig r;
    EXPECT_EQ(r.dos().version(), 0x0005);
    r.clock.advance(61'234'567);
    const auto t = r.dos().timeOfDay();
    EXPECT_EQ(t.hour, 9);
    EXPECT_EQ(t.minute, 1);
    EXPECT_EQ(t.second, 1);
    EXPECT_EQ(t.hundredths, 23);
    const auto d = r.dos().date();
    EXPECT_EQ(d.year, 2001);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 20);
    EXPECT_EQ(d.weekday, 2); // a Tuesday
}

TEST(DosBoot, ProgramDataStaysPutAndInsideTheProgram) {
    DosRig r;
    const FarPtr a = r.dos().reserveProgramData("x", 43);
    const FarPtr b = r.dos().reserveProgramData("y", 10);
    EXPECT_EQ(r.dos().reserveProgramData("x", 43), a);
    EXPECT_GE(b.linear(), a.linear() + 48);
    EXPECT_GT(a.linear(), linear(r.dos().psp(), 0) + 0x2000); // above the handler area
    EXPECT_LT(b.linear(), linear(r.dos().psp() + r.dos().config().programParagraphs, 0));
}

} // namespace
} // namespace qx
