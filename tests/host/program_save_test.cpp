// The whole program killed (SIGKILL, which it cannot see coming) at moments spread over the
// save of a large menu: the menu data file is always the old menu or the new one, whole; the
// backup a whole earlier menu; and the next start removes what the save left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "program_pty.h"
#include "temp_tree.h"

namespace {

#ifdef QX_MENU_PROGRAM

using qx::host::testing::Program;
using qx::testing::TempTree;
namespace fs = std::filesystem;

const char kParams[] = " 422 524 79 31241 30 31 78176252 719 311881\r\n";
const char kEarlier[] = "#1]Earlier]earlier]\r\n";

// About 3.5 MB: a hundred sub-menus of 700 entries.
std::string largeMenu() {
    std::string out;
    for (int i = 0; i < 100; ++i)
        out += (i == 0 ? "#1]" : "") + std::string("Area ") + std::to_string(100 + i) + "]@" + std::to_string(i + 2) + "]\r\n";
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 700; ++j)
            out += (j == 0 ? "#" + std::to_string(i + 2) + "]" : std::string()) + "Entry " + std::to_string(1000 + j) +
                   " of area " + std::to_string(i) + "]echo entry " + std::to_string(j) + " of area " + std::to_string(i) + "]\r\n";
    return out;
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// True once another file has taken the name, false when none has within the time.
bool renamedWithin(const std::string& path, ino_t before, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (inodeOf(path) == before) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A home holding the large menu, its parameters and an earlier backup.
void fill(const TempTree& home, const std::string& menu) {
    home.write("Quillox.dat", menu);
    home.write("Quillox.prm", kParams);
    home.write("quillox.bak", kEarlier);
}

Program::Options in(const TempTree& home) { return {"xterm-256color", 25, 80, {}, {}, false, home.root}; }

// Renames the first entry in the menu editor and leaves it, from the main menu on show; true
// once the save has begun.
bool renameAndLeave(Program& p, const std::string& to = "Renamed") {
    const auto step = [&](const std::string& keys, const std::string& shown) {
        p.type(keys);
        return p.awaitText(shown, 10000);
    };
    return step("\x1b[21~", "Edit Menu Selections") &&
           step("\x1b[B\x1b[B\r", "Menu Modification Process") && step("\x1b[1;5F\r", "Select Menu Text to Change") &&
           step("\r", "Enter Menu Text:") && step("\x19" + to + "\r", to) &&
           (std::this_thread::sleep_for(std::chrono::milliseconds(100)), step("\x1b", "Return to Quillox?")) &&
           (p.type("\r"), true);
}

TEST(ProgramSave, KilledAtAnyMomentOfTheSaveTheMenuFileIsTheOldMenuOrTheNewOneWhole) {
    const std::string old = largeMenu();
    // The new menu, and how long its save takes, from one save left to finish.
    std::string renamed;
    long saveMs = 0;
    {
        TempTree home;
        fill(home, old);
        Program p(in(home));
        const ino_t before = inodeOf(home.path("Quillox.dat"));
        ASSERT_TRUE(p.awaitText("Area 100", 10000));
        ASSERT_TRUE(renameAndLeave(p)) << p.output().substr(p.output().size() - 2000);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(renamedWithin(home.path("Quillox.dat"), before, std::chrono::seconds(20)));
        saveMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        renamed = read(home.path("Quillox.dat"));
        ASSERT_NE(renamed, old);
        ASSERT_EQ(read(home.path("quillox.bak")), old);
    }
    int wasOld = 0, wasNew = 0;
    constexpr int kPoints = 10;
    for (int k = 0; k <= kPoints; ++k) {
        const long at = saveMs * k / (kPoints - 2);
        const bool afterTheSave = k > kPoints - 2; // the last two: not before the new menu has the name
        SCOPED_TRACE(std::to_string(at) + " ms into the save");
        TempTree home;
        fill(home, old);
        {
            Program p(in(home));
            const ino_t before = inodeOf(home.path("Quillox.dat"));
            ASSERT_TRUE(p.awaitText("Area 100", 10000));
            ASSERT_TRUE(renameAndLeave(p));
            std::this_thread::sleep_for(std::chrono::milliseconds(at));
            if (afterTheSave) {
                ASSERT_TRUE(renamedWithin(home.path("Quillox.dat"), before, std::chrono::seconds(20)));
            }
            ASSERT_EQ(::kill(p.menu(), SIGKILL), 0);
            p.exitStatus();
        }
        const std::string dat = read(home.path("Quillox.dat"));
        EXPECT_TRUE(dat == old || dat == renamed) << "a menu file of " << dat.size() << " bytes";
        wasOld += dat == old;
        wasNew += dat == renamed;
        const std::string bak = read(home.path("quillox.bak"));
        EXPECT_TRUE(bak == kEarlier || bak == old) << "a backup of " << bak.size() << " bytes";
        // The next start removes the temporary files the killed save left.
        {
            Program again(in(home));
            EXPECT_TRUE(again.awaitText("Area ", 10000));
        }
        for (const auto& e : fs::directory_iterator(home.root))
            EXPECT_EQ(e.path().filename().string().find(".qx-"), std::string::npos) << e.path();
    }
    EXPECT_GT(wasOld, 0) << "no kill came before the new menu took the name";
    EXPECT_GT(wasNew, 0) << "no kill came after";
}

TEST(ProgramSave, OfTwoCopiesOnOneHomeTheSecondToSaveKeepsItsMenuBesideTheFirstOnes) {
    TempTree home;
    const std::string menu = "#1]Area 100]one]\r\nArea 200]two]\r\n";
    home.write("Quillox.dat", menu);
    home.write("Quillox.prm", kParams);
    Program first(in(home)), second(in(home));
    // Both read the menu before either saves.
    ASSERT_TRUE(first.awaitText("Area 100", 10000));
    ASSERT_TRUE(second.awaitText("Area 100", 10000));
    ASSERT_TRUE(renameAndLeave(first, "First"));
    for (int i = 0; i < 1000 && read(home.path("Quillox.dat")) == menu; ++i) first.readSome(10);
    ASSERT_TRUE(renameAndLeave(second, "Second"));
    EXPECT_TRUE(second.awaitText("was changed since Quillox read it", 10000)) << second.output();
    EXPECT_EQ(read(home.path("Quillox.dat")), "#1]First]one]\r\nArea 200]two]\r\n");
    EXPECT_EQ(read(home.path("quillox.new")), "#1]Second]one]\r\nArea 200]two]\r\n");
    EXPECT_EQ(read(home.path("quillox.bak")), menu);
}

#endif

} // namespace
