// DOS functions called through INT 21h with registers and buffers in emulated memory.
#include <gtest/gtest.h>

#include <cstring>

#include "dos_rig.h"
#include "platform/bda.h"
#include "platform/shell_end.h"
#include "platform/video_bios.h"

namespace qx {
namespace {

using testing::DosRig;

constexpr std::uint16_t kScratch = 0x9000; // free memory for names and buffers

// Does what a DOS program would do: places strings in memory, loads registers, raises the
// interrupt and looks at what comes back. DS and ES both point at the scratch segment, so an
// offset alone is enough to name a buffer.
struct Int21Rig : DosRig {
    using DosRig::DosRig;
    void put(std::uint16_t off, const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i) m.wb(linear(kScratch, static_cast<std::uint16_t>(off + i)), static_cast<std::uint8_t>(s[i]));
        m.wb(linear(kScratch, static_cast<std::uint16_t>(off + s.size())), 0);
    }
    // Takes exactly n bytes and does not stop at a zero, so a test can check the terminator too.
    std::string get(std::uint16_t off, std::size_t n) const {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(m.rb(linear(kScratch, static_cast<std::uint16_t>(off + i)))));
        return s;
    }
    // The interrupt changes r in place, so the copy returned holds the results and the carry flag.
    // Functions that need SI or another ES cannot use this; their tests fill a Regs themselves.
    Regs call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
        Regs r;
        r.ax = ax, r.bx = bx, r.cx = cx, r.dx = dx, r.ds = kScratch, r.es = kScratch;
        m.intr(0x21, r);
        return r;
    }
    // A path at offset 0 of the scratch segment, then the call.
    Regs withPath(const std::string& path, std::uint16_t ax, std::uint16_t cx = 0) {
        put(0, path);
        return call(ax, 0, cx, 0);
    }
};

TEST(Int21Files, CreateWriteReadSeekCloseDeleteThroughRegisters) {
    Int21Rig r;
    Regs c = r.withPath("C:\\NOTE.TXT", 0x3C00);
    ASSERT_FALSE(c.carry);
    const std::uint16_t h = c.ax;
    r.put(0x200, "hello, world");
    Regs w = r.call(0x4000, h, 12, 0x200);
    EXPECT_FALSE(w.carry);
    EXPECT_EQ(w.ax, 12);
    EXPECT_FALSE(r.call(0x3E00, h).carry);
    EXPECT_EQ(r.tree.read("c/NOTE.TXT"), "hello, world");

    Regs o = r.withPath("c:\\note.txt", 0x3D00);
    ASSERT_FALSE(o.carry);
    // The offset goes in as CX:DX, here 0:7, and the new position comes back in DX:AX.
    Regs s = r.call(0x4200, o.ax, 0, 7); // to offset 7
    EXPECT_EQ(s.ax, 7);
    EXPECT_EQ(s.dx, 0);
    // Only 12 - 7 = 5 bytes are left after the position; a short count at the end of the file is
    // no error.
    Regs rd = r.call(0x3F00, o.ax, 100, 0x400);
    EXPECT_FALSE(rd.carry);
    EXPECT_EQ(rd.ax, 5);
    EXPECT_EQ(r.get(0x400, 5), "world");
    EXPECT_FALSE(r.call(0x3E00, o.ax).carry);

    // Writing no bytes cuts the file at the position.
    const std::uint16_t w2 = r.withPath("C:\\NOTE.TXT", 0x3D01).ax;
    r.call(0x4200, w2, 0, 5);
    EXPECT_FALSE(r.call(0x4000, w2, 0, 0x200).carry);
    r.call(0x3E00, w2);
    EXPECT_EQ(r.tree.read("c/NOTE.TXT"), "hello");
    EXPECT_FALSE(r.withPath("C:\\NOTE.TXT", 0x4100).carry);
    EXPECT_FALSE(r.tree.exists("c/NOTE.TXT"));
}

TEST(Int21Files, FailuresSetCarryWithTheErrorCode) {
    Int21Rig r;
    r.tree.mkdir("c/DIR");
    struct Case {
        const char* what;
        std::function<Regs()> call;
        std::uint16_t error;
    } cases[] = {
        {"open missing", [&] { return r.withPath("C:\\NONE.TXT", 0x3D00); }, doserr::kFileNotFound},
        {"open in missing dir", [&] { return r.withPath("C:\\NODIR\\X.TXT", 0x3D00); }, doserr::kPathNotFound},
        {"close unknown", [&] { return r.call(0x3E00, 19); }, doserr::kInvalidHandle},
        {"read unknown", [&] { return r.call(0x3F00, 19, 10, 0); }, doserr::kInvalidHandle},
        {"delete missing", [&] { return r.withPath("C:\\NONE.TXT", 0x4100); }, doserr::kFileNotFound},
        {"chdir missing", [&] { return r.withPath("C:\\NODIR", 0x3B00); }, doserr::kPathNotFound},
        {"current dir of no drive", [&] { return r.call(0x4700, 0, 0, 25); }, doserr::kInvalidDrive},
        {"exec subfunction 3", [&] { return r.call(0x4B03); }, doserr::kInvalidFunction},
        {"unknown function", [&] { return r.call(0xEE00); }, doserr::kInvalidFunction},
    };
    for (const auto& c : cases) {
        const Regs out = c.call();
        EXPECT_TRUE(out.carry) << c.what;
        // With carry set, AX holds the error code instead of a result. Handle 19 is within the
        // table's range but was never opened here.
        EXPECT_EQ(out.ax, c.error) << c.what;
    }
}

