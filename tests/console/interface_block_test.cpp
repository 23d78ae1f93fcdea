#include <gtest/gtest.h>

#include <string>

#include "console/state_kept.h"
#include "console_rig.h"

namespace qx {
namespace {

using Rig = testing::ConsoleRig;

int word(const std::string& b, int off) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[off]) | (static_cast<std::uint8_t>(b[off + 1]) << 8));
}

TEST(InterfaceBlock, RegistersStartAtTheirDefaults) {
    Rig r;
    const int expected[32] = {0,    1, 1, 0, 0, 0, 0, 0, 0, 0, 24, 79, 1, 0, 0, 0, 1,
                              8,    1, -999, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, -999, 0};
    for (int n = 1; n <= 31; ++n) EXPECT_EQ(M_DATA(n), expected[n]) << "register " << n;
    EXPECT_EQ(M_TITLE(), "");
    EXPECT_EQ(M_FRAME(), "\xD5\xCD\xB8\xB3\xBE\xCD\xD4\xB3");
}

TEST(InterfaceBlock, MonochromeHasNoShadowColourAndModesSetTheUsableArea) {
    {
        MachineSettings mono;
        mono.adapter = Adapter::MDA;
        Rig m(mono);
        EXPECT_EQ(M_DATA(kShadowAttr), 0);
    }
    Rig r({}, true, 50, 132);
    SETMODE(50);
    EXPECT_EQ(M_DATA(kLowestRow), 49);
    EXPECT_EQ(M_DATA(kRightmostCol), 79);
    SETMODE(84);
    EXPECT_EQ(M_DATA(kLowestRow), 42);
    EXPECT_EQ(M_DATA(kRightmostCol), 131);
}

TEST(InterfaceBlock, RegisterNumbersOutsideTheBlockAndValueWidths) {
    Rig r;
    struct Case { int n, value, stored; } cases[] = {
        {40, 5, -999}, {0, 5, -999}, {-1, 5, -999}, {32, 5, -999},
        {16, 70000, 70000 - 65536}, {16, -2, -2}, {30, 0x18000, -32768},
        {31, 100000, 100000}, {31, -100000, -100000},
    };
    for (const Case& c : cases) EXPECT_EQ(M_DATA(c.n, c.value), c.stored) << c.n << " " << c.value;
    EXPECT_EQ(M_DATA(40), -999);
    EXPECT_EQ(M_DATA(kShadowPos), -2);
    EXPECT_EQ(M_DATA(15), 0); // the rejected numbers stored nothing anywhere
}

TEST(InterfaceBlock, SavedBlockHasTheFixedLayoutAndRestoresEverything) {
    Rig r;
    M_DATA(kFirstShown, 0x1234);
    M_DATA(kResult, -7);
    M_DATA(kViewerOffset, 0x01020304);
    M_TITLE("Files");
    M_FRAME("\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA");
    const std::string saved = M_DATASAVE();
    ASSERT_EQ(saved.size(), 179u);
    EXPECT_EQ(word(saved, 0), 0x1234);
    EXPECT_EQ(word(saved, 2 * 15), 1); // register 16
    EXPECT_EQ(word(saved, 58), -7);
    EXPECT_EQ(word(saved, 60), 0x0304); // register 31, low word first
    EXPECT_EQ(word(saved, 62), 0x0102);
    EXPECT_EQ(word(saved, 64), 8);      // mouse cell width
    EXPECT_EQ(saved.substr(66, 6), std::string("Files\0", 6));
    EXPECT_EQ(saved.substr(168, 9), std::string("\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA\0", 9));

    M_DATA(kShadowPos, 0);
    M_DATA(kFirstShown, 1);
    M_DATA(kViewerOffset, 0);
    M_TITLE("Other");
    M_FRAME("12345678");
    M_DATAREST(saved);
    EXPECT_EQ(M_DATA(kShadowPos), 1);
    EXPECT_EQ(M_DATA(kFirstShown), 0x1234);
    EXPECT_EQ(M_DATA(kViewerOffset), 0x01020304);
    EXPECT_EQ(M_TITLE(), "Files");
    EXPECT_EQ(M_FRAME(), "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA");
    EXPECT_EQ(M_DATASAVE(), saved);

    M_DATA(kCloseOnOutsideClick, 1);
    M_DATAREST(std::string(4, '\0')); // a short string covers only its own bytes
    EXPECT_EQ(M_DATA(kFirstShown), 0);
    EXPECT_EQ(M_DATA(kHighlightLine), 0);
    EXPECT_EQ(M_DATA(kCloseOnOutsideClick), 1);
    M_DATAREST(saved + std::string(50, 'x')); // and a long one no more than the block
    EXPECT_EQ(M_DATASAVE(), saved);
}

TEST(InterfaceBlock, TitleAndFrameAreCutToTheirFields) {
    Rig r;
    const std::string long75(75, 'T');
    EXPECT_EQ(M_TITLE(long75), std::string(70, 'T'));
    EXPECT_EQ(M_TITLE(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(M_TITLE(), "ab"); // the shorter title leaves nothing of the longer one behind

    EXPECT_EQ(M_FRAME("ABCDEFGHIJ"), "ABCDEFGH");
    EXPECT_EQ(M_FRAME("xy"), "xyCDEFGH"); // copied over the old frame
    EXPECT_EQ(M_FRAME(std::string("1\0" "2345678", 9)), "1yCDEFGH");
    EXPECT_EQ(M_DATASAVE()[176], '\0');
}

} // namespace
} // namespace qx

namespace qx {
namespace {

// The scopes put back what they found, nested and when left by an exception.
TEST(StateKept, NestedScopesPutBackInTurnAndOnUnwinding) {
    testing::ConsoleRig r;
    M_DATA(kCloseOnOutsideClick, 1);
    M_TITLE("Below");
    STANDARD(0x17);
    ENHANCED(0x71);
    const std::string block = M_DATASAVE();
    try {
        const RegistersKept outer{{kCloseOnOutsideClick, 0}, {kRestoreUnder, 1}};
        const TitleKept title{"Over"};
        const ColoursKept colours{0x4E, 0x1F};
        {
            const RegistersKept inner{{kCloseOnOutsideClick, 1}};
            EXPECT_EQ(M_DATA(kCloseOnOutsideClick), 1);
        }
        EXPECT_EQ(M_DATA(kCloseOnOutsideClick), 0); // the inner scope gives back the outer's value
        EXPECT_EQ(M_TITLE(), "Over");
        EXPECT_EQ(STANDARD(), 0x4E);
        M_FRAME("12345678");
        const InterfaceKept whole;
        M_DATA(kShadowPos, 0);
        throw std::runtime_error("left");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(M_DATA(kCloseOnOutsideClick), 1);
    EXPECT_EQ(M_TITLE(), "Below");
    EXPECT_EQ(STANDARD(), 0x17);
    EXPECT_EQ(ENHANCED(), 0x71);
    EXPECT_EQ(M_FRAME(), "12345678"); // changed outside every scope that keeps it
    M_FRAME("\xD5\xCD\xB8\xB3\xBE\xCD\xD4\xB3");
    EXPECT_EQ(M_DATASAVE(), block);
}

} // namespace
} // namespace qx
