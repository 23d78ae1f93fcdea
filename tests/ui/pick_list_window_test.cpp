// The pick list's window: the screen put back on the way out, moving with the right button or
// the keyboard, and resizing with the right button or left Shift and the keypad.
#include <gtest/gtest.h>

#include "pick_rig.h"

namespace qx::test {
namespace {

using host::kLeftButton;
using host::kRightButton;

// The corner characters serve as position marks: finding one at a given cell proves where the
// window was drawn.
constexpr char kTopLeft = '\xD5', kTopRight = '\xB8', kBottomRight = '\xBE';

// The comparison covers all 4000 bytes of the screen, attributes included, so the shadow outside
// the frame must be undone as well. The check inside the script makes sure that there was
// something to undo.
TEST(PickListWindow, Register22PutsBackExactlyTheScreenItCovered) {
    PickRig r;
    r.paintBackground();
    M_DATA(kShadowPos, 3);
    M_DATA(kRestoreUnder, 1);
    const auto before = r.screen();
    int top = 2, left = 10, bottom = 10, right = 40;
    r.term.then([&] { EXPECT_NE(r.screen(), before); }).key("Down").key("Enter");
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(30)), 2);
    EXPECT_EQ(r.screen(), before);
}

// The window keeps its distance from the pointer. The press at 5,20 and the move to 6,25 shift it
// by 1 row and 5 columns, to 3,15; the release at 8,30 makes that 3 and 10, so it ends at 5,20 to
// 13,50. While the button is down the frame is shown in the reversed colour; options, highlight
// and shadow are checked once it is up.
TEST(PickListWindow, RightDragMovesTheWindowAndRepairsTheScreenUnderIt) {
    PickRig r;
    r.paintBackground();
    const auto before = r.screen();
    M_DATA(kShadowPos, 3);
    int top = 2, left = 10, bottom = 10, right = 40;
    r.term.mouse(5, 20, kRightButton).mouse(6, 25, kRightButton).then([&] {
        EXPECT_EQ(r.charAt(3, 15), kTopLeft) << "the reversed frame follows the pointer";
        EXPECT_EQ(r.attrAt(3, 15), ROLOC(0x1F));
    });
    r.term.mouse(8, 30, kRightButton).mouse(8, 30, 0).then([&] {
        // Rows 2 to 4 are the part of the old place that the new window does not cover. Column 41
        // is included because the old shadow stood there, one column right of the frame.
        for (int row = 2; row < 5; ++row)
            for (int col = 10; col <= 41; ++col)
                EXPECT_EQ(r.m.rb(r.cellAt(row, col)), before[static_cast<std::size_t>((row * 80 + col) * 2)])
                    << "old place repaired at " << row << "," << col;
        EXPECT_EQ(r.charAt(5, 20), kTopLeft);
        EXPECT_EQ(r.text(6, 21, 8), "Option 1");
        EXPECT_EQ(r.attrAt(6, 21), 0x70) << "highlight drawn again";
        EXPECT_EQ(r.attrAt(14, 21), 8) << "shadow drawn again";
    });
    r.term.key("Esc");
    // With this mode the caller's bottom and right keep their old values, so they no longer match
    // the new top and left. The registers checked below hold all four real corners.
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(30), std::nullopt, WriteBack::TopLeft), 0);
    EXPECT_EQ(top, 5);
    EXPECT_EQ(left, 20);
    EXPECT_EQ(bottom, 10) << "only the top-left corner is written back";
    EXPECT_EQ(right, 40);
    EXPECT_EQ(M_DATA(kMoved), 1);
    EXPECT_EQ(M_DATA(kLastTop), 5);
    EXPECT_EQ(M_DATA(kLastLeft), 20);
    EXPECT_EQ(M_DATA(kLastBottom), 13);
    EXPECT_EQ(M_DATA(kLastRight), 50);
}

// The shadow counts as part of the window when the limits are applied. With the shadow above it
// and register 8 at 2, the top can go no higher than 3; on the right the frame stops at 78 to
// leave column 79 for the shadow.
TEST(PickListWindow, DragStopsWhereTheShadowMeetsTheUsableArea) {
    PickRig r;
    M_DATA(kShadowPos, 9); // shadow above and to the right
    M_DATA(kTopmostRow, 2);
    int top = 5, left = 10, bottom = 13, right = 40;
    // The pointer asks for 6 rows up, but only 2 are possible, so it is put back from row 0 to 6 -
    // 2 = 4. The next report starts from that row.
    r.term.mouse(6, 20, kRightButton).mouse(0, 20, kRightButton).then([&] {
        // (checks read the driver without asking it, which would run the event pump)
        EXPECT_EQ(r.m.mouse()->pointerRow(), 4) << "the pointer is put back where the clamped window holds it";
    });
    // Fifty columns to the right would put the edge at 90; it is held at 78.
    r.term.mouse(4, 70, kRightButton).mouse(4, 70, 0).key("Esc");
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(30)), 0);
    EXPECT_EQ(top, 3) << "one row below register 8";
    EXPECT_EQ(bottom, 11);
    EXPECT_EQ(right, 78) << "the shadow column stays inside register 11";
    EXPECT_EQ(M_DATA(kMoved), 1);
}

// Between the two ScrollLock presses the cursor keys move the window and not the highlight, which
// is why Enter still returns option 1. The size is kept: the bottom stays 8 rows below the top and
// the right edge 30 columns from the left.
TEST(PickListWindow, ScrollLockMovesTheWindowWithCursorAndAltKeys) {
    PickRig r;
    M_DATA(kTopmostRow, 1);
    int top = 3, left = 10, bottom = 11, right = 40;
    r.term.key("ScrollLock").key("Down").key("Down").key("Right").key("Alt-R").key("Alt-T");
    for (int i = 0; i < 5; ++i) r.term.key("Up"); // stops at register 8
    // Scroll Lock is switched off again before the choice is made.
    r.term.key("ScrollLock").then([&] { EXPECT_EQ(r.charAt(1, 12), kTopLeft); }).key("Enter");
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(30)), 1);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(left, 12);
    EXPECT_EQ(bottom, 9);
    EXPECT_EQ(right, 42);
    EXPECT_EQ(M_DATA(kMoved), 1);
}