TEST(Int21Files, ReadAndCloseFaultsFailOnce) {
    Int21Rig r;
    r.tree.write("c/MEM", std::string(1000, 'x'));
    const std::uint16_t h = r.withPath("C:\\MEM", 0x3D00).ax;
    r.dos().failNext(Dos::Operation::Read, "C:\\MEM");
    Regs bad = r.call(0x3F00, h, 100, 0x400);
    EXPECT_TRUE(bad.carry);
    EXPECT_EQ(bad.ax, doserr::kReadFault);
    // A short read gives half of what was asked, 50 of 100, and reports no error.
    r.dos().failNext(Dos::Operation::Read, "C:\\MEM", Dos::WriteFailure::Short);
    EXPECT_EQ(r.call(0x3F00, h, 100, 0x400).ax, 50);
    EXPECT_EQ(r.call(0x3F00, h, 100, 0x400).ax, 100); // the fault was used up

    r.dos().failNext(Dos::Operation::Close, "C:\\MEM");
    Regs closed = r.call(0x3E00, h);
    EXPECT_TRUE(closed.carry);
    // The handle is gone all the same.
    EXPECT_EQ(r.call(0x3E00, h).ax, doserr::kInvalidHandle);
}

TEST(Int21Dirs, DrivesDirectoriesAndSearchInTheTransferArea) {
    Int21Rig r;
    r.tree.mkdir("d/WORK");
    r.tree.write("d/WORK/A.TXT", "abc");
    r.tree.write("d/WORK/B.DAT", "");
    // Drive numbering differs between functions: this one counts A: as 0, so D: is 3, while
    // function 47h counts A: as 1 and takes 0 as the current drive.
    EXPECT_EQ(r.call(0x0E00, 0, 0, 3).al(), 26); // select D:, 26 letters
    EXPECT_EQ(r.call(0x1900).al(), 3);
    EXPECT_FALSE(r.withPath("\\WORK", 0x3B00).carry);
    Regs cd = r.call(0x4700, 0, 0, 0);
    // call cannot set SI, so the same registers go in again with DS:SI at the buffer. This relies
    // on AX still holding 0x4700 after the first call.
    cd.si = 0x300;
    r.m.intr(0x21, cd);
    EXPECT_FALSE(cd.carry);
    EXPECT_EQ(r.get(0x300, 5), std::string("WORK\0", 5));

    r.call(0x1A00, 0, 0, 0x500); // DTA at scratch:0500
    const Regs dta = r.call(0x2F00);
    EXPECT_EQ(dta.es, kScratch);
    EXPECT_EQ(dta.bx, 0x500);
    // CX = 0x27 also admits hidden and system files, but it lacks 0x10, so directories stay out.
    EXPECT_FALSE(r.withPath("*.TXT", 0x4E00, 0x27).carry);
    EXPECT_EQ(r.get(0x500 + 30, 6), std::string("A.TXT\0", 6));
    EXPECT_EQ(r.m.rd(linear(kScratch, 0x500 + 26)), 3u);
    EXPECT_EQ(r.call(0x4F00).ax, doserr::kNoMoreFiles);

    Regs space = r.call(0x3600, 0, 0, 0);
    EXPECT_NE(space.ax, 0xFFFF);
    // These are sectors per cluster, free clusters and bytes per sector. The cast makes the whole
    // product 64 bits wide, so three 16-bit factors cannot overflow it.
    EXPECT_GT(std::uint64_t(space.ax) * space.bx * space.cx, 0u);
    EXPECT_EQ(r.call(0x3600, 0, 0, 25).ax, 0xFFFF); // Y: is not mapped
}

TEST(Int21Dirs, AHostPathBeyondTheDrivesFindsThatOneFile) {
    Int21Rig r; // the drives lie in a temporary tree, /bin on none of them
    r.call(0x1A00, 0, 0, 0x500);
    EXPECT_FALSE(r.withPath("/bin/sh", 0x4E00, 0x27).carry);
    EXPECT_EQ(r.get(0x500 + 30, 3), std::string("SH\0", 3));
    EXPECT_EQ(r.withPath("/bin/no-such-shell", 0x4E00, 0x27).ax, doserr::kFileNotFound);
    EXPECT_EQ(r.withPath("/bin", 0x4E00, 0x27).ax, doserr::kFileNotFound); // not a program file
}

