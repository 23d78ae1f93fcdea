#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dos_rig.h"
#include "dosfs/dos_access.h"
#include "settings_with.h"
#include "dosfs/dosfs.h"

namespace qx {
namespace {

using testing::DosRig;

TEST(Drives, CurrentDriveListAndSelection) {
    DosRig r;
    EXPECT_EQ(CURDRIVE(), "C:");
    EXPECT_EQ(DRIVESTR(), "ACD");
    EXPECT_EQ(DRIVES(), 3);
    EXPECT_EQ(CURDRIVE(), "C:"); // as it was before the walk
    SETDRIVE("  d");
    EXPECT_EQ(CURDRIVE(), "D:");
    SETDRIVE("q"); // not a drive DOS knows
    EXPECT_EQ(CURDRIVE(), "D:");
    SETDRIVE("1");
    SETDRIVE("");
    EXPECT_EQ(CURDRIVE(), "D:");
}

TEST(Drives, FloppiesFreeSpaceAndVersion) {
    DosRig r;
    EXPECT_FALSE(ISFLOPPY("C:"));
    EXPECT_FALSE(ISFLOPPY());
    EXPECT_TRUE(ISFLOPPY("a"));
    EXPECT_FALSE(ISFLOPPY("Q"));
    EXPECT_FALSE(ISFLOPPY(" C")); // no blanks are skipped here: a blank is no drive

    EXPECT_EQ(DISKSPACE("Q"), -1);
    EXPECT_EQ(DISKSPACE(17), -1);
    const int free = DISKSPACE();
    EXPECT_GT(free, 0);
    EXPECT_EQ(DISKSPACE("c"), free);
    EXPECT_EQ(DISKSPACE(3), free); // drive number 3 is C

    EXPECT_DOUBLE_EQ(DOSVERS(), 5.0);
    SETLOGICAL("A");
    EXPECT_EQ(r.dos().logicalDrive(1), 1);
    SETLOGICAL("Q"); // nothing happens
}

TEST(Drives, CurdirAndChdir) {
    DosRig r;
    r.tree.mkdir("c/UTIL/BIN");
    r.tree.mkdir("d/X");
    EXPECT_EQ(CURDIR(), "C:\\");
    EXPECT_TRUE(CHDIR("  UTIL  more")); // leading blanks skipped, cut at the next blank
    EXPECT_EQ(CURDIR(), "C:\\UTIL");
    EXPECT_EQ(CURDIR(""), "C:\\UTIL");
    EXPECT_TRUE(CHDIR("bin"));
    EXPECT_EQ(CURDIR("  c"), "C:\\UTIL\\BIN");
    EXPECT_TRUE(CHDIR("D:\\X"));
    EXPECT_EQ(CURDRIVE(), "C:"); // another drive's directory changes, not the drive
    EXPECT_EQ(CURDIR("d:"), "D:\\X");
    EXPECT_EQ(CURDIR("q"), "");
    EXPECT_FALSE(CHDIR(""));
    EXPECT_FALSE(CHDIR("   "));
    EXPECT_FALSE(CHDIR("NOWHERE"));
    EXPECT_TRUE(CHDIR(".."));
    EXPECT_EQ(CURDIR(), "C:\\UTIL");
    EXPECT_TRUE(CHDIR("\\"));
    EXPECT_EQ(CURDIR(), "C:\\");
}

TEST(Drives, TheShellWalksPastTheDosPathLengthThatDosProgramsKeep) {
    DosRig r;
    std::string deep = "c";
    std::string dos;
    for (int i = 0; i < 7; ++i) {
        deep += "/DIRNAME" + std::to_string(i);
        dos += (i ? "\\" : "") + std::string("DIRNAME") + std::to_string(i);
    }
    r.tree.mkdir(deep + "/LAST/MORE");
    EXPECT_TRUE(CHDIR(dos)); // 7 x 9 - 1 = 62 characters
    EXPECT_EQ(CURDIR().size(), 65u);
    EXPECT_NE(r.dos().changeDirectory("LAST"), 0) << "past the 64 bytes DOS keeps, for a DOS program";
    EXPECT_TRUE(CHDIR("LAST"));
    EXPECT_TRUE(CHDIR("MORE"));
    EXPECT_EQ(CURDIR(), "C:\\" + dos + "\\LAST\\MORE");
    EXPECT_TRUE(CHDIR(".."));
    EXPECT_EQ(CURDIR(), "C:\\" + dos + "\\LAST");
}

class Search : public ::testing::Test {
protected:
    DosRig r;
    void SetUp() override {
        r.tree.mkdir("c/UTIL/TOOLS");
        r.tree.write("c/UTIL/PLAIN.TXT", "12345");
        r.tree.write("c/UTIL/EMPTY.TXT", "");
        r.tree.write("c/UTIL/LOCKED.TXT", "x");
        r.tree.chmod("c/UTIL/LOCKED.TXT", 0444);
        r.tree.write("c/UTIL/.hidden", "x");
        ::mkfifo(r.tree.path("c/UTIL/PIPE").c_str(), 0644);
        r.tree.touch("c/UTIL/PLAIN.TXT", 2000, 1, 2, 13, 5, 7);
    }
    static std::vector<std::string> all(const std::string& mask, int attribute) {
        std::vector<std::string> names;
        for (std::string n = FINDFIRST(mask, attribute); !n.empty(); n = FINDNEXT()) names.push_back(n);
        return names;
    }
};

TEST_F(Search, WithoutAttributeOnlyPlainFiles) {
    const auto names = all("C:\\UTIL\\*.*", 0);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"PLAIN.TXT", "EMPTY.TXT"}));
    EXPECT_EQ(FILECOUNT("C:\\UTIL\\*.*"), 2);
    EXPECT_TRUE(ISFILE("C:\\UTIL\\LOCKED.TXT")); // read-only counts here
    EXPECT_FALSE(ISFILE("C:\\UTIL\\TOOLS"));
    EXPECT_FALSE(ISFILE("C:\\UTIL\\HIDDEN~1"));
    EXPECT_FALSE(ISFILE("C:\\UTIL\\PIPE"));
    EXPECT_TRUE(ISFILE("C:\\UTIL\\*.TXT"));
    EXPECT_FALSE(ISFILE("C:\\UTIL\\*.BAT"));
    EXPECT_FALSE(ISFILE("C:\\NODIR\\X"));
}

