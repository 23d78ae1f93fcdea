// Load and execute: the host command processor started for a DOS command tail, the terminal
// handed over, and what DOS sees of the child's end.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>

#include "dos_rig.h"

namespace qx {
namespace {

using testing::DosRig;
using host::ChildOutcome;

constexpr std::uint16_t kScratch = 0x9000;

// Counts terminations passed through INT 21h the way a hook in front of DOS sees them.
struct TerminationSpy {
    Machine& m;
    FarPtr dos;
    std::vector<std::uint8_t> codes;
    explicit TerminationSpy(Machine& machine) : m(machine), dos(machine.vector(0x21)) {
        const FarPtr hook = m.allocProgramStub();
        m.installNative(hook, [this] {
            if (m.regs().ah() == 0x4C) codes.push_back(m.regs().al());
            m.callFar(dos);
        });
        m.setVector(0x21, hook);
    }
};

// 4B00h with the program path and a parameter block in emulated memory.
Regs execThroughInt21(Machine& m, const std::string& program, const std::string& tail) {
    const std::uint32_t base = linear(kScratch, 0);
    for (std::size_t i = 0; i <= program.size(); ++i) m.wb(base + i, i < program.size() ? program[i] : 0);
    m.wb(base + 0x100, static_cast<std::uint8_t>(tail.size()));
    for (std::size_t i = 0; i < tail.size(); ++i) m.wb(base + 0x101 + i, tail[i]);
    m.wb(base + 0x101 + tail.size(), '\r');
    m.ww(base + 0x200, 0);      // the environment is inherited
    m.ww(base + 0x202, 0x100);  // command tail at scratch:0100
    m.ww(base + 0x204, kScratch);
    Regs r;
    r.ax = 0x4B00, r.ds = kScratch, r.dx = 0, r.es = kScratch, r.bx = 0x200;
    m.intr(0x21, r);
    return r;
}

TEST(DosExec, TheShellGetsTheTailAsArgumentsInTheCurrentDirectory) {
    DosRig r;
    r.tree.mkdir("c/HOME/SUB");
    ASSERT_EQ(r.dos().changeDirectory("\\HOME\\SUB"), 0);
    r.tree.write("c/SHELL", "");
    struct Case {
        std::string tail;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"/c dir /w", {"-c", "dir /w"}},
        {"/C  one\ntwo", {"-c", "one\ntwo"}}, // lines of a hot entry stay one command
        {" /c", {"-c", ""}},
        {"/k  x y", {"/k", "x", "y"}},
    };
    r.term.child([](const host::ChildRequest&) { return ChildOutcome{}; });
    for (const auto& c : cases) {
        EXPECT_EQ(r.dos().exec("C:\\SHELL", c.tail), 0);
        const auto& req = r.term.children().back();
        EXPECT_EQ(req.program, r.tree.path("c/SHELL")) << c.tail;
        EXPECT_EQ(req.args, c.args) << c.tail;
        EXPECT_EQ(req.directory, r.tree.path("c/HOME/SUB")) << c.tail;
    }
    EXPECT_EQ(r.dos().exec("/bin/sh", ""), 0); // a host path is taken as it is
    EXPECT_EQ(r.term.children().back().program, "/bin/sh");
}

TEST(DosExec, TheChildsEndReachesDosAsTerminationsAndStartErrorsAsCodes) {
    struct Case {
        const char* what;
        std::string tail;
        ChildOutcome outcome;
        std::uint16_t result;
        std::vector<std::uint8_t> terminations; // as a hook on INT 21h counts them
        std::uint16_t returnCode;                // function 4Dh afterwards
    } cases[] = {
        {"command", "/c prog", {ChildOutcome::Exited, 3, 0}, 0, {3, 3}, 3},
        {"interactive", "", {ChildOutcome::Exited, 0, 0}, 0, {0}, 0},
        {"signal", "/c prog", {ChildOutcome::Signalled, 9, 0}, 0, {}, 0x0100},
        {"missing", "/c prog", {ChildOutcome::NotStarted, 0, ENOENT}, 3, {}, 0},
        {"not allowed", "/c prog", {ChildOutcome::NotStarted, 0, EACCES}, 5, {}, 0},
        {"other", "/c prog", {ChildOutcome::NotStarted, 0, ENOEXEC}, 11, {}, 0},
    };
    for (const auto& c : cases) {
        DosRig r;
        TerminationSpy spy(r.m);
        r.term.child([&](const host::ChildRequest&) { return c.outcome; });
        EXPECT_EQ(r.dos().exec("/bin/sh", c.tail), c.result) << c.what;
        EXPECT_EQ(spy.codes, c.terminations) << c.what;
        EXPECT_EQ(r.dos().returnCode(), c.returnCode) << c.what;
    }
}

TEST(DosExec, TheTerminalIsHandedOverAndTheMachineCatchesUpAfterwards) {
    DosRig r;
    int ticks = 0;
    const FarPtr hook = r.m.allocProgramStub();
    r.m.installNative(hook, [&] { ++ticks; });
    r.m.setVector(0x1C, hook);
    const std::uint32_t before = r.m.tickCount();
    r.m.storeKey(0x1E61);
    bool suspendedInChild = false;
    int presentsInChild = 0;
    r.term.child([&](const host::ChildRequest&) {
        suspendedInChild = r.term.suspended();
        presentsInChild = r.term.presents();
        r.clock.advance(10'000'000); // ten seconds in the shell
        return ChildOutcome{};
    });
    const int presents = r.term.presents();
    EXPECT_EQ(r.dos().exec("/bin/sh", ""), 0);
    EXPECT_TRUE(suspendedInChild);
    EXPECT_EQ(presentsInChild, presents + 1) << "the screen the child finds is drawn first";
    EXPECT_FALSE(r.term.suspended());
    EXPECT_FALSE(r.m.keyAvailable());
    EXPECT_EQ(ticks, 182);
    EXPECT_EQ(r.m.rd(0x46C) - before, 182u);
    r.m.render();
    EXPECT_EQ(r.term.presents(), presents + 2);
    EXPECT_TRUE(r.term.lastFrame().full_redraw);
}

TEST(DosExec, RealChildRunsThroughInt21AndItsStatusIsTheReturnCode) {
    DosRig r;
    r.tree.mkdir("d/WORK");
    ASSERT_EQ(r.dos().selectDrive(3), 26);
    ASSERT_EQ(r.dos().changeDirectory("\\WORK"), 0);
    TerminationSpy spy(r.m);
    const Regs ok = execThroughInt21(r.m, "/bin/sh", "/c pwd -P > where.txt; exit 7");
    EXPECT_FALSE(ok.carry);
    EXPECT_EQ(r.tree.read("d/WORK/where.txt"), std::filesystem::canonical(r.tree.path("d/WORK")).string() + "\n");
    EXPECT_EQ(spy.codes, (std::vector<std::uint8_t>{7, 7}));
    Regs rc;
    rc.ax = 0x4D00;
    r.m.intr(0x21, rc);
    EXPECT_EQ(rc.ax, 7);

    const Regs missing = execThroughInt21(r.m, "C:\\NOSUCH.EXE", "");
    EXPECT_TRUE(missing.carry);
    EXPECT_EQ(missing.ax, doserr::kPathNotFound);
    r.tree.write("c/PLAIN", "not a program");
    const Regs denied = execThroughInt21(r.m, "C:\\PLAIN", "");
    EXPECT_TRUE(denied.carry);
    EXPECT_EQ(denied.ax, doserr::kAccessDenied);
}

int interrupts = 0;
void countInterrupt(int) { ++interrupts; }

TEST(DosExec, CtrlCReachesTheChildButNeverUs) {
    DosRig r;
    struct sigaction mine {}, old{};
    mine.sa_handler = countInterrupt;
    sigemptyset(&mine.sa_mask);
    ::sigaction(SIGINT, &mine, &old);
    interrupts = 0;
    // The child interrupts its parent (ignored while it runs), then itself: the default
    // action ends it, although Quillox ignored the signal when it started the child.
    EXPECT_EQ(r.dos().exec("/bin/sh", "/c kill -INT $PPID; kill -INT $$; exit 0"), 0);
    EXPECT_EQ(r.dos().returnCode(), 0x0100);
    EXPECT_EQ(interrupts, 0);
    struct sigaction now {};
    ::sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, &countInterrupt); // put back afterwards
    ::sigaction(SIGINT, &old, nullptr);
}

} // namespace
} // namespace qx
