// Framed panels: the frame styles, the divider, shadows, titles and reversed corners.
#include <gtest/gtest.h>

#include "dialogs_rig.h"
#include "ui/dialogs.h"

namespace qx::testing {
namespace {

// One parameter set for ZrboxStyle: the style number goes to ZRBOX unchanged, and the two strings
// hold the characters expected on screen.
struct StyleCase {
    int style;
    // The eight characters run clockwise from the top left corner: corner, top, corner, right,
    // corner, bottom, corner, left. The test indexes all eight, so blank frames need eight spaces,
    // not an empty string.
    std::string frame;   // BOX order
    std::string divider; // left end, right end, line; empty for none
};

class ZrboxStyle : public ::testing::TestWithParam<StyleCase> {};

const std::string kSingle = chars({218, 196, 191, 179, 217, 196, 192, 179});
const std::string kDouble = chars({201, 205, 187, 186, 188, 205, 200, 186});

// A panel over rows 3-9 and columns 10-30.
TEST_P(ZrboxStyle, DrawsItsFrameDividerAndClearedInside) {
    const StyleCase& c = GetParam();
    DialogRig r;
    // Filling the screen with dots makes cleared cells, which turn into spaces, distinguishable
    // from untouched ones.
    CLS(0x07, ".");
    ASSERT_TRUE(ZRBOX(3, 10, 9, 30, 0x2F, 0, 8, c.style));
    // The cast gives both sides the same type; where char is signed, a code such as 218 would
    // otherwise not equal the negative char in the string.
    const auto cell = [](int row, int col) { return static_cast<char>(ch(row, col)); };
    EXPECT_EQ(cell(3, 10), c.frame[0]);
    EXPECT_EQ(cell(3, 20), c.frame[1]);
    EXPECT_EQ(cell(3, 30), c.frame[2]);
    EXPECT_EQ(cell(6, 30), c.frame[3]);
    EXPECT_EQ(cell(9, 30), c.frame[4]);
    EXPECT_EQ(cell(9, 20), c.frame[5]);
    EXPECT_EQ(cell(9, 10), c.frame[6]);
    EXPECT_EQ(cell(6, 10), c.frame[7]);
    // The divider belongs two rows below the top, here 3 + 2 = 5. Styles without one must continue
    // the side characters and the blank inside through that row.
    if (c.divider.empty()) {
        EXPECT_EQ(cell(5, 10), c.frame[7]);
        EXPECT_EQ(cell(5, 30), c.frame[3]);
        EXPECT_EQ(text(5, 11, 19), std::string(19, ' '));
    } else {
        EXPECT_EQ(cell(5, 10), c.divider[0]);
        EXPECT_EQ(cell(5, 30), c.divider[1]);
        EXPECT_EQ(text(5, 11, 19), std::string(19, c.divider[2]));
    }
    for (int row = 4; row <= 8; ++row) {
        if (row != 5) {
            EXPECT_EQ(text(row, 11, 19), std::string(19, ' ')) << row;
        }
        // Outside the row 5 exception on purpose: the divider row carries the panel attribute too,
        // across all 21 columns from 10 to 30.
        EXPECT_TRUE(allAttr(row, 10, 21, 0x2F)) << row;
    }
    EXPECT_EQ(text(2, 10, 21), std::string(21, '.'));
    EXPECT_EQ(text(10, 10, 21), std::string(21, '.'));
    EXPECT_EQ(at(10, 11), 0x07); // no shadow
}

// Styles 3 to 6 reuse the single or double frame and vary only the divider. Styles 0, 12 and -1
// all expect a frame of spaces.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ZrboxStyle,
    ::testing::Values(StyleCase{1, kSingle, ""}, StyleCase{2, kDouble, ""},
                      StyleCase{3, kSingle, chars({195, 180, 196})}, StyleCase{4, kSingle, chars({198, 181, 205})},
                      StyleCase{5, kDouble, chars({199, 182, 196})}, StyleCase{6, kDouble, chars({204, 185, 205})},
                      StyleCase{7, chars({213, 205, 184, 179, 190, 205, 212, 179}), ""},
                      StyleCase{8, chars({223, 223, 223, ' ', ' ', ' ', ' ', ' '}), ""},
                      StyleCase{9, chars({214, 196, 183, 186, 189, 196, 211, 186}), ""},
                      StyleCase{0, std::string(8, ' '), ""}, StyleCase{12, std::string(8, ' '), ""},
                      StyleCase{-1, std::string(8, ' '), ""}),
    [](const ::testing::TestParamInfo<StyleCase>& info) {
        // Test names accept only letters, digits and underscores, so the minus sign is spelled
        // out: -1 becomes style_minus1.
        const int style = info.param.style;
        return style < 0 ? "style_minus" + std::to_string(-style) : "style_" + std::to_string(style);
    });

TEST(Zrbox, InvisibleFrameWithShadow) {
    DialogRig r;
    CLS(0x07, ".");
    ASSERT_TRUE(ZRBOX(3, 10, 9, 30, 0x2F, 3, 0x08, 0));
    EXPECT_EQ(text(3, 10, 21), std::string(21, ' '));
    EXPECT_TRUE(allAttr(3, 10, 21, 0x2F));
    // The shadow starts one row below the panel's top and ends one row below its bottom. It
    // recolours column 31 but keeps the dots.
    for (int row = 4; row <= 10; ++row) {
        EXPECT_EQ(at(row, 31), 0x08) << row;
        EXPECT_EQ(ch(row, 31), '.');
    }
    EXPECT_TRUE(allAttr(10, 11, 21, 0x08));
    EXPECT_EQ(at(3, 31), 0x07);
    // A solid shadow blanks the cells.
    ASSERT_TRUE(ZRBOX(12, 10, 14, 30, 0x2F, 256 + 3, 0x08, 1));
    // Adding 256 to shadow 3 also replaces the characters with spaces, here in row 15, just under
    // the panel.
    EXPECT_EQ(text(15, 11, 21), std::string(21, ' '));
}

TEST(Zrbox, TitlesAreCentredOnTheEdges) {
    DialogRig r;
    ASSERT_TRUE(ZRBOX(2, 10, 10, 30, 0x2F, 0, 8, 2, "Files", "F1 Help"));
    // 10 + ((20 - 5) div 2) + 1 = 18; 10 + ((20 - 7) div 2) + 1 = 17.
    EXPECT_EQ(text(2, 17, 7), chars({205}) + "Files" + chars({205}));
    EXPECT_EQ(text(10, 16, 9), chars({205}) + "F1 Help" + chars({205}));
    EXPECT_EQ(at(2, 18), 0x2F);
    // One wider than the inside is cut to fit between the corners.
    ASSERT_TRUE(ZRBOX(12, 10, 14, 20, 0x2F, 0, 8, 1, "A title far too long"));
    // Columns 10 to 20 leave nine cells between the corners, so only the first nine characters
    // survive.
    EXPECT_EQ(text(12, 10, 11), chars({218}) + "A title f" + chars({191}));
}

TEST(Zrbox, ReversedCornersDrawNothing) {
    DialogRig r;
    CLS(0x07, ".");
    const std::string before = SAVESCREEN();
    EXPECT_FALSE(ZRBOX(9, 10, 3, 30, 0x2F, 3, 8, 1));
    EXPECT_FALSE(ZRBOX(3, 30, 9, 10, 0x2F, 3, 8, 1));
    EXPECT_FALSE(ZRBOX(30, 10, 40, 20, 0x2F, 3, 8, 1)); // clamped bottom above top
    // Comparing the whole saved screen also catches a stray shadow, since each call asks for
    // shadow 3.
    EXPECT_EQ(SAVESCREEN(), before);
}

TEST(Zrbox, CornersBeyondTheScreenAreClamped) {
    DialogRig r;
    // Bottom 99 becomes 24 and right 200 becomes 79, so the corners land on the last row and
    // column.
    ASSERT_TRUE(ZRBOX(20, 70, 99, 200, 0x2F, 0, 8, 1));
    EXPECT_EQ(ch(24, 79), 217);
    EXPECT_EQ(ch(20, 79), 191);
    EXPECT_EQ(ch(24, 70), 192);
}

TEST(Zrbox, WithoutArgumentsFramesTheWholeScreen) {
    DialogRig r;
    CLS(0x07, ".");
    ASSERT_TRUE(ZRBOX());
    const int attr = ROLOC(kStan);
    EXPECT_EQ(ch(0, 0), 218);
    EXPECT_EQ(ch(0, 79), 191);
    EXPECT_EQ(ch(24, 79), 217);
    EXPECT_EQ(ch(24, 0), 192);
    // A divider would sit in row 2 and put its left end, 195 in style 3, here.
    EXPECT_EQ(ch(2, 0), 179); // no divider
    EXPECT_EQ(text(12, 1, 78), std::string(78, ' '));
    EXPECT_TRUE(allAttr(12, 0, 80, attr));
    EXPECT_TRUE(allAttr(0, 0, 80, attr));
}

} // namespace
} // namespace qx::testing
