// The bytes of a frame: cursor moves only where a run does not go on from the last, colours
// and attributes only where they change, the characters in UTF-8.
#include "platform/host/curses/frame_output.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/curses/screen_diff.h"

namespace qx::host {
namespace {

// Control strings that read as what they do.
TerminalStrings readable() {
    TerminalStrings t;
    t.reset = "<0>";
    t.bold = "<b>";
    t.blink = "<k>";
    t.underline = "<u>";
    t.reverse = "<r>";
    t.hideCursor = "<hide>";
    t.showCursor = "<show>";
    t.foreground = [](int c) { return "<f" + std::to_string(c) + ">"; };
    t.background = [](int c) { return "<g" + std::to_string(c) + ">"; };
    t.move = [](int r, int c) { return "<" + std::to_string(r) + "," + std::to_string(c) + ">"; };
    return t;
}

std::uint32_t cell(char c, std::uint8_t attr) { return static_cast<std::uint32_t>(attr) << 8 | static_cast<unsigned char>(c); }

TEST(FrameOutput, SendsChangedRunsWithTheirColoursOnce) {
    const FrameOutput::Look look;
    struct Case {
        const char* what;
        std::vector<std::uint32_t> shown, wanted;
        std::string bytes;
    };
    const std::uint32_t a = cell('a', 0x1F), b = cell('b', 0x1F), x = cell('x', 0x1F), y = cell('y', 0x4E);
    const Case cases[] = {
        {"nothing changed", {a, b, a, b}, {a, b, a, b}, ""},
        // PC blue on white is ANSI 4 behind bright white 15.
        {"one cell", {a, b, a, b}, {a, x, a, b}, "<0,1><0><f15><g4>x"},
        {"neighbours, one move and one colour", {a, b, a, b}, {x, x, a, b}, "<0,0><0><f15><g4>xx"},
        {"the next row moves again, the colour stays", {a, b, a, b}, {x, b, x, b}, "<0,0><0><f15><g4>x<1,0>x"},
        {"a colour of its own", {a, b, a, b}, {x, y, a, b}, "<0,0><0><f15><g4>x<f11><g1>y"},
        {"a run on the next row only", {a, b, a, b}, {a, b, x, b}, "<1,0><0><f15><g4>x"},
        {"unknown cells are drawn", {kUnknownCell, b, a, b}, {a, b, a, b}, "<0,0><0><f15><g4>a"},
        {"a bright background without blink mode", {a}, {cell(' ', 0xC0)}, "<0,0><0><f0><g9> "},
    };
    for (const Case& c : cases) {
        FrameOutput out(readable());
        std::string bytes;
        std::vector<std::uint32_t> shown = c.shown;
        const int rows = c.wanted.size() == 4 ? 2 : 1, cols = static_cast<int>(c.wanted.size()) / rows; // 2 x 2 or 1 x 1
        out.cells(bytes, shown, c.wanted, rows, cols, {0, 0}, cols, look);
        EXPECT_EQ(bytes, c.bytes) << c.what;
        EXPECT_EQ(shown, c.wanted) << c.what;
    }
}

TEST(FrameOutput, AttributesGoOffThroughAResetAndCharactersAreUtf8) {
    FrameOutput out(readable());
    std::string bytes;
    std::vector<std::uint32_t> shown(3, kUnknownCell);
    const FrameOutput::Look blink{true, false, Palette::Sixteen};
    // Blinking white on blue, then the box corner and the shade of the PC character set plain.
    out.cells(bytes, shown, {cell('A', 0x9F), cell('\xC9', 0x1F), cell('\xB0', 0x1F)}, 1, 3, {2, 5}, 80, blink);
    EXPECT_EQ(bytes, "<2,5><0><k><f15><g4>A<0><f15><g4>\u2554\u2591");
    bytes.clear();
    out.plain(bytes);
    EXPECT_EQ(bytes, "<0>");
    bytes.clear();
    out.plain(bytes);
    EXPECT_EQ(bytes, "") << "already plain";
}

TEST(FrameOutput, TheCursorIsShownOrHiddenOnceAndPlaced) {
    FrameOutput out(readable());
    std::string bytes;
    out.cursor(bytes, std::nullopt);
    out.cursor(bytes, std::nullopt);
    EXPECT_EQ(bytes, "<hide>");
    bytes.clear();
    out.cursor(bytes, std::pair{3, 4});
    EXPECT_EQ(bytes, "<show><3,4>");
    bytes.clear();
    // A run that ends where the cursor is to go leaves nothing to move.
    std::vector<std::uint32_t> shown{kUnknownCell};
    out.cells(bytes, shown, {cell('z', 0x07)}, 1, 1, {3, 3}, 80, {});
    out.cursor(bytes, std::pair{3, 4});
    EXPECT_EQ(bytes, "<3,3><0><f7><g0>z");
    bytes.clear();
    out.release(bytes);
    EXPECT_EQ(bytes, "<0>") << "shown already";
}

TEST(FrameOutput, TheMarginIsBlackAroundThePlacedScreen) {
    FrameOutput out(readable());
    std::string bytes;
    out.margin(bytes, 3, 4, 1, 2, {1, 1}, {});
    EXPECT_EQ(bytes, "<0,0><0><f0><g0>    <1,0> <1,3> <2,0>    ");
}

} // namespace
} // namespace qx::host
