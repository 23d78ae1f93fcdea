// Whole runs of the engine against the emulated PC: what the command processor gets, what it
// may do to the freed memory, and what comes back.
#include <gtest/gtest.h>

#include <algorithm>

#include "console/console.h"
#include "engine_rig.h"
#include "platform/shell_end.h"
#include "platform/vector_server.h"
#include "platform/video_bios.h"
#include "swaprun/block_table.h"

namespace qx {
namespace {

using testing::EngineRig;

TEST(EngineRun, DiskRunFreesTheMemoryAndPutsBackEveryByte) {
    EngineRig rig;
    rig.clock.advance(270'000); // 14:05:33.27
    rig.m.out(0x21, 0xB8);
    // Something of the shell above the resident limit, as its data and hooks are.
    const std::uint32_t data = linear(static_cast<std::uint16_t>(rig.psp() + 0x1000), 0);
    for (std::uint32_t i = 0; i < 4096; ++i) rig.m.wb(data + i, static_cast<std::uint8_t>(i * 7));
    const auto before = rig.snapshot();
    const std::uint16_t limit = rig.resident().limit();
    std::vector<std::string> filesDuring;
    rig.during = [&](const host::ChildRequest& q) {
        EXPECT_TRUE(q.args.empty()) << "an interactive command processor";
        filesDuring = rig.memoryFiles();
        // DOS sees one free block from the split point to the top.
        const auto chain = rig.dos().memory().walk();
        ASSERT_GE(chain.size(), 2u);
        EXPECT_EQ(chain.back().segment, limit);
        EXPECT_EQ(chain.back().owner, 0);
        EXPECT_EQ(chain.back().signature, 'Z');
        // The command processor uses the memory it was given, and the vectors, as it likes.
        for (std::uint32_t a = linear(limit, 0); a < 0xA0000; ++a) rig.m.wb(a, 0xE5);
        for (std::uint8_t v : {0x22, 0x23, 0x24}) rig.m.setVector(v, {0x0600, v});
        rig.m.out(0x21, 0xFF);
    };
    EXPECT_EQ(ZUVUZACL(0, 0, ""), 0);
    EXPECT_EQ(rig.runs, 1);
    ASSERT_EQ(filesDuring.size(), 1u) << "the memory file while the command processor runs";
    EXPECT_EQ(filesDuring[0], "211B0E05") << "seconds, hundredths, hours, minutes";
    EXPECT_TRUE(rig.memoryFiles().empty()) << "the memory file is gone afterwards";
    const auto after = rig.snapshot();
    EXPECT_TRUE(after.below == before.below);
    EXPECT_TRUE(after.above == before.above);
    for (std::size_t i = 0; i < after.vectors.size(); ++i)
        EXPECT_EQ(after.vectors[i], before.vectors[i]) << "vector " << std::hex << i / 4;
    EXPECT_EQ(after.pic, before.pic);
    EXPECT_EQ(ZUVUEXITCD(), -1);
}

TEST(EngineRun, CommandTailAndTheExitCodeOfTheCommand) {
    EngineRig rig;
    rig.outcome = {host::ChildOutcome::Exited, 3, 0};
    std::vector<std::string> args;
    rig.during = [&](const host::ChildRequest& q) { args = q.args; };
    EXPECT_EQ(ZUVUZACL(0, 0, "  make clean\nmake\t"), 0);
    EXPECT_EQ(args, (std::vector<std::string>{"-c", "make clean\nmake"}));
    EXPECT_EQ(ZUVUEXITCD(), 3);
    // A command that starts with a line end runs the command processor interactively.
    EXPECT_EQ(ZUVUZACL(0, 0, "\ndir"), 0);
    EXPECT_TRUE(args.empty());
    EXPECT_EQ(ZUVUEXITCD(), -1);
}

TEST(EngineRun, CommandOfOneHundredTwentyThreeCharactersRunsAndOneMoreIsRefused) {
    EngineRig rig;
    std::vector<std::string> args;
    rig.during = [&](const host::ChildRequest& q) { args = q.args; };
    const std::string longest(123, 'x');
    EXPECT_EQ(ZUVUZACL(0, 0, longest), 0);
    EXPECT_EQ(args, (std::vector<std::string>{"-c", longest}));
    EXPECT_EQ(ZUVUZACL(0, 0, longest + "y"), resultCode(SwapResult::CommandTooLong));
    EXPECT_EQ(rig.runs, 1);
}

// Failures before anything is freed leave the shell as it was and nothing on the disk.
TEST(EngineRun, EarlyFailuresLeaveTheShellUntouched) {
    struct Case {
        const char* what;
        std::function<void(EngineRig&)> setUp;
        SwapArg location;
        int code;
    } cases[] = {
        {"no command processor file", [](EngineRig& r) { std::filesystem::remove(r.tree.path("c/SHELL")); }, 0, 6},
        {"a bad signature in the chain",
         [](EngineRig& r) {
             const auto chain = r.dos().memory().walk();
             r.m.wb(linear(chain.back().segment, 0), 'X');
         },
         0, 7},
        {"the timer leads into the shell and no server answers",
         [](EngineRig& r) { r.m.setVector(0x08, {static_cast<std::uint16_t>(r.psp() + 0x800), 0}); }, 0, 2061},
        {"too many handles", [](EngineRig& r) { r.m.ww(linear(r.psp(), 0x32), 256); }, 0, 14},
        {"a location list that is too long", [](EngineRig&) {}, std::string(255, 'C'), 15},
    };
    for (Case& c : cases) {
        EngineRig rig;
        c.setUp(rig);
        const auto before = rig.snapshot();
        EXPECT_EQ(ZUVUZACL(c.location, 0, ""), c.code) << c.what;
        EXPECT_EQ(rig.runs, 0) << c.what;
        EXPECT_TRUE(rig.memoryFiles().empty()) << c.what;
        EXPECT_TRUE(rig.snapshot() == before) << c.what;
    }
}

TEST(EngineRun, ComspecLongerThanSeventyNineGivesSix) {
    const std::string deep = "C:\\" + std::string(77, 'D');
    EngineRig rig(testing::withoutEms(), 5, [&](DosConfig& c) { c.comspec = deep; });
    EXPECT_EQ(ZUVUZACL(0, 0, ""), resultCode(SwapResult::NoCommandProcessor));
    EXPECT_EQ(rig.runs, 0);
}

TEST(EngineRun, HandleTableUnderDosThreeAndLaterOnlyAndTheCriticalAnswer) {
    for (const std::uint16_t version : {2, 3, 5}) {
        EngineRig rig(testing::withoutEms(), version);
        const std::uint32_t psp = linear(rig.psp(), 0);
        rig.m.ww(psp + 0x32, 20);
        rig.m.wd(psp + 0x34, (std::uint32_t(rig.psp()) << 16) | 0x18);
        int critical = -1;
        rig.during = [&](const host::ChildRequest&) {
            rig.m.ww(psp + 0x32, 99);
            rig.m.wb(psp + 0x18, 0x42);
            Regs r;
            rig.m.intr(0x24, r);
            critical = r.al();
        };
        const std::uint8_t handle0 = rig.m.rb(psp + 0x18);
        EXPECT_EQ(ZUVUZACL(0, 0, ""), 0);
        EXPECT_EQ(critical, version >= 3 ? 3 : 0) << "fail from DOS 3 on, ignore before";
        EXPECT_EQ(rig.m.rw(psp + 0x32), version >= 3 ? 20 : 99) << version;
        EXPECT_EQ(rig.m.rb(psp + 0x18), version >= 3 ? handle0 : 0x42) << version;
    }
}

TEST(EngineRun, ScreenModeTheCommandProcessorChangedIsSetAgain) {
    EngineRig rig;
    rig.during = [&](const host::ChildRequest&) {
        Regs r;
        r.ax = 0x0001; // 40 columns
        rig.m.intr(0x10, r);
    };
    EXPECT_EQ(ZUVUZACL(0, 0, ""), 0);
    EXPECT_EQ(rig.m.video().modeInfo().mode, 3);
    EXPECT_EQ(rig.m.video().columns(), 80);
}

TEST(EngineRun, HostStartErrorsAreNotCritical) {
    EngineRig rig;
    rig.outcome = {host::ChildOutcome::NotStarted, 0, ENOENT};
    const auto before = rig.snapshot();
    EXPECT_EQ(ZUVUZACL(0, 0, ""), 3);
    EXPECT_TRUE(rig.snapshot() == before) << "the memory is back";
    EXPECT_TRUE(rig.memoryFiles().empty());
}

TEST(EngineRun, KilobytesToFreeLimitTheSave) {
    EngineRig rig;
    // The rest of memory in use, so that the request is taken from the top block.
    std::uint16_t error = 0, largest = 0;
    rig.dos().memory().allocate(rig.dos().memory().largestFree(), rig.psp(), error, largest);
    std::uintmax_t size = 0;
    rig.during = [&](const host::ChildRequest&) {
        const auto files = rig.memoryFiles();
        ASSERT_EQ(files.size(), 1u);
        size = std::filesystem::file_size(rig.tree.path("c/" + files[0]));
    };
    EXPECT_EQ(ZUVUZACL(16), 0);
    EXPECT_EQ(size, (16u + 4) * 1024) << "the request and a 4 KB margin";
}

// A watched vector the command processor changes is reported, and found by the next-vector
// operation.
TEST(EngineRun, WatchedVectorChangedGivesSeventeen) {
    EngineRig rig;
    ASSERT_TRUE(ZUVUVECSET(0x61, 0x08 | 0x10));
    rig.during = [&](const host::ChildRequest&) { rig.m.setVector(0x61, {0x0700, 0}); };
    EXPECT_EQ(ZUVUZACL(0, 0, ""), resultCode(SwapResult::WatchedVectorChanged));
    EXPECT_EQ(ZUVUVECNXT(), 0x61);
    EXPECT_EQ(ZUVUVECNXT(), -1);
}

TEST(EngineOperations, VectorEntryArgumentsAndSettings) {
    EngineRig rig;
    EXPECT_FALSE(ZUVUVECSET(std::nullopt, 1));
    EXPECT_FALSE(ZUVUVECSET(5, -1));
    EXPECT_TRUE(ZUVUVECSET(256, 1)) << "out of range is ignored";
    EXPECT_TRUE(ZUVUVECSET(5, 64));
    swaprun::Resident r = rig.resident();
    ZUVUOVERWR(1);
    EXPECT_TRUE(r.setting(swaprun::Setting::Overwrite));
    ZUVUOVERWR();
    EXPECT_FALSE(r.setting(swaprun::Setting::Overwrite));
    ZUVUUSEEMS(0);
    EXPECT_FALSE(r.setting(swaprun::Setting::UseEms));
    ZUVUUSEEMS();
    EXPECT_TRUE(r.setting(swaprun::Setting::UseEms));
    ZUVUSERVER(0);
    EXPECT_FALSE(r.setting(swaprun::Setting::Server));
    ZUVUSERVER();
    EXPECT_TRUE(r.setting(swaprun::Setting::Server));
}

TEST(EngineRun, RestoreDirectoryWhenAsked) {
    for (const bool restore : {false, true}) {
        EngineRig rig;
        rig.tree.mkdir("c/WORK");
        ZUVURESDIR(restore ? 1 : 0);
        rig.during = [&](const host::ChildRequest&) { rig.dos().changeDirectory("\\WORK"); };
        EXPECT_EQ(ZUVUZACL(0, 0, ""), 0);
        std::string cwd;
        rig.dos().currentDirectory(0, cwd);
        EXPECT_EQ(cwd, restore ? "" : "WORK");
    }
}

} // namespace
} // namespace qx

namespace qx {
namespace {

using testing::EngineRig;

constexpr const char* kPrompt = "Please insert the disk with the memory file in drive C:";

// The memory file taken away while the command processor runs, as a diskette would be.
struct MissingFileRig : EngineRig {
    std::string name;
    MissingFileRig() {
        during = [this](const host::ChildRequest&) {
            name = memoryFiles().at(0);
            std::filesystem::rename(tree.path("c/" + name), tree.path("a/" + name));
        };
    }
    void putBack() { std::filesystem::rename(tree.path("a/" + name), tree.path("c/" + name)); }
};

TEST(DiskPrompt, AnotherKeyRetriesUntilTheFileIsBack) {
    MissingFileRig rig;
    const auto before = rig.snapshot();
    std::string topLine;
    rig.term.then([&] { EXPECT_TRUE(rig.screenHas(kPrompt)); })
        .key("x") // still missing: asked again
        .then([&] {
            EXPECT_TRUE(rig.screenHas("Press ESCape to abort, or any other key to retry"));
            topLine = rig.row(0);
            rig.putBack();
        })
        .key("space");
    EXPECT_EQ(ZUVUZACL(0, 0, ""), 0);
    EXPECT_TRUE(rig.term.scriptDone());
    std::string banner = std::string(11, ' ') + "Returning to Quillox \xF9 Restoring memory....";
    banner.resize(80, ' ');
    EXPECT_EQ(topLine, banner);
    EXPECT_NE(rig.row(0), topLine) << "the banner is taken away";
    EXPECT_TRUE(rig.snapshot().above == before.above);
    EXPECT_TRUE(rig.memoryFiles().empty());
}

TEST(DiskPrompt, EscEndsTheProgramWithExitCodeTwo) {
    for (const char* answer : {"F", "R"}) {
        MissingFileRig rig;
        const FarPtr ctrlBreak = rig.m.vector(0x23);
        int terminated = -1;
        rig.dos().setTerminateHandler([&](int code) { terminated = code; });
        rig.term.key("esc")
            .then([&] {
                EXPECT_TRUE(rig.screenHas("FATAL ERROR: The memory file is missing!"));
                EXPECT_TRUE(rig.screenHas("Do you want to R)eboot, or F)lush the application (risking lockup)?"));
            })
            .key("x") // ignored
            .key(answer);
        int code = -1;
        try {
            ZUVUZACL(0, 0, "");
        } catch (const ShellEnd& end) {
            code = end.code;
        }
        EXPECT_EQ(code, 2) << answer;
        EXPECT_EQ(terminated, 2) << "ended through DOS";
        EXPECT_TRUE(rig.term.scriptDone()) << answer;
        EXPECT_EQ(rig.m.vector(0x23), ctrlBreak) << "replaced vectors set back";
    }
}

} // namespace
} // namespace qx

namespace qx {
namespace {

// Row 0 as it is at each write to the memory file.
TEST(Banners, SavingBannerWhileWritingAndTheTopLineBackBeforeTheRun) {
    EngineRig rig;
    for (int c = 0; c < 80; ++c) rig.m.ww(0xB8000 + c * 2, static_cast<std::uint16_t>(0x1E00 | ('a' + c % 26)));
    rig.m.video().setCursorPos(0, 12, 34);
    const std::string top = rig.row(0);
    std::vector<std::string> atWrites;
    std::vector<int> attrs;
    const FarPtr dos = rig.m.vector(0x21);
    const FarPtr spy{0xF200, 0};
    rig.m.installNative(spy, [&] {
        if (rig.m.regs().ah() == 0x40 && rig.m.regs().bx > 4) {
            atWrites.push_back(rig.row(0));
            attrs.push_back(rig.m.rb(0xB8001 + 2 * 79));
        }
        rig.m.callFar(dos);
    });
    rig.m.setVector(0x21, spy);
    std::string duringRun;
    rig.during = [&](const host::ChildRequest&) { duringRun = rig.row(0); };
    ASSERT_EQ(ZUVUZACL(0, 0, ""), 0);
    ASSERT_FALSE(atWrites.empty());
    std::string banner = "    Quillox: Saving program memory to disk";
    banner.resize(80, ' ');
    EXPECT_EQ(atWrites.front(), banner);
    EXPECT_EQ(attrs.front(), 0x70);
    EXPECT_EQ(duringRun, top);
    EXPECT_EQ(rig.row(0), top);
    EXPECT_EQ(rig.m.rb(0xB8001 + 2 * 79), 0x1E);
    EXPECT_EQ(rig.m.video().cursor(0).row, 12);
    EXPECT_EQ(rig.m.video().cursor(0).col, 34);
}

} // namespace
} // namespace qx

namespace qx {
namespace {

// The console's clock hooks the timer tick from the shell's own code, above the resident
// part: while the shell is away the tick leads to the dummy handler.
TEST(EngineVectors, TheClockHookIsParkedWhileTheShellIsAway) {
    EngineRig rig;
    ConsoleScope console(rig.m);
    ASSERT_TRUE(CLOCK12(1, 70));
    const FarPtr clock = rig.m.vector(0x1C);
    ASSERT_GE(clock.linear(), linear(rig.resident().limit(), 0)) << "the hook lies in memory that is saved";
    FarPtr during;
    rig.during = [&](const host::ChildRequest&) { during = rig.m.vector(0x1C); };
    EXPECT_EQ(ZUVUZACL(0, 0, ""), 0);
    EXPECT_EQ(during, rig.resident().far(swaprun::at::kDummy));
    EXPECT_EQ(rig.m.vector(0x1C), clock);
    UNCLOCK12();
}

TEST(EngineVectors, AResidentVectorServerSuppliesTheTimerAndSparesTheQuestion) {
    EngineRig rig;
    const FarPtr inShell{static_cast<std::uint16_t>(rig.psp() + 0x800), 0};
    rig.m.setVector(0x08, inShell);
    VectorServer server(rig.m);
    server.set(0x08, {0xF000, 0x1234});
    FarPtr during;
    rig.during = [&](const host::ChildRequest&) { during = rig.m.vector(0x08); };
    EXPECT_EQ(ZUVUZACL(0, 0, ""), 0);
    EXPECT_EQ(during, (FarPtr{0xF000, 0x1234}));
    EXPECT_EQ(rig.m.vector(0x08), inShell);

    // A fatal end with the server's vectors in place asks nothing: it ends at once.
    ZUVUUSEEMS(0);
    rig.during = [&](const host::ChildRequest&) {
        std::filesystem::remove(rig.tree.path("c/" + rig.memoryFiles().at(0)));
    };
    rig.term.key("esc");
    int code = -1;
    try {
        ZUVUZACL(0, 0, "");
    } catch (const ShellEnd& end) {
        code = end.code;
    }
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(rig.term.scriptDone());
    EXPECT_FALSE(rig.screenHas("R)eboot"));
    EXPECT_EQ(rig.m.vector(0x08), (FarPtr{0xF000, 0x1234})) << "the server's vector stays for the end";
}

} // namespace
} // namespace qx

namespace qx {
namespace {

TEST(EngineArguments, NumbersAndStringsInTheirPlaces) {
    struct Case {
        SwapArg a1, a2, a3;
        std::string location, command;
        std::uint32_t kilobytes;
    } cases[] = {
        {0, 0, " dir ", "", "dir", 0},
        {"\tC:\\TEMP ", 64, {}, "C:\\TEMP", "", 64},
        {100, {}, {}, "", "", 100},
        {100, 20, "x", "", "x", 20},          // a number in the second place wins
        {{}, "first", "second", "", "first", 0}, // a command in the second place: the third unread
        {-5, {}, {}, "", "", 0},
    };
    for (const Case& c : cases) {
        const swaprun::Request q = swaprun::parseArguments(c.a1, c.a2, c.a3);
        EXPECT_EQ(q.location, c.location);
        EXPECT_EQ(q.command, c.command);
        EXPECT_EQ(q.kilobytes, c.kilobytes);
    }
}

TEST(EngineRun, MemoryFileWrittenAndReadInTransfersOfAtMost64512Bytes) {
    EngineRig rig;
    std::vector<std::uint16_t> writes, reads;
    const FarPtr dos = rig.m.vector(0x21);
    const FarPtr spy{0xF200, 0};
    rig.m.installNative(spy, [&] {
        const Regs& g = rig.m.regs();
        if (g.bx > 4 && g.ah() == 0x40) writes.push_back(g.cx);
        if (g.bx > 4 && g.ah() == 0x3F) reads.push_back(g.cx);
        rig.m.callFar(dos);
    });
    rig.m.setVector(0x21, spy);
    ASSERT_EQ(ZUVUZACL(0, 0, ""), 0);
    ASSERT_GT(writes.size(), 1u);
    EXPECT_EQ(*std::max_element(writes.begin(), writes.end()), 64512);
    EXPECT_EQ(reads, writes);
}

TEST(EngineRun, PageAndCursorRestoredOnlyWhenAsked) {
    for (const bool restore : {false, true}) {
        EngineRig rig;
        ZUVURESCUR(restore ? 1 : 0);
        rig.m.video().setCursorPos(0, 7, 9);
        rig.during = [&](const host::ChildRequest&) { rig.m.video().setCursorPos(0, 20, 1); };
        EXPECT_EQ(ZUVUZACL(0, 0, ""), 0);
        EXPECT_EQ(rig.m.video().cursor(0).row, restore ? 7 : 20);
        EXPECT_EQ(rig.m.video().cursor(0).col, restore ? 9 : 1);
    }
}

} // namespace
} // namespace qx
