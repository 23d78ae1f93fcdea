#include <gtest/gtest.h>

#include "shell/param_file.h"

namespace qx {
namespace {

constexpr const char* kColourLine = " 422 524 79 31241 30 31 78176252 719 311881";

TEST(ParamFile, DefaultsMakeTheFixedColumnLineAndReadBack) {
    const std::string colour = formatParamLine(colourDefaults());
    EXPECT_EQ(colour, kColourLine);
    EXPECT_EQ(colour.size(), 43u);
    EXPECT_EQ(formatParamLine(parseParamLine(colour)), colour);

    const std::string mono = formatParamLine(monochromeDefaults());
    EXPECT_EQ(mono, " 422 524112  7240 15 15112112  7 719 151121");
    const Params back = parseParamLine(mono);
    EXPECT_EQ(back.CLOCK_DISP, 112);
    EXPECT_EQ(back.NORM_DISP, 7);
    EXPECT_EQ(back.HOTEHAN, 7);
    EXPECT_EQ(back.VMODEIN, 1);
}

TEST(ParamFile, EachFieldIsReadFromItsOwnColumns) {
    // Every field different, so a shifted column shows.
    Params p{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 7};
    const Params back = parseParamLine(formatParamLine(p));
    EXPECT_EQ(back.TOPR, 1);
    EXPECT_EQ(back.TOPC, 2);
    EXPECT_EQ(back.TOPR2, 3);
    EXPECT_EQ(back.TOPC2, 4);
    EXPECT_EQ(back.CLOCK_DISP, 5);
    EXPECT_EQ(back.NORM_DISP, 6);
    EXPECT_EQ(back.WIN1STAN, 7);
    EXPECT_EQ(back.WIN1EHAN, 8);
    EXPECT_EQ(back.WIN2STAN, 9);
    EXPECT_EQ(back.WIN2EHAN, 10);
    EXPECT_EQ(back.HOTSTAN, 11);
    EXPECT_EQ(back.HOTEHAN, 12);
    EXPECT_EQ(back.TOPRH, 13);
    EXPECT_EQ(back.TOPCH, 14);
    EXPECT_EQ(back.VCOLSTAN, 15);
    EXPECT_EQ(back.VCOLEHAN, 16);
    EXPECT_EQ(back.VMODEIN, 7);
}

TEST(ParamFile, ShortOrDamagedLinesGiveZeroForWhatIsMissing) {
    const Params empty = parseParamLine("");
    EXPECT_EQ(formatParamLine(empty), " 0 0 0 0  0  0  0  0  0  0  0  0 0 0  0  00");

    // Cut after the second colour: the rest reads as 0.
    const Params cut = parseParamLine(" 422 524 79 31");
    EXPECT_EQ(cut.TOPR, 4);
    EXPECT_EQ(cut.NORM_DISP, 31);
    EXPECT_EQ(cut.WIN1STAN, 0);
    EXPECT_EQ(cut.VMODEIN, 0);

    // Letters where numbers belong read as 0; the value stops at the first non-digit.
    const Params junk = parseParamLine("ab2x 524 7x 31241 30 31 78176252 719 311881");
    EXPECT_EQ(junk.TOPR, 0);
    EXPECT_EQ(junk.TOPC, 2);
    EXPECT_EQ(junk.CLOCK_DISP, 7);
    EXPECT_EQ(junk.NORM_DISP, 31);
}

TEST(ParamFile, ValuesOutsideTheirFieldsAreClampedWhenWritten) {
    Params p = colourDefaults();
    p.TOPR = 123;      // positions 0-99
    p.TOPC = -5;
    p.NORM_DISP = 300; // colours 0-255
    p.CLOCK_DISP = -1;
    p.VMODEIN = 12;    // mode 0-9
    const std::string line = formatParamLine(p);
    ASSERT_EQ(line.size(), 43u);
    const Params back = parseParamLine(line);
    EXPECT_EQ(back.TOPR, 99);
    EXPECT_EQ(back.TOPC, 0);
    EXPECT_EQ(back.NORM_DISP, 255);
    EXPECT_EQ(back.CLOCK_DISP, 0);
    EXPECT_EQ(back.VMODEIN, 9);
    EXPECT_EQ(back.WIN1STAN, 241);
}

} // namespace
} // namespace qx
