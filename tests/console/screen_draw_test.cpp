#include <gtest/gtest.h>

#include "console/internal.h"
#include "console_rig.h"
#include "platform/bda.h"

namespace qx {
namespace {

using testing::ConsoleRig;

struct PrintCase {
    const char* name;
    int row, col;
    std::string text;
    int attr, count;
    int checkRow, checkCol;
    std::string expect; // characters from (checkRow, checkCol)
};

TEST(Print, WritesCountCellsWrappingRowsAndBlankingAfterTheText) {
    const PrintCase cases[] = {
        {"count pads with spaces", 3, 0, "ab", 0x1E, 5, 3, 0, "ab   ."},
        {"continues on the next row", 0, 78, "abcd", 0x1E, -1, 0, 78, "ab"},
        {"next row start", 0, 78, "abcd", 0x1E, -1, 1, 0, "cd."},
        {"zero byte ends the text", 5, 10, std::string("ab\0cd", 5), 0x1E, -1, 5, 10, "ab   ."},
        {"count shorter than text", 6, 0, "abcdef", 0x1E, 3, 6, 0, "abc."},
    };
    for (const auto& c : cases) {
        ConsoleRig r;
        CLS(0x07, ".");
        PRINT(c.row, c.col, c.text, c.attr, c.count);
        EXPECT_EQ(r.text(c.checkRow, c.checkCol, static_cast<int>(c.expect.size())), c.expect) << c.name;
        EXPECT_EQ(r.attr(c.row, c.col), c.attr) << c.name;
    }
}

TEST(Print, StopsAtTheEndOfThePageAndLeavesTheCursor) {
    ConsoleRig r;
    CSRPUT(2, 3);
    const std::uint32_t pageEnd = cellAddress(0, 0) + 4000;
    r.m.wb(pageEnd, 0xAA);
    PRINT(24, 70, "0123456789ABCDEF", 0x4F);
    EXPECT_EQ(r.text(24, 70, 10), "0123456789");
    EXPECT_EQ(r.attr(24, 79), 0x4F);
    EXPECT_EQ(r.m.rb(pageEnd), 0xAA);
    EXPECT_EQ(r.text(0, 0, 6), "      ");
    EXPECT_EQ(CSRROW(), 2);
    EXPECT_EQ(CSRCOL(), 3);
}

TEST(Print, NegativeOrMissingAttributeMeansTheCurrentOne) {
    ConsoleRig r;
    STANDARD(0x1F);
    PRINT(0, 0, "a");
    PRINT(0, 1, "b", -5);
    EXPECT_EQ(r.attr(0, 0), 0x1F);
    EXPECT_EQ(r.attr(0, 1), 0x1F);
}

// Rows 0-9 hold their digit in columns 0-9.
void paintDigits() {
    for (int row = 0; row < 10; ++row) PRINT(row, 0, std::string(10, static_cast<char>('0' + row)), 0x07);
}

std::string column(ConsoleRig& r, int col, int rows) {
    std::string s;
    for (int row = 0; row < rows; ++row) s += static_cast<char>(r.ch(row, col));
    return s;
}

TEST(Scroll, MovesUpDownOrClearsTheRegionOnly) {
    struct Case {
        int lines;
        std::string inside;  // column 3, rows 0-9
        std::string outside; // column 9, rows 0-9
    } cases[] = {
        {2, "01456789##", "0123456789"},  // rows 2-9 up by two: rows 2-7 get 4-9
        {-3, "01###23456", "0123456789"}, // down by three
        {0, "01########", "0123456789"},  // clear
        {8, "01########", "0123456789"},  // as many lines as the region has: cleared
        {-9, "01########", "0123456789"},
    };
    for (const auto& c : cases) {
        ConsoleRig r;
        paintDigits();
        SCROLL(2, 1, 9, 8, c.lines, 0x30, "#!");
        EXPECT_EQ(column(r, 3, 10), c.inside) << c.lines;
        EXPECT_EQ(column(r, 9, 10), c.outside) << c.lines;
        EXPECT_EQ(column(r, 0, 10), "0123456789") << c.lines;
    }
}

TEST(Scroll, NewCellsTakeTheAttributeAndRegionsOffTheScreenAreIgnored) {
    ConsoleRig r;
    paintDigits();
    SCROLL(0, 0, 9, 9, 1, 0x4E);
    EXPECT_EQ(r.ch(9, 0), ' ');
    EXPECT_EQ(r.attr(9, 0), 0x4E);
    EXPECT_EQ(r.attr(8, 0), 0x07);
    const std::string before = SAVESCREEN();
    SCROLL(0, 0, 25, 79, 0, 0x70);  // bottom off the screen
    SCROLL(5, 5, 4, 10, 0, 0x70);   // bottom above top
    SCROLL(0, 10, 5, 9, 0, 0x70);   // right left of left
    SCROLL(-1, 0, 5, 5, 0, 0x70);
    EXPECT_EQ(SAVESCREEN(), before);
}

TEST(Cls, ClearsTheWholeScreenWithTheFillAndKeepsTheCursor) {
    ConsoleRig r;
    CSRPUT(4, 4);
    STANDARD(0x17);
    CLS(-1, "\xB0x");
    EXPECT_EQ(r.ch(0, 0), 0xB0);
    EXPECT_EQ(r.ch(24, 79), 0xB0);
    EXPECT_EQ(r.attr(12, 40), 0x17);
    EXPECT_EQ(CSRROW(), 4);
    CLS(0x20);
    EXPECT_EQ(r.ch(24, 79), ' ');
    EXPECT_EQ(r.attr(24, 79), 0x20);
}

TEST(SetAttr, ColoursARegionClampedToTheScreenAndCanReplaceCharacters) {
    ConsoleRig r;
    CLS(0x07, "a");
    SETATTR(23, 78, 40, 99, 0x5A);
    EXPECT_EQ(r.attr(23, 78), 0x5A);
    EXPECT_EQ(r.attr(24, 79), 0x5A);
    EXPECT_EQ(r.ch(24, 79), 'a');
    EXPECT_EQ(r.attr(23, 77), 0x07);
    EXPECT_EQ(r.attr(22, 79), 0x07);
    SETATTR(0, 0, 0, 1, 0x1B, "z");
    EXPECT_EQ(r.text(0, 0, 3), "zza");
    EXPECT_EQ(r.attr(0, 1), 0x1B);
    SETATTR(5, 5, 4, 4, 0x70); // reversed corners: nothing
    EXPECT_EQ(r.attr(5, 5), 0x07);
}

TEST(VReplicate, CopiesUpwardOrDownwardAndStopsAtThePageEdge) {
    ConsoleRig r;
    VREPLICATE(23, 0, "##", 23, 0x4F);
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(r.text(row, 0, 3), "## ") << row;
    EXPECT_EQ(r.ch(0, 0), ' ');
    EXPECT_EQ(r.ch(24, 0), ' ');

    VREPLICATE(3, 10, "*", 5, 0x4F); // rows 3, 2, 1, 0, then off the page
    EXPECT_EQ(column(r, 10, 5), "**** ");

    VREPLICATE(22, 40, "v", -5, 0x4F); // rows 22, 23, 24, then off the page
    EXPECT_EQ(r.ch(22, 40), 'v');
    EXPECT_EQ(r.ch(24, 40), 'v');
    EXPECT_EQ(r.ch(0, 41), ' '); // nothing wrapped round
    EXPECT_EQ(r.attr(24, 40), 0x4F);
}

TEST(Attributes, StandardEnhancedAndRoloc) {
    ConsoleRig r;
    EXPECT_EQ(STANDARD(0x1E), 0x1E);
    EXPECT_EQ(ENHANCED(0x4F), 0x4F);
    EXPECT_EQ(ENHANCED(), 0x4F);
    PRINT(0, 0, "x"); // after ENHANCED the standard attribute is current
    EXPECT_EQ(r.attr(0, 0), 0x1E);
    EXPECT_EQ(STANDARD(), 0x1E);
    EXPECT_EQ(STANDARD(0x1234), 0x34); // low byte
    EXPECT_EQ(ROLOC(0x1F), 0x71);
    EXPECT_EQ(ROLOC(0xCE), 0x64);
    EXPECT_EQ(ROLOC(0x1FF), 0x77);
}

} // namespace
} // namespace qx