// The register compares the final place with the starting one; it does not record that moves were
// made.
TEST(PickListWindow, MovedBackToItsPlaceCountsAsNotMoved) {
    PickRig r;
    int top = 3, left = 10, bottom = 11, right = 40;
    r.term.key("ScrollLock").key("Down").key("Up").key("ScrollLock").key("Esc");
    EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(30)), 0);
    EXPECT_EQ(M_DATA(kMoved), 0);
}

// The number of option lines is bottom - top - 3, so it ranges from 0 at bottom 5 to all 7 options
// at bottom 12. Presses beyond either limit are ignored: of six shortening keys from bottom 10
// only five act, and of five lengthening keys only two.
TEST(PickListWindow, ShiftAndKeypadDigitsResizeTheWindow) {
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        int bottom, right, lines;
    } cases[] = {
        {"widen and lengthen", {"Shift-Right", "Shift-Right", "Shift-Down"}, 11, 42, 6},
        {"corner key", {"Shift-PgDn"}, 11, 41, 6},
        {"narrow and shorten; 7 does nothing", {"Shift-Home", "Shift-PgUp", "Shift-Left", "Shift-Up"}, 8, 38, 3},
        {"shortening stops at an empty option area", {"Shift-Up", "Shift-Up", "Shift-Up", "Shift-Up", "Shift-Up", "Shift-Up"}, 5, 40, 0},
        {"lengthening stops at the last option", {"Shift-Down", "Shift-Down", "Shift-Down", "Shift-Down", "Shift-Down"}, 12, 40, 7},
    };
    for (const auto& c : cases) {
        PickRig r;
        int top = 2, left = 10, bottom = 10, right = 40;
        for (const char* k : c.keys) r.term.key(k);
        r.term.wait(1'000'000).then([&] { // left Shift is let go
            EXPECT_EQ(r.charAt(c.bottom, c.right), kBottomRight) << c.what;
            EXPECT_EQ(r.charAt(2, c.right), kTopRight) << c.what;
            if (c.right < 40) {
                // The background is blank here, so a cell where the old right edge stood must
                // equal one that the window never touched.
                EXPECT_EQ(r.charAt(2, 40), r.charAt(2, 60)) << c.what << ": old frame repaired";
            }
        });
        // End goes to the last visible line, so the number returned by Enter is also the number of
        // option lines.
        r.term.key("End").key("Enter");
        if (c.lines == 0) r.term.key("Esc"); // Enter chooses nothing without option lines
        const int result = MAXCHOICE(top, left, bottom, right, numbered(7));
        EXPECT_EQ(result, c.lines > 0 ? c.lines : 0) << c.what;
        EXPECT_EQ(bottom, c.bottom) << c.what;
        EXPECT_EQ(right, c.right) << c.what;
        // The top-left corner stays where it was, so this shows that a change of size alone sets
        // the register.
        EXPECT_EQ(M_DATA(kMoved), 1) << c.what;
    }
}

// The edge that is pressed decides which part of the pointer's movement counts: the right edge
// takes the column only, the bottom edge the row only, the corner both. In the last case the
// bottom is held at 2 + 12 + 3 = 17 by the number of options, and the right at 78 so that the
// shadow fits in column 79.
TEST(PickListWindow, RightDragOnAnEdgeResizesAlongThatEdge) {
    struct Case {
        const char* what;
        int pressRow, pressCol, toRow, toCol;
        char marker;
        int markerRow, markerCol, bottom, right;
    } cases[] = {
        {"right edge", 5, 40, 12, 55, '\x1D', 5, 55, 10, 55},
        {"bottom edge", 10, 20, 12, 55, '\x12', 12, 20, 12, 40},
        {"corner", 10, 40, 12, 55, 'X', 12, 55, 12, 55},
        {"past the last option and the usable area", 10, 40, 24, 79, 'X', 17, 78, 17, 78},
    };
    for (const auto& c : cases) {
        PickRig r;
        r.paintBackground();
        M_DATA(kShadowPos, 3);
        int top = 2, left = 10, bottom = 10, right = 40;
        // During the drag a marker in the highlight colour shows where the edge would go. It is
        // looked for at the limited position, which can differ from the pointer's.
        r.term.mouse(c.pressRow, c.pressCol, kRightButton).mouse(c.toRow, c.toCol, kRightButton).then([&] {
            EXPECT_EQ(r.charAt(c.markerRow, c.markerCol), c.marker) << c.what;
            EXPECT_EQ(r.attrAt(c.markerRow, c.markerCol), 0x70) << c.what;
        });
        // The real frame and its shadow are checked only after the release, at the size the marker
        // last showed.
        r.term.mouse(c.toRow, c.toCol, 0).key("Esc");
        EXPECT_EQ(MAXCHOICE(top, left, bottom, right, numbered(12)), 0) << c.what;
        EXPECT_EQ(bottom, c.bottom) << c.what;
        EXPECT_EQ(right, c.right) << c.what;
        EXPECT_EQ(r.charAt(c.bottom, c.right), kBottomRight) << c.what;
        EXPECT_EQ(r.attrAt(c.bottom + 1, c.right + 1), 8) << c.what << ": shadow at the new size";
    }
}

} // namespace
} // namespace qx::test