TEST_F(Search, DirectoryAttributeGivesDirectoriesWithDotEntriesFirst) {
    const auto names = all("C:\\UTIL\\*.*", 16);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], ".");
    EXPECT_EQ(names[1], "..");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{".", "..", "TOOLS"}));
    EXPECT_EQ(FILECOUNT("C:\\UTIL\\*.*", 16), 3);
    EXPECT_EQ(FINDATTR(), 0x10); // the readers describe the last entry found
}

TEST_F(Search, OtherMasksShareABitWithTheEntry) {
    const auto table = std::vector<std::pair<int, std::set<std::string>>>{
        {0x01, {"LOCKED.TXT"}},
        {0x02, {"HIDDEN~1"}},
        {0x04, {"PIPE"}},
        {0x20, {"PLAIN.TXT", "EMPTY.TXT", "LOCKED.TXT"}},
        {0x21, {"PLAIN.TXT", "EMPTY.TXT", "LOCKED.TXT"}},
        {0x12, {".", "..", "TOOLS", "HIDDEN~1"}},
        {0x08, {}},
    };
    for (const auto& [attribute, want] : table) {
        const auto names = all("C:\\UTIL\\*.*", attribute);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), want) << attribute;
        EXPECT_EQ(FILECOUNT("C:\\UTIL\\*.*", attribute), static_cast<int>(want.size())) << attribute;
    }
}

TEST_F(Search, ReadersFormatTheFoundEntry) {
    ASSERT_EQ(FINDFIRST("C:\\UTIL\\PLAIN.TXT"), "PLAIN.TXT");
    EXPECT_EQ(FINDSIZE(), 5);
    EXPECT_EQ(FINDDATE(), "01-02-00");
    EXPECT_EQ(FINDTIME(), "13:05:06");
    EXPECT_EQ(FINDATTR(), 0x20);
    r.tree.touch("c/UTIL/EMPTY.TXT", 1999, 12, 31, 0, 0, 0);
    ASSERT_EQ(FINDFIRST("C:\\UTIL\\EMPTY.TXT"), "EMPTY.TXT");
    EXPECT_EQ(FINDDATE(), "12-31-99");
    EXPECT_EQ(FINDSIZE(), 0);
}

TEST_F(Search, CountingAndTestingLeaveTheSearchAndTheCallersArea) {
    const FarPtr callers = r.dos().dta();
    const std::string first = FINDFIRST("C:\\UTIL\\*.*", 16);
    EXPECT_EQ(FILECOUNT("C:\\UTIL\\*.*"), 2);
    EXPECT_TRUE(ISFILE("C:\\UTIL\\PLAIN.TXT"));
    EXPECT_EQ(first, ".");
    EXPECT_EQ(FINDNEXT(), "..");
    EXPECT_EQ(r.dos().dta(), callers);
}

TEST_F(Search, ListingAfterACountSeesWhatWasWrittenBetween) {
    auto sizeInListing = [](const std::string& name) {
        for (std::string n = FINDFIRST("C:\\UTIL\\*.*"); !n.empty(); n = FINDNEXT())
            if (n == name) return FINDSIZE();
        return -1;
    };
    EXPECT_EQ(FILECOUNT("C:\\UTIL\\*.*"), 2);
    const int h = FOPEN("C:\\UTIL\\EMPTY.TXT", 2);
    FWRITELINE(h, "now longer");
    FCLOSE(h);
    EXPECT_EQ(sizeInListing("EMPTY.TXT"), 12);
    EXPECT_EQ(FILECOUNT("C:\\UTIL\\*.*"), 2);
    FCLOSE(FCREATE("C:\\UTIL\\NEW.TXT"));
    EXPECT_EQ(all("C:\\UTIL\\*.*", 0).size(), 3u);
}