TEST(Int21System, VectorsTimeProcessAndVersionSetting) {
    for (const std::uint16_t version : {0x0002, 0x1E03, 0x0005}) {
        // The rig is not started here, because the version has to be in the configuration that
        // start receives.
        Int21Rig r(false);
        auto c = r.config();
        c.version = version;
        r.start(c);
        const Regs v = r.call(0x3000);
        // AL is the major version and AH the minor one, so 0x1E03 reads as 3.30.
        EXPECT_EQ(v.al(), version & 0xFF);
        EXPECT_EQ(v.ah(), version >> 8);
        EXPECT_EQ(r.dos().majorVersion(), version & 0xFF);
    }
    Int21Rig r;
    Regs set = r.call(0x2560, 0, 0, 0x1234); // DS:DX = scratch:1234
    EXPECT_EQ(r.m.vector(0x60), (FarPtr{kScratch, 0x1234}));
    const Regs get = r.call(0x3560);
    EXPECT_EQ(get.es, kScratch);
    EXPECT_EQ(get.bx, 0x1234);
    (void)set;

    // The clock takes microseconds: 3,723.45 s is 3,600 + 120 + 3.45, and DL reports the
    // hundredths.
    r.clock.advance(3'723'450'000); // 1 h 2 min 3.45 s after 9:00
    const Regs t = r.call(0x2C00);
    EXPECT_EQ(t.ch(), 10);
    EXPECT_EQ(t.cl(), 2);
    EXPECT_EQ(t.dh(), 3);
    EXPECT_EQ(t.dl(), 45);
    EXPECT_EQ(r.call(0x5100).bx, r.dos().psp());
}

TEST(Int21Memory, AllocateResizeAndFreeOwnedByTheProgram) {
    Int21Rig r;
    Regs a = r.call(0x4800, 0x100);
    ASSERT_FALSE(a.carry);
    const std::uint16_t seg = a.ax;
    // The block's control record lies one paragraph below it, and the word at offset 1 names the
    // owner by its PSP segment.
    EXPECT_EQ(r.m.rw(linear(static_cast<std::uint16_t>(seg - 1), 1)), r.dos().psp());
    // A request for 0xFFFF paragraphs cannot be met; BX then tells the caller the largest size
    // that can.
    Regs big = r.call(0x4800, 0xFFFF);
    EXPECT_TRUE(big.carry);
    EXPECT_EQ(big.ax, doserr::kNoMemory);
    EXPECT_EQ(big.bx, r.dos().memory().largestFree());

    Regs grow{};
    grow.ax = 0x4A00, grow.bx = 0x200, grow.es = seg;
    r.m.intr(0x21, grow);
    EXPECT_FALSE(grow.carry);
    Regs fr{};
    fr.ax = 0x4900, fr.es = seg;
    r.m.intr(0x21, fr);
    EXPECT_FALSE(fr.carry);
    fr.ax = 0x4900, fr.es = static_cast<std::uint16_t>(seg + 5); // not a block
    r.m.intr(0x21, fr);
    EXPECT_TRUE(fr.carry);
    EXPECT_EQ(fr.ax, doserr::kBadBlock);
}

TEST(Int21Console, WriteStringGoesThroughTheVideoBiosAtTheCursor) {
    Int21Rig r;
    int teletypes = 0;
    // The old vector must be read before it is replaced: the spy passes each call on to it, and
    // without that nothing would reach the screen.
    const FarPtr bios = r.m.vector(0x10);
    const FarPtr spy = r.m.allocRomStub();
    r.m.installNative(spy, [&] {
        if (r.m.regs().ah() == 0x0E) ++teletypes;
        r.m.callFar(bios);
    });
    r.m.setVector(0x10, spy);
    r.m.video().setCursorPos(0, 3, 78);
    r.put(0, "AB\r\nC$not this");
    r.call(0x0900);
    // A, B, CR, LF and C make five; the "$" ends the string and is not written.
    EXPECT_EQ(teletypes, 5);
    const std::uint32_t screen = linear(0xB800, 0);
    // Each cell takes two bytes, the character first, so row 3, column 78 lies at (3 * 80 + 78) *
    // 2 = 636.
    EXPECT_EQ(r.m.rb(screen + (3 * 80 + 78) * 2), 'A');
    EXPECT_EQ(r.m.rb(screen + (3 * 80 + 79) * 2), 'B');
    EXPECT_EQ(r.m.rb(screen + (5 * 80 + 0) * 2), 'C'); // B wrapped to row 4, then CR LF
    const auto c = r.m.video().cursor(0);
    EXPECT_EQ(c.row, 5);
    EXPECT_EQ(c.col, 1);
}

TEST(Int21Process, TerminateOutsideAnExecEndsTheProgramWithItsCode) {
    Int21Rig r;
    // AL = 9 is the exit code. The end of the program arrives as an exception through the
    // interrupt call, so an ordinary return has to count as a failure.
    try {
        r.call(0x4C09);
        ADD_FAILURE() << "the program went on";
    } catch (const ShellEnd& end) {
        EXPECT_EQ(end.code, 9);
    }
}

} // namespace
} // namespace qx
