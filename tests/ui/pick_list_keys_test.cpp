// The pick list from the keyboard: layout, shrinking, refusals, paging, first-letter search and
// sideways scrolling.
#include <gtest/gtest.h>

#include "pick_rig.h"

namespace qx::test {
namespace {

// Runs the pick list against a scripted terminal and checks what it draws, returns and leaves in
// the numbered registers. The script is queued before the blocking MAXCHOICE call, which consumes
// it: each key acts in turn, and a check between two keys sees the screen as the earlier key left
// it. Checks after the call see the final screen and registers. Registers that steer the list must
// be set after the rig is built and before the call. A step that is never reached fails the test
// when the rig is destroyed.
constexpr char kTopLeft = '\xD5', kBottomLeft = '\xD4', kSeparator = '\xCD';

TEST(PickListLayout, ShrinksToItsOptionsAndDrawsFrameSeparatorAndStatusLine) {
    PickRig r;
    r.paintBackground();
    const auto before = r.screen();
    M_TITLE("Main Menu");
    int top = 2, left = 10, bottom = 13, right = 41; // 12 rows for 5 options
    r.term.then([&] {
        EXPECT_EQ(r.charAt(2, 10), kTopLeft);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(r.text(2 + i, 11, 30), padded("Option " + std::to_string(i), 30)) << i;
            EXPECT_EQ(r.attrAt(2 + i, 11), i == 1 ? 0x70 : 0x1F) << i;
        }
        EXPECT_EQ(r.text(8, 11, 30), std::string(30, kSeparator));
        // The inside is 30 columns wide: 19 for the padded title and 11 for the control strip,
        // which ends against the right edge.
        EXPECT_EQ(r.text(9, 11, 30), "Main Menu          \xB3\xF0\xB3\x18\xB3\x19\xB3\x1B\xB3\x1A\xB3");
        EXPECT_EQ(r.attrAt(9, 11), 0x70);
        EXPECT_EQ(r.charAt(10, 10), kBottomLeft); // bottom = top + 8
        // Row 11 lay inside the requested window but lies below the shrunk one, so it must still
        // hold the background. The factor 2 skips the attribute bytes stored between the
        // characters.
        EXPECT_EQ(r.charAt(11, 10), static_cast<char>(before[(11 * 80 + 10) * 2]));
    });
    r.term.key("Enter");
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(5)), 1);
    EXPECT_EQ(M_DATA(kLastBottom), 10);
    EXPECT_EQ(M_DATA(kMoved), 0);
    EXPECT_EQ(bottom, 13) << "the caller's corners change only when the user moves or resizes";
    EXPECT_EQ(r.attrAt(3, 11), 0x1F) << "the chosen option is drawn back in the normal colour";
}

// The window is shrunk before its corners are checked. With 3 options and top 10 the bottom
// becomes 10 + 3 + 3 = 16, so a requested bottom of 40 is accepted, while 20 options would need
// row 33 and keep the bad bottom of 30. A bottom of 4 under top 2 fails because even an empty
// option area needs row 5.
TEST(PickListLayout, RefusesEmptyListsAndWindowsOutsideTheUsableArea) {
    struct Case {
        const char* what;
        int options, top, left, bottom, right, areaTop, areaLeft, expected;
    } cases[] = {
        {"no options", 0, 2, 10, 12, 40, 0, 0, -3},
        {"above the area", 5, 0, 10, 12, 40, 1, 0, -6},
        {"left of the area", 5, 2, 3, 12, 40, 0, 4, -6},
        {"below the area", 20, 10, 10, 30, 40, 0, 0, -6},
        {"right of the area", 5, 2, 10, 12, 80, 0, 0, -6},
        {"too low for its status line", 5, 2, 10, 4, 40, 0, 0, -6},
        {"fits once shrunk", 3, 10, 10, 40, 40, 0, 0, 2},
    };
    for (const auto& c : cases) {
        PickRig r;
        r.paintBackground();
        const auto before = r.screen();
        M_DATA(kTopmostRow, c.areaTop);
        M_DATA(kLeftmostCol, c.areaLeft);
        // Keys are queued only where the list opens; a refused call reads none, and the leftover
        // steps would fail the rig.
        if (c.expected > 0) r.term.key("Down").key("Enter");
        int top = c.top, left = c.left, bottom = c.bottom, right = c.right;
        EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(c.options)), c.expected) << c.what;
        // The result register repeats a refusal code but holds -1 after a choice, so the option
        // number comes only from the return value.
        EXPECT_EQ(M_DATA(kResult), c.expected > 0 ? -1 : c.expected) << c.what;
        if (c.expected < 0) {
            EXPECT_EQ(r.screen(), before) << c.what << ": nothing is drawn";
        }
    }
}