TEST_F(Search, FailuresGiveNeutralResults) {
    EXPECT_EQ(FILECOUNT("C:\\NODIR\\*.*"), -1);
    EXPECT_EQ(FILECOUNT("Q:\\*.*"), -1);
    EXPECT_EQ(FILECOUNT("C:\\UTIL\\*.BAT"), 0);
    EXPECT_EQ(FINDFIRST("C:\\NODIR\\*.*"), "");
    EXPECT_EQ(FINDNEXT(), "");
    EXPECT_EQ(FILESIZE("C:\\UTIL\\NONE.TXT"), -1);
    EXPECT_EQ(FILESIZE("C:\\UTIL\\EMPTY.TXT"), 0);
    EXPECT_EQ(FILESIZE("C:\\UTIL\\PLAIN.TXT"), 5);
    EXPECT_EQ(FILESIZE("C:\\UTIL\\PIPE"), -1);
}

TEST(Drives, ProgramPathNamesTheHomeDirectory) {
    DosRig r;
    const std::string path = PROGRAM();
    EXPECT_EQ(path.rfind("C:\\HOME\\", 0), 0u) << path;
    EXPECT_EQ(LEFT(path, ATLAST("\\", path)), "C:\\HOME\\");
}

TEST(Drives, HomeFromTheSetting) {
    DosRig r(false);
    DosConfig c = DosConfig::fromSettings(testing::settingsWith(
        {{"QUILLOX_HOME", r.tree.path("d")}, {"QUILLOX_DRIVES", "C=" + r.tree.path("c") + ",E=" + r.tree.path("d")}}));
    c.startDirectory = r.tree.path("c");
    r.start(c);
    const std::string path = PROGRAM();
    EXPECT_EQ(path.rfind("E:\\", 0), 0u) << path;
    EXPECT_EQ(path.find('\\', 3), std::string::npos) << path;
    EXPECT_EQ(DRIVESTR(), "CE");
}

TEST(Drives, HomeOffTheDrivesLeavesNoDirectory) {
    DosRig r(false);
    DosConfig c = r.config();
    c.home = "/"; // not on C, D or A of this rig
    r.start(c);
    EXPECT_EQ(PROGRAM(), "C");
    EXPECT_EQ(LEFT(PROGRAM(), ATLAST("\\", PROGRAM())), ""); // callers then use the current directory
}

TEST(Drives, StartsInTheHostDirectoryItWasStartedIn) {
    DosRig r(false);
    r.tree.mkdir("d/Work Dir");
    DosConfig c = r.config();
    c.startDirectory = r.tree.path("d/Work Dir");
    r.start(c);
    EXPECT_EQ(CURDRIVE(), "D:");
    EXPECT_EQ(CURDIR(), "D:\\WORKDI~1");
    EXPECT_EQ(CURDIR("C"), "C:\\");
}

TEST(Drives, FreeSpaceIsClampedTo31Bits) {
    // Stand-ins for what DOS answers for volumes of every size: sectors per cluster, bytes per
    // sector, free clusters, all clusters.
    struct Case {
        Dos::FreeSpace space;
        long long total;
        int clamped;
    };
    const Case cases[] = {
        {{8, 512, 0, 100}, 0, 0},
        {{8, 512, 1000, 2000}, 4096000, 4096000},
        {{1, 1, 0x7FFFFFFF, 0xFFFFFFFF}, 0x7FFFFFFF, 0x7FFFFFFF},  // just fits
        {{1, 1, 0x80000000u, 0xFFFFFFFF}, 0x80000000LL, 0x7FFFFFFF}, // one byte more
        {{8, 512, 25000000, 50000000}, 102400000000LL, 0x7FFFFFFF}, // 100 GB free
        {{64, 4096, 0xFFFFFFFF, 0xFFFFFFFF}, 0xFFFFFFFFLL * 64 * 4096, 0x7FFFFFFF}, // 50 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dosfs::totalFreeBytes(c.space), c.total) << c.space.availableClusters;
        EXPECT_EQ(dosfs::freeBytes(c.space), c.clamped) << c.space.availableClusters;
    }
}

TEST(Drives, WithoutDosEverythingIsNeutral) {
    ASSERT_EQ(Dos::current(), nullptr);
    EXPECT_EQ(CURDRIVE(), "");
    EXPECT_EQ(CURDIR(), "");
    EXPECT_EQ(DRIVES(), 0);
    EXPECT_EQ(DISKSPACE(), -1);
    EXPECT_FALSE(ISFILE("X"));
    EXPECT_EQ(FILECOUNT("*.*"), -1);
    EXPECT_EQ(PROGRAM(), "C");
    EXPECT_EQ(FOPEN("X"), -1);
    EXPECT_EQ(FREADLINE(5), "");
}

} // namespace
} // namespace qx
