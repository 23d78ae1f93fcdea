#include <gtest/gtest.h>

#include "shell/param_file.h"

namespace qx {
namespace {

constexpr const char* kColourLine = " 422 524 79 31241 30 31 78176252 719 311881";

TEST(ParamFile, DefaultsMakeTheFixedColumnLineAndReadBack) {
    const std::string colour = formatParamLine(kColourDefaults);
    EXPECT_EQ(colour, kColourLine);
    EXPECT_EQ(colour.size(), 43u);
    const auto colourBack = parseParamLine(colour);
    ASSERT_TRUE(colourBack);
    EXPECT_EQ(formatParamLine(*colourBack), colour);

    const std::string mono = formatParamLine(kMonochromeDefaults);
    EXPECT_EQ(mono, " 422 524112  7240 15 15112112  7 719 151121");
    const auto back = parseParamLine(mono);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CLOCK_DISP, 112);
    EXPECT_EQ(back->NORM_DISP, 7);
    EXPECT_EQ(back->HOTEHAN, 7);
    EXPECT_EQ(back->VMODEIN, 1);
}

TEST(ParamFile, EachFieldIsReadFromItsOwnColumns) {
    // Every field different, so a shifted column shows.
    Params p{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 3};
    const auto back = parseParamLine(formatParamLine(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TOPR, 1);
    EXPECT_EQ(back->TOPC, 2);
    EXPECT_EQ(back->TOPR2, 3);
    EXPECT_EQ(back->TOPC2, 4);
    EXPECT_EQ(back->CLOCK_DISP, 5);
    EXPECT_EQ(back->NORM_DISP, 6);
    EXPECT_EQ(back->WIN1STAN, 7);
    EXPECT_EQ(back->WIN1EHAN, 8);
    EXPECT_EQ(back->WIN2STAN, 9);
    EXPECT_EQ(back->WIN2EHAN, 10);
    EXPECT_EQ(back->HOTSTAN, 11);
    EXPECT_EQ(back->HOTEHAN, 12);
    EXPECT_EQ(back->TOPRH, 13);
    EXPECT_EQ(back->TOPCH, 14);
    EXPECT_EQ(back->VCOLSTAN, 15);
    EXPECT_EQ(back->VCOLEHAN, 16);
    EXPECT_EQ(back->VMODEIN, 3);
}

// The colour line with columns from..from+n-1 (counted from 1) replaced.
std::string withColumns(int from, const std::string& text) {
    std::string line = kColourLine;
    line.replace(from - 1, text.size(), text);
    return line;
}

TEST(ParamFile, LinesThatAreNotTheSeventeenFieldsAreRefused) {
    struct Case {
        const char* what;
        std::string line;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut short", " 422 524 79 31"},
        {"one column more", std::string(kColourLine) + "1"},
        {"letters in a field", withColumns(1, "ab")},
        {"a digit then a blank", withColumns(12, "3 1")},
        {"a sign", withColumns(12, "-31")},
        {"a field of blanks", withColumns(15, "   ")},
        {"a colour above 255", withColumns(15, "256")},
        {"mode 0", withColumns(43, "0")},
        {"mode 5", withColumns(43, "5")},
    };
    for (const Case& c : cases) EXPECT_FALSE(parseParamLine(c.line)) << c.what << ": \"" << c.line << "\"";
    EXPECT_TRUE(parseParamLine(withColumns(12, "  0"))); // black on black is a colour like any other
    EXPECT_TRUE(parseParamLine(withColumns(1, "9999"))); // a place, however far, is no reason to refuse
}

// Each corner is moved up and left only as far as the smallest window shown there needs: on
// 80 x 25 the window's bottom stays above row 22 and its right frame before column 79. The
// other fields (the default corners fit every screen here) stay as they were read.
TEST(ParamFile, CornersAreMovedUpAndLeftUntilTheirSmallestWindowFits) {
    struct Case {
        const char* what;
        int lastRow, lastCol;
        int from;             // column of the corner's row field (its column field follows)
        std::string corner;   // its row and column as read
        std::string fitted;   // and after fitting
    };
    const Case cases[] = {
        {"main menu, the last place that fits", 24, 79, 1, "1757", "1757"},
        {"main menu, too low and too far right", 24, 79, 1, "1858", "1757"},
        {"sub-menu, further right than a main menu could be", 24, 79, 5, "1765", "1765"},
        {"sub-menu, past the right edge", 24, 79, 5, "9970", "1765"},
        {"hot functions, the last place that fits", 24, 79, 33, "1453", "1453"},
        {"hot functions, too low and too far right", 24, 79, 33, "1570", "1453"},
        {"a larger screen keeps the place", 42, 131, 1, "3599", "3599"},
        {"a larger screen, still too low", 42, 131, 1, "4299", "3599"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = parseParamLine(withColumns(c.from, c.corner));
        ASSERT_TRUE(p);
        fitCorners(*p, c.lastRow, c.lastCol);
        EXPECT_EQ(formatParamLine(*p), withColumns(c.from, c.fitted));
    }
    auto tiny = parseParamLine(kColourLine);
    ASSERT_TRUE(tiny);
    fitCorners(*tiny, 3, 10); // no window fits anywhere: the top-left corner of the screen
    EXPECT_EQ(formatParamLine(*tiny).substr(0, 8), " 0 0 0 0");
    EXPECT_EQ(formatParamLine(*tiny).substr(32, 4), " 0 0");
}

TEST(ParamFile, ValuesOutsideTheirFieldsAreClampedWhenWritten) {
    Params p = kColourDefaults;
    p.TOPR = 123;      // positions 0-99
    p.TOPC = -5;
    p.NORM_DISP = 300; // colours 0-255
    p.CLOCK_DISP = -1;
    p.VMODEIN = 12;    // mode 0-9
    const std::string line = formatParamLine(p);
    ASSERT_EQ(line.size(), 43u);
    // Positions 99 and 0, colours 0 and 255, mode 9; the other fields as they were.
    EXPECT_EQ(line, "99 0 524  0255" + std::string(kColourLine).substr(14, 28) + "9");
}

} // namespace
} // namespace qx
