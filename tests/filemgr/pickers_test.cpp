// The directory and file pickers: rows, titles, results and the empty cases.
#include "filemgr_rig.h"

#include <sys/stat.h>
#include <unistd.h>

#include "dosfs/drives.h"
#include "filemgr/pickers.h"

namespace qx::testing {
namespace {

TEST(DirectoryPicker, ListsDotEntriesFirstAndReturnsTheChosenPath) {
    FileRig r;
    r.tree.mkdir("c/UTIL/BIN");
    r.tree.mkdir("c/UTIL/DOC");
    r.tree.write("c/UTIL/README.TXT", "x");
    ASSERT_TRUE(CHDIR("\\UTIL"));
    struct Case {
        const char* keys;
        const char* result;
    };
    const Case cases[] = {{"", "C:\\UTIL\\."}, {"Down", "C:\\UTIL\\.."}, {"End", "C:\\UTIL\\DOC"}};
    for (const Case& c : cases) {
        if (*c.keys) r.term.key(c.keys);
        r.term.then([&] {
            EXPECT_TRUE(r.screenHas("4 Entries"));
            EXPECT_TRUE(r.screenHas("BIN           ")); // the name padded to 14, then the date
        });
        r.term.key("Enter");
        int top = 1, left = 8, bottom = 22, right = 33;
        M_TITLE("Before");
        EXPECT_EQ(MAXPOPDIR(top, left, bottom, right, "c:\\util"), c.result);
        EXPECT_EQ(M_TITLE(), "Before");
    }
}

TEST(DirectoryPicker, ADriveAloneOrNothingMeansThatDrivesCurrentDirectory) {
    FileRig r;
    r.tree.mkdir("d/DATA/SUB");
    ASSERT_TRUE(CHDIR("D:\\DATA"));
    r.term.key("End").key("Enter");
    int top = 1, left = 8, bottom = 22, right = 33;
    EXPECT_EQ(MAXPOPDIR(top, left, bottom, right, "d:"), "D:\\DATA\\SUB");
    // The root of C holds only HOME; without an argument the current directory is listed.
    r.term.key("Enter");
    EXPECT_EQ(MAXPOPDIR(top, left, bottom, right), "C:\\HOME");
}

TEST(DirectoryPicker, ADriveRootWithoutSubdirectoriesGivesNothing) {
    FileRig r;
    r.tree.write("a/FILE.TXT", "x");
    int top = 1, left = 8, bottom = 22, right = 33;
    EXPECT_EQ(MAXPOPDIR(top, left, bottom, right, "A:\\"), "");
    EXPECT_EQ(M_DATA(kResult), kResultNoSubdirs);
}

TEST(FilePicker, ListsPlainFilesAndKeepsTheMasksDirectory) {
    FileRig r;
    r.tree.write("d/A.TXT", "hello");
    r.tree.write("d/B.TXT", std::string(1234, 'x'));
    r.tree.write("d/C.DOC", "x");
    r.tree.write("d/.hidden", "x");
    r.tree.touch("d/A.TXT", 2001, 3, 20, 9, 5, 30);
    struct Case {
        const char* mask;
        const char* result;
        const char* title;
    };
    const Case cases[] = {{"D:\\*.TXT", "D:\\A.TXT", "2 Files"}, {"d:*.doc", "d:C.DOC", "1 Files"}};
    for (const Case& c : cases) {
        r.term.then([&] { EXPECT_TRUE(r.screenHas(c.title)) << c.mask; });
        r.term.key("Enter");
        int top = 1, left = 19, bottom = 22, right = 70;
        EXPECT_EQ(MAXPOPFILE(top, left, bottom, right, c.mask), c.result);
    }
    r.term.then([&] {
        EXPECT_TRUE(r.screenHas("A.TXT               5 03-20-01 09:05:30 Archive"));
    });
    r.term.key("Esc");
    ASSERT_TRUE(CHDIR("D:\\"));
    SETDRIVE("D");
    int top = 1, left = 19, bottom = 22, right = 70;
    EXPECT_EQ(MAXPOPFILE(top, left, bottom, right, "  "), "");
}

TEST(FilePicker, AnEmptyDirectoryGivesNothing) {
    FileRig r;
    r.tree.mkdir("d/EMPTY");
    r.tree.write("d/EMPTY/.hidden", "x");
    int top = 1, left = 19, bottom = 22, right = 70;
    EXPECT_EQ(MAXPOPFILE(top, left, bottom, right, "D:\\EMPTY\\*.*"), "");
    EXPECT_EQ(M_DATA(kResult), kResultNoMatch);
}

TEST(FilePicker, ReadOnlyFilesAreListedOnlyWhenAsked) {
    FileRig r;
    r.tree.write("d/PLAIN.TXT", "x");
    r.tree.write("d/LOCKED.TXT", "x");
    ASSERT_EQ(chmod(r.tree.path("d/LOCKED.TXT").c_str(), 0444), 0);
    int top = 1, left = 19, bottom = 22, right = 70;
    // The plain search skips the read-only file; the file manager's own lists it.
    r.term.then([&] { EXPECT_TRUE(r.screenHas("1 Files")); }).key("Enter");
    EXPECT_EQ(MAXPOPFILE(top, left, bottom, right, "D:\\*.*"), "D:\\PLAIN.TXT");
    r.term.then([&] {
        EXPECT_TRUE(r.screenHas("2 Files"));
        EXPECT_TRUE(r.screenHas("LOCKED.TXT          1 ")) << "listed in DOS order, first";
        EXPECT_TRUE(r.screenHas(" ReadOnly"));
        EXPECT_TRUE(r.screenHas(" Archive"));
    });
    r.term.key("Enter");
    EXPECT_EQ(MAXPOPFILE(top, left, bottom, right, "D:\\*.*", std::nullopt, kPlainOrReadOnly), "D:\\LOCKED.TXT");
    EXPECT_EQ(FILECOUNT("D:\\*.*"), 1);
    EXPECT_EQ(FILECOUNT("D:\\*.*", kPlainOrReadOnly), 2);
}

TEST(FilePicker, SizesOverEightDigitsShowInKilobytes) {
    FileRig r;
    r.tree.write("d/BIG.DAT", "");
    ASSERT_EQ(::truncate(r.tree.path("d/BIG.DAT").c_str(), 3'000'000'000LL), 0); // past what DOS tells
    r.term.then([&] { EXPECT_TRUE(r.screenHas("BIG.DAT      2929687K")); }).key("Esc");
    int top = 1, left = 19, bottom = 22, right = 70;
    MAXPOPFILE(top, left, bottom, right, "D:\\*.*");
    EXPECT_EQ(fileSizeText(5), "       5");
    EXPECT_EQ(fileSizeText(99'999'999), "99999999");
    EXPECT_EQ(fileSizeText(100'000'000), "  97656K");
    EXPECT_EQ(fileSizeText(3'000'000'000ULL), "2929687K");
}

} // namespace
} // namespace qx::testing
