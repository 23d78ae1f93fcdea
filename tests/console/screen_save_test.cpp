#include <gtest/gtest.h>

#include "console_rig.h"

namespace qx {
namespace {

using testing::ConsoleRig;

TEST(SaveScreen, HoldsCellsRowByRowAsCharacterThenAttribute) {
    ConsoleRig r;
    PRINT(1, 2, "abc", 0x11);
    PRINT(2, 2, "def", 0x22);
    EXPECT_EQ(SAVESCREEN(1, 2, 2, 4), std::string("a\x11" "b\x11" "c\x11" "d\x22" "e\x22" "f\x22"));
}

TEST(SaveScreen, SizesClampingAndReversedCorners) {
    ConsoleRig r;
    EXPECT_EQ(SAVESCREEN().size(), 4000u);
    EXPECT_EQ(SAVESCREEN(5, 10, 4, 20), "");
    EXPECT_EQ(SAVESCREEN(5, 10, 6, 9), "");
    EXPECT_EQ(SAVESCREEN(0, 0, 99, 99), SAVESCREEN());
    EXPECT_EQ(SAVESCREEN(24, 79, 30, 100).size(), 2u);
}

TEST(RestScreen, PutsARegionBackAndAWholeScreenBuffer) {
    ConsoleRig r;
    CLS(0x07, "a");
    PRINT(3, 3, "xyz", 0x4E);
    const std::string region = SAVESCREEN(3, 3, 4, 5);
    const std::string whole = SAVESCREEN();
    CLS(0x70, "-");
    RESTSCREEN(3, 3, 4, 5, region);
    EXPECT_EQ(r.text(3, 2, 5), "-xyz-");
    EXPECT_EQ(r.text(4, 3, 3), "aaa");
    EXPECT_EQ(r.attr(3, 4), 0x4E);
    EXPECT_EQ(r.attr(4, 4), 0x07);
    EXPECT_EQ(r.ch(5, 4), '-');
    RESTSCREEN(whole);
    EXPECT_EQ(SAVESCREEN(), whole);
}

TEST(RestScreen, ShortBuffersRestoreWhatTheyHoldAndReversedCornersNothing) {
    ConsoleRig r;
    CLS(0x07, ".");
    RESTSCREEN(0, 0, 0, 9, std::string("a\x1F" "b\x1F" "c", 5));
    EXPECT_EQ(r.text(0, 0, 4), "ab..");
    RESTSCREEN(2, 5, 1, 9, std::string(20, 'z'));
    EXPECT_EQ(r.text(1, 5, 5), ".....");
}

TEST(SaveScreen, CutsARegionOutOfAnEarlierWholeScreenImage) {
    ConsoleRig r;
    CLS(0x07, ".");
    PRINT(10, 20, "window", 0x1E);
    const std::string image = SAVESCREEN();
    CLS(0x70, " ");
    RESTSCREEN(10, 19, 11, 26, SAVESCREEN(10, 19, 11, 26, image));
    EXPECT_EQ(r.text(10, 18, 10), " .window. ");
    EXPECT_EQ(r.attr(10, 20), 0x1E);
    EXPECT_EQ(r.text(11, 19, 8), "........");
    EXPECT_EQ(r.ch(12, 20), ' ');
    // Cells an image does not reach read as blanks.
    EXPECT_EQ(SAVESCREEN(0, 0, 0, 1, std::string("q\x05")), std::string("q\x05 \x07"));
}

} // namespace
} // namespace qx
