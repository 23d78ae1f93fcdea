// DOS names given where the host name alone decides them, without reading the directory, and
// how they agree with the names a reading gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dos_rig.h"
#include "platform/dos/name_cache.h"

namespace qx {
namespace {

using testing::DosRig;
using testing::TempTree;
using Kind = dos::NameCache::Found::Kind;

// A directory with enough entries that looking up a short name's spellings costs less than
// reading it.
struct Crowded {
    TempTree tree;
    std::string dir = tree.path("big");
    Crowded() {
        tree.mkdir("big");
        char name[64];
        for (int i = 0; i < 400; ++i) {
            std::snprintf(name, sizeof name, "big/some long file name %04d.txt", i);
            tree.write(name, "");
        }
    }
};

TEST(NamingWithoutReading, AnOnlySpellingTakesItsOwnForm) {
    Crowded c;
    c.tree.mkdir("big/sub");
    c.tree.write("big/Notes.TXT", "n");
    dos::NameCache names;
    EXPECT_EQ(names.dosName(c.dir, "sub"), "SUB");
    const auto sub = names.find(c.dir, "Sub");
    EXPECT_EQ(sub.kind, Kind::Entry);
    EXPECT_EQ(sub.hostName, "sub");
    EXPECT_EQ(sub.dosName, "SUB");
    EXPECT_EQ(sub.type, host::fs::FileType::Directory);
    EXPECT_EQ(names.find(c.dir, "notes.txt").hostName, "Notes.TXT");
    EXPECT_EQ(names.find(c.dir, "NONE").kind, Kind::None);
    EXPECT_EQ(names.dosName(c.dir, "none"), "");
    EXPECT_EQ(names.readings(), 0u);

    // A reading names them the same.
    const auto listing = names.listing(c.dir);
    ASSERT_TRUE(listing);
    EXPECT_EQ(names.readings(), 1u);
    EXPECT_EQ(listing->dosName(listing->findHostExactly("sub")), "SUB");
    EXPECT_EQ(listing->dosName(listing->findHostExactly("Notes.TXT")), "NOTES.TXT");
}

TEST(NamingWithoutReading, SpellingsSharingAFormAreNamedByAReading) {
    Crowded c;
    c.tree.mkdir("big/sub");
    c.tree.mkdir("big/Sub");
    dos::NameCache names;
    // In sorted order "Sub" comes first and keeps the form.
    EXPECT_EQ(names.dosName(c.dir, "sub"), "SUB~1");
    EXPECT_EQ(names.dosName(c.dir, "Sub"), "SUB");
    EXPECT_EQ(names.find(c.dir, "SUB").hostName, "Sub");
    EXPECT_EQ(names.readings(), 1u);
}

TEST(NamingWithoutReading, NamesGivenStayAfterAnotherSpellingComes) {
    Crowded c;
    c.tree.mkdir("big/sub");
    dos::NameCache names;
    EXPECT_EQ(names.dosName(c.dir, "sub"), "SUB");
    c.tree.mkdir("big/SUB");
    EXPECT_EQ(names.find(c.dir, "SUB").hostName, "sub");
    EXPECT_EQ(names.dosName(c.dir, "SUB"), "SUB~1");
    EXPECT_EQ(names.find(c.dir, "SUB~1").hostName, "SUB");
}

TEST(NamingWithoutReading, ANameGoneLeavesItsFormToTheSpellingThere) {
    Crowded c;
    c.tree.mkdir("big/sub");
    dos::NameCache names;
    EXPECT_EQ(names.dosName(c.dir, "sub"), "SUB");
    std::filesystem::remove(c.tree.path("big/sub"));
    c.tree.mkdir("big/SUB");
    names.touched(c.dir);
    const auto found = names.find(c.dir, "sub");
    EXPECT_EQ(found.kind, Kind::Entry);
    EXPECT_EQ(found.hostName, "SUB");
    EXPECT_EQ(found.dosName, "SUB");
}

TEST(NamingWithoutReading, AliasesAndLongNamesNeedAReading) {
    Crowded c;
    dos::NameCache names;
    EXPECT_EQ(names.find(c.dir, "SOMELO~1.TXT").hostName, "some long file name 0000.txt");
    EXPECT_EQ(names.readings(), 1u);
    EXPECT_EQ(names.find(c.tree.root, "NOWHERE").kind, Kind::None);
    EXPECT_EQ(names.find(c.tree.path("missing"), "X").kind, Kind::NoDirectory);
}

TEST(NamingWithoutReading, TheStartingDirectoryIsNamedAsAReadingWouldName) {
    DosRig r(false);
    r.tree.mkdir("c/work");
    r.tree.mkdir("c/Work");
    r.tree.mkdir("c/Work/tools");
    for (const char* start : {"c/work", "c/Work/tools"}) {
        DosConfig config = r.config();
        config.startDirectory = r.tree.path(start);
        r.start(config);
        std::string path;
        ASSERT_EQ(r.dos().currentDirectory(0, path), 0);
        EXPECT_EQ(path, std::string(start) == "c/work" ? "WORK~1" : "WORK\\TOOLS");
        EXPECT_EQ(r.dos().hostPathOf("C:\\" + path).value(), r.tree.path(start));
    }
}

} // namespace
} // namespace qx
