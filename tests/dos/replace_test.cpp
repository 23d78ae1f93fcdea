// Files replaced whole on the host: what stands under the file's name at each step, the links
// a replacement follows or refuses, and what a later start does with a killed save's files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/host/fs/replace_file.h"
#include "platform/host/fs/save_names.h"
#include "temp_tree.h"

namespace qx::testing {
namespace {

namespace hfs = host::fs;
namespace fs = std::filesystem;

std::set<std::string> namesIn(const TempTree& t) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(t.dir())) out.insert(e.path().filename().string());
    return out;
}

void writeTo(int fd, const std::string& bytes) { ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

TEST(Replacement, TheNameHoldsTheOldFileUntilTheInstallAndTheNewOneAfter) {
    TempTree t;
    t.write("menu", "old");
    auto r = hfs::Replacement::begin(t.path("menu"), {}, nullptr);
    ASSERT_TRUE(r);
    writeTo(r->fd(), "new contents");
    ASSERT_TRUE(r->flush(nullptr));
    EXPECT_EQ(t.read("menu"), "old");
    EXPECT_EQ(namesIn(t).size(), 2u) << "the new contents lie beside it";
    ASSERT_TRUE(r->backUp(t.path("menu.bak"), nullptr));
    EXPECT_EQ(t.read("menu"), "old");
    EXPECT_EQ(t.read("menu.bak"), "old");
    ASSERT_TRUE(r->install(nullptr));
    EXPECT_EQ(t.read("menu"), "new contents");
    EXPECT_EQ(namesIn(t), (std::set<std::string>{"menu", "menu.bak"}));
}

TEST(Replacement, OneNotInstalledLeavesNothingBehind) {
    TempTree t;
    t.write("menu", "old");
    {
        auto r = hfs::Replacement::begin(t.path("menu"), {}, nullptr);
        ASSERT_TRUE(r);
        writeTo(r->fd(), "half");
    }
    EXPECT_EQ(t.read("menu"), "old");
    EXPECT_EQ(namesIn(t), std::set<std::string>{"menu"});
}

TEST(Replacement, AnEarlierBackupThatIsTheSameFileLeavesNoSecondName) {
    // A save killed between its backup and its install leaves the backup a link of the file.
    TempTree t;
    t.write("menu", "old");
    ASSERT_EQ(::link(t.path("menu").c_str(), t.path("menu.bak").c_str()), 0);
    auto r = hfs::Replacement::begin(t.path("menu"), {}, nullptr);
    ASSERT_TRUE(r);
    writeTo(r->fd(), "new");
    ASSERT_TRUE(r->flush(nullptr) && r->backUp(t.path("menu.bak"), nullptr) && r->install(nullptr));
    EXPECT_EQ(t.read("menu.bak"), "old");
    EXPECT_EQ(namesIn(t), (std::set<std::string>{"menu", "menu.bak"}));
}

TEST(Replacement, ModesOfTheNewFile) {
    struct Case {
        const char* what;
        int oldMode; // -1: no file yet
        hfs::NewMode mode;
        mode_t expected;
    };
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const Case cases[] = {
        {"kept", 0640, hfs::NewMode::Kept, 0640},
        {"kept, even the owner's alone", 0600, hfs::NewMode::Kept, 0600},
        {"a new file, as the umask says", -1, hfs::NewMode::Kept, 0666 & ~mask},
        {"the owner's alone, whatever was there", 0666, hfs::NewMode::OwnerOnly, 0600},
        {"the owner's alone, when new", -1, hfs::NewMode::OwnerOnly, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree t;
        if (c.oldMode >= 0) {
            t.write("f", "old");
            ASSERT_EQ(::chmod(t.path("f").c_str(), static_cast<mode_t>(c.oldMode)), 0);
        }
        auto r = hfs::Replacement::begin(t.path("f"), {c.mode, false}, nullptr);
        ASSERT_TRUE(r);
        writeTo(r->fd(), "new");
        ASSERT_TRUE(r->flush(nullptr) && r->install(nullptr));
        struct stat st {};
        ASSERT_EQ(::stat(t.path("f").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
    }
}

TEST(Replacement, LinksAreFollowedOnlyWhenNoOneElseCanChangeThem) {
    struct Case {
        const char* what;
        mode_t dirMode;
        bool othersOwnIt;
        bool followed;
    };
    const Case cases[] = {
        {"the user's link in a directory only the user may write", 0755, false, true},
        {"the user's link in a directory all may write", 0777, false, false},
        {"the user's link in a sticky directory", 01777, false, true},
        {"another user's link", 0755, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.othersOwnIt && ::geteuid() != 0) continue;
        TempTree t;
        t.mkdir("d");
        t.write("target", "old");
        const std::string link = t.path("d/link");
        ASSERT_EQ(::symlink(t.path("target").c_str(), link.c_str()), 0);
        if (c.othersOwnIt) {
            ASSERT_EQ(::lchown(link.c_str(), 4321, 4321), 0);
        }
        ASSERT_EQ(::chmod(t.path("d").c_str(), c.dirMode), 0);
        int err = 0;
        auto r = hfs::Replacement::begin(link, {}, &err);
        if (!c.followed) {
            EXPECT_FALSE(r);
            EXPECT_EQ(err, ELOOP);
            continue;
        }
        ASSERT_TRUE(r);
        writeTo(r->fd(), "new");
        ASSERT_TRUE(r->flush(nullptr) && r->install(nullptr));
        EXPECT_EQ(t.read("target"), "new");
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST(Replacement, AHardLinkedFileIsRewrittenInPlaceWithACopyBesideItMeanwhile) {
    TempTree t;
    t.write("a", "old");
    ASSERT_EQ(::link(t.path("a").c_str(), t.path("b").c_str()), 0);
    auto r = hfs::Replacement::begin(t.path("a"), {hfs::NewMode::Kept, true}, nullptr);
    ASSERT_TRUE(r);
    writeTo(r->fd(), "new, longer");
    ASSERT_TRUE(r->flush(nullptr) && r->install(nullptr));
    EXPECT_EQ(t.read("b"), "new, longer");
    EXPECT_EQ(r->copyLeft(), "");
    EXPECT_EQ(namesIn(t), (std::set<std::string>{"a", "b"}));
}

TEST(Replacement, IdentityTellsAReplacedOrRewrittenFile) {
    TempTree t;
    t.write("f", "one");
    const auto first = hfs::identityOf(t.path("f"));
    ASSERT_TRUE(first);
    auto r = hfs::Replacement::begin(t.path("f"), {}, nullptr);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->unchanged(*first));
    t.write("f", "two"); // the same size, written over
    EXPECT_FALSE(r->unchanged(*first));
    fs::remove(t.path("f"));
    EXPECT_FALSE(r->unchanged(*first));
}

TEST(Leftovers, OnlyTheUnheldTemporaryFilesOfThisUserGo) {
    TempTree t;
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {".Quillox.dat.qx-Ab12Cd", true},
        {".x.qx-abc", false},                   // not the six letters of a tail
        {"Quillox.dat.qx-Ab12Cd", false},       // not a hidden name
        {".Quillox.dat.qx-Ab-2Cd", false},
        {".held.qx-Zz99zz", false},             // a save still writes it
    };
    for (const Case& c : cases) t.write(c.name, "x");
    const int held = ::open(t.path(".held.qx-Zz99zz").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    t.mkdir(".dir.qx-Ab12Cd");
    ASSERT_EQ(::symlink("elsewhere", t.path(".link.qx-Ab12Cd").c_str()), 0);
    EXPECT_TRUE(hfs::clearLeftovers(t.root).empty());
    const std::set<std::string> left = namesIn(t);
    for (const Case& c : cases) EXPECT_EQ(left.count(c.name), c.removed ? 0u : 1u) << c.name;
    EXPECT_EQ(left.count(".dir.qx-Ab12Cd"), 1u);
    EXPECT_EQ(left.count(".link.qx-Ab12Cd"), 1u);
    ::close(held);
}

TEST(Leftovers, ACopyOfAnInterruptedRewriteIsReportedUnlessTheFileHoldsItAll) {
    TempTree t;
    t.write("cut.txt", "new te");
    t.write("cut.txt.qx-copy-Ab12Cd", "new text");
    t.write("done.txt", "all of it");
    t.write("done.txt.qx-copy-Zz99zz", "all of it");
    const auto left = hfs::clearLeftovers(t.root);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].file, t.path("cut.txt"));
    EXPECT_EQ(left[0].copy, t.path("cut.txt.qx-copy-Ab12Cd"));
    EXPECT_EQ(namesIn(t), (std::set<std::string>{"cut.txt", "cut.txt.qx-copy-Ab12Cd", "done.txt"}));
}

TEST(OthersMayWrite, ByModeAndByOwner) {
    struct Case {
        mode_t mode;
        bool others;
    };
    const Case cases[] = {{0700, false}, {0755, false}, {0757, true}, {01777, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TempTree t;
        ASSERT_EQ(::chmod(t.root.c_str(), c.mode), 0);
        EXPECT_EQ(hfs::writableByOthers(t.root), c.others);
    }
    if (::geteuid() == 0) {
        TempTree t;
        ASSERT_EQ(::chown(t.root.c_str(), 0, 4321), 0);
        ASSERT_EQ(::chmod(t.root.c_str(), 0770), 0);
        EXPECT_TRUE(hfs::writableByOthers(t.root)) << "a group of other users";
        ASSERT_EQ(::chown(t.root.c_str(), 4321, 0), 0);
        ASSERT_EQ(::chmod(t.root.c_str(), 0700), 0);
        EXPECT_TRUE(hfs::writableByOthers(t.root)) << "another user's directory";
    }
}

} // namespace
} // namespace qx::testing
