// Where the memory file goes: the location list, generated names, and the default places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine_rig.h"
#include "platform/shell_end.h"
#include "swaprun/memory_file.h"

namespace qx {
namespace {

using testing::EngineRig;

TEST(MemoryFileName, DigitsFromTheTimeOfDay) {
    EXPECT_EQ(swaprun::memoryFileName(14, 5, 33, 27), "211B0E05");
    EXPECT_EQ(swaprun::memoryFileName(0, 0, 0, 0), "00000000");
    EXPECT_EQ(swaprun::memoryFileName(23, 59, 59, 99), "3B63173B");
}

TEST(MemoryFileLocations, SplitAtSemicolonsAndLineEnds) {
    using V = std::vector<std::string>;
    EXPECT_EQ(swaprun::splitLocations(""), V{""});
    EXPECT_EQ(swaprun::splitLocations("C:\\TEMP;D:\\"), (V{"C:\\TEMP", "D:\\"}));
    EXPECT_EQ(swaprun::splitLocations("\r\nC:\\A\rjunk;\nD:"), (V{"C:\\A", "D:"}));
}

// Files in the tree that appeared while the command processor ran.
struct WhereRig : EngineRig {
    using EngineRig::EngineRig;
    std::set<std::string> files() const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(tree.root))
            if (e.is_regular_file()) out.insert(std::filesystem::relative(e.path(), tree.root).string());
        return out;
    }
    // Runs with a location list; returns the new files seen while the child ran.
    std::vector<std::string> runWith(const std::string& location, int& code) {
        const auto before = files();
        std::vector<std::string> seen;
        during = [&](const host::ChildRequest&) {
            for (const auto& f : files())
                if (!before.count(f)) seen.push_back(f);
        };
        code = ZUVUZACL(location, 0, "");
        for (const auto& f : files()) EXPECT_TRUE(before.count(f)) << f << " left behind for " << location;
        return seen;
    }
};

TEST(MemoryFileLocations, CandidatesInTurn) {
    struct Case {
        const char* location;
        std::vector<std::string> seen;
        int code;
        bool overwrite = false;
    } cases[] = {
        {"C:\\TEMP;A:\\", {"a/21000E05"}, 0},
        {"C:\\TEMP;A:\\", {}, 0, true}, // the file TEMP itself, which existed before
        {"c:\\HOME\\SWAP.TMP", {"c/HOME/SWAP.TMP"}, 0},
        {"HOME", {"c/HOME/21000E05"}, 0},
        {"a:", {"a/21000E05"}, 0},
        {"C:\\NODIR\\X;C:\\HOME\\", {"c/HOME/21000E05"}, 0},
        {"C:\\NODIR\\X", {}, 15},
        {"C:\\NODIR\\", {}, 15},
        {"Q:\\", {}, 11},
        {"C:\\TEMP", {}, 16},
        {"C:\\HOME\\SHELL\\", {}, 15},
        {"A:\\;C:\\HOME", {"a/21000E05"}, 0},
    };
    for (const Case& c : cases) {
        WhereRig rig;
        rig.tree.write("c/TEMP", "old");
        if (c.overwrite) ZUVUOVERWR(1);
        int code = -1;
        const auto seen = rig.runWith(c.location, code);
        EXPECT_EQ(code, c.code) << c.location;
        EXPECT_EQ(seen, c.seen) << c.location;
        if (c.overwrite) {
            EXPECT_FALSE(rig.tree.exists("c/TEMP")) << "the overwritten file is removed with the run";
        }
    }
}

TEST(MemoryFileLocations, CandidateLongerThanSixtyFourEndsTheSearch) {
    WhereRig rig;
    int code = -1;
    const auto seen = rig.runWith("C:\\" + std::string(64, 'L') + ";A:\\", code);
    EXPECT_EQ(code, 15);
    EXPECT_TRUE(seen.empty());
}

TEST(MemoryFileLocations, PathOverOneHundredThirtyIsPassedOver) {
    WhereRig rig;
    // A deep current directory: a relative candidate under it grows past the path buffer.
    // 63 characters, the most DOS keeps for a current directory.
    std::string dos, host = "c";
    for (int i = 0; i < 7; ++i) {
        const std::string name = i < 6 ? "DEEPDIR" + std::to_string(i) : "DEEPD.IR6";
        host += "/" + name;
        dos += "\\" + name;
    }
    ASSERT_EQ(dos.size(), 64u);
    rig.tree.mkdir(host);
    ASSERT_EQ(rig.dos().changeDirectory(dos), 0);
    int code = -1;
    const auto seen = rig.runWith(std::string(64, 'N') + ";A:\\", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen, std::vector<std::string>{"a/21000E05"});
}