TEST(PickListKeys, PageAndLineKeysMoveTheVisibleRangeAndTheHighlight) {
    // 30 options in 5 option lines; each case starts at a resumed place.
    struct Case {
        const char* keyName;
        int first, line, expectFirst, expectLine, lastKey;
    } cases[] = {
        {"PgDn", 1, 3, 6, 3, 3},      {"PgDn", 23, 2, 26, 5, 3},   {"PgDn", 26, 2, 26, 2, 3},
        {"PgUp", 4, 3, 1, 1, 18},     {"PgUp", 12, 3, 7, 3, 18},   {"PgUp", 1, 4, 1, 4, 18},
        {"Up", 1, 1, 1, 1, 5},        {"Up", 3, 1, 2, 1, 5},       {"Up", 3, 4, 3, 3, 5},
        {"Down", 26, 5, 26, 5, 24},   {"Down", 3, 5, 4, 5, 24},    {"Down", 3, 2, 3, 3, 24},
        {"Ctrl-End", 10, 3, 26, 5, 23}, {"Ctrl-Home", 10, 3, 1, 1, 29}, {"Home", 10, 3, 10, 1, 1},
        {"End", 10, 3, 10, 5, 6},
    };
    for (const auto& c : cases) {
        PickRig r;
        // The two registers below are used as the starting place because this one is set.
        M_DATA(kResume, 1);
        M_DATA(kFirstShown, c.first);
        M_DATA(kHighlightLine, c.line);
        int top = 2, left = 10, bottom = 10, right = 40;
        r.term.key(c.keyName).then([&] {
            // The key code has to be read here, before Enter replaces it.
            EXPECT_EQ(LASTKEY(), c.lastKey) << c.keyName;
            EXPECT_EQ(r.text(3, 11, 9), padded("Option " + std::to_string(c.expectFirst), 9)) << c.keyName;
            EXPECT_EQ(r.attrAt(2 + c.expectLine, 11), 0x70) << c.keyName;
        });
        r.term.key("Enter");
        // The chosen number is first + line - 1: PgDn from 23/2 ends at 26/5 and returns 30.
        EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(30)), c.expectFirst + c.expectLine - 1)
            << c.keyName << " from " << c.first << "/" << c.line;
        EXPECT_EQ(M_DATA(kFirstShown), c.expectFirst);
        EXPECT_EQ(M_DATA(kHighlightLine), c.expectLine);
        EXPECT_EQ(LASTKEY(), kEnter);
    }
}

TEST(PickListKeys, ResumeBeyondTheLastPageShowsTheLastPage) {
    PickRig r;
    M_DATA(kResume, 1);
    M_DATA(kFirstShown, 40);
    M_DATA(kHighlightLine, 9);
    int top = 2, left = 10, bottom = 10, right = 40;
    r.term.key("Enter");
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(30)), 30);
    EXPECT_EQ(M_DATA(kFirstShown), 26);
    EXPECT_EQ(M_DATA(kHighlightLine), 5);
}

TEST(PickListKeys, FirstLetterFindsTheNextMatchAndWrapsToTheTop) {
    PickRig r;
    const std::vector<std::string> options = {"Alpha", "  beta", "Bravo", "charlie", "delta", "echo", "bingo"};
    int top = 2, left = 10, bottom = 7, right = 40; // 2 option lines
    r.term.key("b").then([&] { EXPECT_EQ(r.attrAt(3, 11), 0x70); EXPECT_EQ(r.text(3, 11, 6), "  beta"); });
    r.term.key("B").then([&] { EXPECT_EQ(r.text(3, 11, 5), "Bravo"); });
    // bingo is the last option: the last page is shown with bingo's line highlighted
    r.term.key("b").then([&] {
        EXPECT_EQ(r.text(3, 11, 4), "echo");
        EXPECT_EQ(r.text(4, 11, 5), "bingo");
        EXPECT_EQ(r.attrAt(4, 11), 0x70);
    });
    r.term.key("b").then([&] { EXPECT_EQ(r.text(3, 11, 6), "  beta"); });
    r.term.key("z").key("Enter"); // no match: nothing changes
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, options), 2);
}

// The letter returns delta's number with no Enter in the script, and the last key reads as Enter
// rather than as the letter typed.
TEST(PickListKeys, FirstLetterChoosesAtOnceWhenRegister19IsSet) {
    PickRig r;
    M_DATA(kLetterChooses, 1);
    int top = 2, left = 10, bottom = 9, right = 40;
    r.term.key("d");
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, {"Alpha", "beta", "charlie", "delta", "echo"}), 4);
    EXPECT_EQ(LASTKEY(), kEnter);
}

// Offsets count from 1. A 60-character option in 40 columns can scroll to 60 - 40 + 1 = 21, so the
// last 5 of the 25 Right presses move nothing, though they still count as the last key.
TEST(PickListKeys, SidewaysScrollStopsWhenTheLongestOptionEndsAtTheRightEdge) {
    PickRig r;
    std::string longOne;
    // Neighbouring characters differ, so a shift by a single column shows up in the comparisons.
    for (int i = 0; i < 60; ++i) longOne += static_cast<char>('A' + i % 26);
    int top = 2, left = 10, bottom = 7, right = 51; // 40 columns inside
    for (int i = 0; i < 25; ++i) r.term.key("Right");
    r.term.then([&] {
        EXPECT_EQ(r.text(3, 11, 40), longOne.substr(20)) << "offset 21 shows the last character at the edge";
        EXPECT_EQ(r.text(4, 11, 40), std::string(40, ' ')) << "short options scroll out of sight";
        EXPECT_EQ(LASTKEY(), 4);
    });
    // One Left shows movement at once, from offset 21 to 20; presses beyond the limit were not
    // saved up.
    r.term.key("Left").then([&] { EXPECT_EQ(r.text(3, 11, 40), longOne.substr(19, 40)); });
    // More presses than there are columns to go back, to show that the offset stops at 1.
    for (int i = 0; i < 30; ++i) r.term.key("Left");
    r.term.key("Esc");
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, {longOne, "short"}), 0);
    EXPECT_EQ(r.text(3, 11, 40), longOne.substr(0, 40));
    EXPECT_EQ(LASTKEY(), kEsc);
    EXPECT_EQ(M_DATA(kResult), 0);
}

TEST(PickListKeys, WorksWithoutAMouse) {
    PickRig r(false);
    ASSERT_FALSE(ISMOUSE());
    int top = 2, left = 10, bottom = 10, right = 40;
    r.term.key("PgDn").key("Down").key("Enter");
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(30)), 7);
}

} // namespace
} // namespace qx::test
