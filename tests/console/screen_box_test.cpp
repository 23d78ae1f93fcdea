#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "console_rig.h"

namespace qx {
namespace {

using testing::ConsoleRig;

const std::string kDouble = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA"; // 201 205 187 186 188 205 200 186

TEST(Box, DrawsCornersAndEdgesAndLeavesTheInsideWithAnEightCharacterFrame) {
    ConsoleRig r;
    CLS(0x07, ".");
    BOX(2, 2, 6, 20, kDouble, 0x1F);
    EXPECT_EQ(r.text(2, 2, 19), "\xC9" + std::string(17, '\xCD') + "\xBB");
    EXPECT_EQ(r.text(4, 2, 19), "\xBA" + std::string(17, '.') + "\xBA");
    EXPECT_EQ(r.text(6, 2, 19), "\xC8" + std::string(17, '\xCD') + "\xBC");
    EXPECT_EQ(r.attr(2, 2), 0x1F);
    EXPECT_EQ(r.attr(4, 3), 0x07); // inside untouched
    EXPECT_EQ(r.text(7, 2, 19), std::string(19, '.'));
}

TEST(Box, NinthCharacterFillsAndAnEmptyFrameReusesThePreviousOneAndClears) {
    ConsoleRig r;
    CLS(0x07, ".");
    BOX(2, 2, 6, 20, kDouble + "+", 0x1F);
    EXPECT_EQ(r.text(3, 2, 19), "\xBA" + std::string(17, '+') + "\xBA");
    EXPECT_EQ(r.attr(3, 10), 0x1F);

    CLS(0x07, ".");
    BOX(2, 2, 6, 20, "", 0x2E);
    EXPECT_EQ(r.text(2, 2, 3), "\xC9\xCD\xCD");
    EXPECT_EQ(r.text(3, 2, 19), "\xBA" + std::string(17, ' ') + "\xBA");

    CLS(0x07, ".");
    BOX(2, 2, 6, 20); // no frame at all: same as an empty one
    EXPECT_EQ(r.text(6, 20, 1), "\xBC");
    EXPECT_EQ(r.ch(4, 4), ' ');
}

TEST(Box, StartsWithTheSingleLineFrameAndNormalisesReversedCorners) {
    ConsoleRig r;
    BOX(3, 10, 1, 14); // top below bottom: one row at the top
    EXPECT_EQ(r.text(3, 10, 5), "\xDA\xC4\xC4\xC4\xBF");
    EXPECT_EQ(r.ch(4, 10), ' ');
    EXPECT_EQ(r.ch(2, 10), ' ');
}

using Cells = std::set<std::pair<int, int>>;

Cells changedAttrs(ConsoleRig& r, std::uint8_t from) {
    Cells out;
    for (int row = 0; row <= MAXROW(); ++row)
        for (int col = 0; col <= MAXCOL(); ++col)
            if (r.attr(row, col) != from && !(row >= 5 && row <= 10 && col >= 5 && col <= 30)) out.insert({row, col});
    return out;
}

Cells rowCells(int row, int from, int to) {
    Cells c;
    for (int col = from; col <= to; ++col) c.insert({row, col});
    return c;
}
Cells colCells(int col, int from, int to) {
    Cells c;
    for (int row = from; row <= to; ++row) c.insert({row, col});
    return c;
}
Cells both(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST(Box, ShadowCellsByKeypadPosition) {
    // The box covers rows 5-10, columns 5-30.
    const std::pair<int, Cells> cases[] = {
        {1, both(colCells(4, 6, 11), rowCells(11, 4, 29))},
        {2, rowCells(11, 5, 30)},
        {3, both(colCells(31, 6, 11), rowCells(11, 6, 31))},
        {4, colCells(4, 5, 10)},
        {5, {}},
        {6, colCells(31, 5, 10)},
        {7, both(colCells(4, 4, 9), rowCells(4, 4, 29))},
        {8, rowCells(4, 5, 30)},
        {9, both(rowCells(4, 6, 31), colCells(31, 4, 9))},
        {0, {}},
    };
    for (const auto& [pos, expect] : cases) {
        ConsoleRig r;
        CLS(0x07, "x");
        BOX(5, 5, 10, 30, kDouble, 0x1F, pos, 8);
        EXPECT_EQ(changedAttrs(r, 0x07), expect) << "position " << pos;
        for (const auto& [row, col] : expect) {
            EXPECT_EQ(r.attr(row, col), 8) << pos;
            EXPECT_EQ(r.ch(row, col), 'x') << pos; // a normal shadow keeps the characters
        }
    }
}

TEST(Box, SolidShadowBlanksTheCellsAndShadowsAreCutAtTheScreenEdge) {
    ConsoleRig r;
    CLS(0x07, "x");
    BOX(5, 5, 10, 30, kDouble, 0x1F, 259, 0x108);
    EXPECT_EQ(r.ch(11, 31), ' ');
    EXPECT_EQ(r.attr(11, 31), 8);
    EXPECT_EQ(r.ch(6, 31), ' ');
    EXPECT_EQ(r.ch(11, 5), 'x');

    CLS(0x07, "x");
    BOX(1, 0, 3, 10, kDouble, 0x1F, 1, 8); // column -1 is off the screen
    EXPECT_EQ(r.attr(1, 79), 0x07);
    EXPECT_EQ(r.attr(3, 79), 0x07);
    EXPECT_EQ(r.attr(4, 0), 8);
    BOX(22, 70, 24, 79, kDouble, 0x1F, 3, 8); // below and right of the screen
    EXPECT_EQ(r.attr(0, 0), 0x07);
}

} // namespace
} // namespace qx