TEST(MemoryFileLocations, TakenGeneratedNameMovesOnAfterBoundedTries) {
    WhereRig rig;
    rig.tree.write("c/21000E05", "someone else's");
    int code = -1;
    // The fake clock stands still, so every try gives the taken name.
    const auto seen = rig.runWith("C:\\;A:\\", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen, std::vector<std::string>{"a/21000E05"});
    EXPECT_EQ(rig.tree.read("c/21000E05"), "someone else's");
}

TEST(MemoryFileLocations, DefaultIsTheTemporaryDirectoryOnADriveThenTheCurrentOne) {
    struct Case {
        std::vector<std::string> temp; // under drive C's root, or elsewhere
        std::vector<std::string> seen;
    } cases[] = {
        {{"/nonexistent-quillox", "C/TMPD", "C/OTHER"}, {"c/TMPD/21000E05"}},
        {{"/nonexistent-quillox"}, {"c/21000E05"}},
        {{}, {"c/21000E05"}},
    };
    for (const Case& c : cases) {
        WhereRig rig(testing::withoutEms(), 5, [&c](DosConfig& config) {
            config.tempDirectories.clear();
            for (const std::string& dir : c.temp) {
                if (dir.rfind("C/", 0) != 0) {
                    config.tempDirectories.push_back(dir);
                    continue;
                }
                const std::string host = config.drives.root(2) + "/" + dir.substr(2);
                std::filesystem::create_directory(host);
                config.tempDirectories.push_back(host);
            }
        });
        int code = -1;
        EXPECT_EQ(rig.runWith("", code), c.seen);
        EXPECT_EQ(code, 0);
    }
}

TEST(MemoryFileWrites, FailedOrShortWriteGivesTwelveAndNoFile) {
    for (const auto how : {Dos::WriteFailure::Error, Dos::WriteFailure::Short}) {
        WhereRig rig;
        rig.dos().failNext(Dos::Operation::Write, "C:\\21000E05", how);
        int code = -1;
        const auto seen = rig.runWith("C:\\", code);
        EXPECT_EQ(code, 12);
        EXPECT_EQ(rig.runs, 0);
    }
}

TEST(MemoryFileWrites, FailedCloseGivesTwelve) {
    WhereRig rig;
    rig.dos().failNext(Dos::Operation::Close, "C:\\21000E05");
    int code = -1;
    rig.runWith("C:\\", code);
    EXPECT_EQ(code, 12);
    EXPECT_EQ(rig.runs, 0);
}

TEST(MemoryFileWrites, FailedCreateInADirectoryGivesDosError) {
    WhereRig rig;
    rig.dos().failNext(Dos::Operation::Create, "C:\\21000E05");
    int code = -1;
    rig.runWith("C:\\", code);
    EXPECT_EQ(code, 5);
}

TEST(MemoryFileReads, FailedReadAfterTheRunIsFatal) {
    for (const auto op : {Dos::Operation::Read, Dos::Operation::Close}) {
        WhereRig rig;
        rig.during = [&](const host::ChildRequest&) { rig.dos().failNext(op, "C:\\21000E05"); };
        rig.term.key("F");
        int code = -1;
        clearEndReason();
        try {
            ZUVUZACL("C:\\", 0, "");
        } catch (const ShellEnd& end) {
            code = end.code;
        }
        EXPECT_EQ(code, 2);
        EXPECT_TRUE(rig.screenHas("FATAL ERROR: The memory file is missing!"));
        // The line on stderr at the end names the memory file by its Linux path.
        EXPECT_EQ(endReason(), rig.tree.path("c/21000E05") + ": The memory file is missing!");
        EXPECT_EQ(rig.memoryFiles(), std::vector<std::string>{}) << "the fatal end leaves no memory file";
    }
}

} // namespace
} // namespace qx

namespace qx {
namespace {

TEST(MemoryFileCreation, OwnerOnlyAndNeverThroughALink) {
    testing::EngineRig rig;
    // A link planted under the name the clock gives, pointing where the memory must not go.
    std::filesystem::create_symlink(rig.tree.path("c/HOME/target"), rig.tree.path("c/21000E05"));
    std::filesystem::perms mode{};
    std::vector<std::string> inA;
    rig.during = [&](const host::ChildRequest&) {
        inA = rig.memoryFiles("a");
        if (!inA.empty()) mode = std::filesystem::status(rig.tree.path("a/" + inA[0])).permissions();
    };
    EXPECT_EQ(ZUVUZACL("C:\\;A:\\", 0, ""), 0);
    EXPECT_EQ(inA, std::vector<std::string>{"21000E05"});
    EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(rig.tree.exists("c/HOME/target"));
}

} // namespace
} // namespace qx
