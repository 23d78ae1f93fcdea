// The viewer's window: resized with Shift and the keypad or the right button on its frame,
// moved with Scroll Lock, clicked on its arrows, and never more lines than its tables hold.
#include "filemgr_rig.h"

#include "console/key_codes.h"
#include "filemgr/viewer.h"

namespace qx::testing {
namespace {

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

struct WindowRig : FileRig {
    int top = 1, left = 0, bottom = 23, right = 79;
    WindowRig() {
        std::string s;
        for (int i = 1; i <= 100; ++i) s += "line " + std::to_string(i) + "\r\n";
        tree.write("d/LONG.TXT", s);
    }
    // Text line k (from 0) of the window as it stands now.
    std::string line(int k, int t, int l, int r) const { return trimmed(text(t + 1 + k, l + 1, r - l - 1)); }
    void view() { MAXVIEW(top, left, bottom, right, std::string("D:\\LONG.TXT")); }
};

TEST(ViewerWindow, ShiftAndTheKeypadResizeItAndNewRowsAreRead) {
    WindowRig r;
    r.term.key("PgDn"); // lines 20-38 on display
    for (int i = 0; i < 5; ++i) r.term.key("Shift-Up");
    for (int i = 0; i < 3; ++i) r.term.key("Shift-Left");
    r.term.wait(1'000'000); // Shift is let go
    r.term.then([&] {
        EXPECT_EQ(r.ch(18, 76), '\xBE') << "bottom right corner moved up 5, left 3";
        EXPECT_EQ(r.line(0, 1, 0, 76), "line 20");
        EXPECT_EQ(r.line(13, 1, 0, 76), "line 33");
        EXPECT_EQ(r.text(19, 0, 80), std::string(80, ' '));
    });
    for (int i = 0; i < 2; ++i) r.term.key("Shift-Down");
    r.term.wait(1'000'000);
    r.term.then([&] {
        EXPECT_EQ(r.line(15, 1, 0, 76), "line 35") << "the rows that came in are read from the file";
    });
    r.term.key("Esc");
    r.view();
    EXPECT_EQ(r.bottom, 20);
    EXPECT_EQ(r.right, 76);
    EXPECT_EQ(M_DATA(kMoved), 1);
    EXPECT_EQ(M_DATA(kLastBottom), 20);
}

TEST(ViewerWindow, ResizeStopsAtTheUsableAreaAndAtOneRowAndColumn) {
    WindowRig r;
    r.top = 5, r.left = 10, r.bottom = 12, r.right = 40;
    for (int i = 0; i < 15; ++i) r.term.key("Shift-Down"); // the usable area ends on row 23
    r.term.wait(1'000'000);
    r.term.then([&] { EXPECT_EQ(r.line(14, 5, 10, 40), "line 15"); });
    for (int i = 0; i < 40; ++i) r.term.key("Shift-PgUp"); // 9 on the keypad: up and left
    r.term.wait(1'000'000);
    r.term.key("Esc");
    r.view();
    EXPECT_EQ(r.bottom, 6);
    EXPECT_EQ(r.right, 11);
}

TEST(ViewerWindow, TheRightButtonOnTheFrameResizesOneWayOrBoth) {
    struct Case {
        int row, col;        // where the right button goes down
        int toRow, toCol;    // where it is let go
        int bottom, right;   // the corners afterwards
    };
    const Case cases[] = {
        {10, 79, 5, 50, 23, 50},  // the right frame column: the width alone
        {23, 30, 15, 10, 15, 79}, // the bottom row: the height alone
        {23, 79, 15, 50, 15, 50}, // the corner: both
    };
    for (const Case& c : cases) {
        WindowRig r;
        r.term.mouse(c.row, c.col, host::kRightButton).mouse(c.toRow, c.toCol, host::kRightButton);
        r.term.mouse(c.toRow, c.toCol, 0);
        r.term.then([&] { EXPECT_EQ(r.line(0, 1, 0, c.right), "line 1"); });
        r.term.key("Esc");
        r.view();
        EXPECT_EQ(r.bottom, c.bottom) << c.row << "," << c.col;
        EXPECT_EQ(r.right, c.right) << c.row << "," << c.col;
    }
}

TEST(ViewerWindow, ScrollLockMovesItAndTheScreenAroundIsPutBack) {
    WindowRig r;
    r.top = 1, r.left = 0, r.bottom = 15, r.right = 60;
    for (int row = 0; row < 25; ++row) PRINT(row, 0, std::string(80, '.'), 0x07);
    r.term.key("ScrollLock").key("Right").key("Right").key("Right").key("Down").key("Down").key("ScrollLock");
    r.term.then([&] {
        EXPECT_EQ(r.line(0, 3, 3, 63), "line 1");
        EXPECT_EQ(r.ch(3, 3), '\xD5');
        EXPECT_EQ(r.text(1, 0, 80), std::string(80, '.'));
        EXPECT_EQ(r.text(10, 0, 3), "...");
    });
    r.term.key("Esc");
    M_DATA(kRestoreUnder, 1);
    r.view();
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.bottom, 17);
    EXPECT_EQ(M_DATA(kMoved), 1);
    EXPECT_EQ(r.text(5, 0, 80), std::string(80, '.')) << "the screen under the window comes back";
}

TEST(ViewerWindow, QuickClicksOnTheSymbolsActOnce) {
    struct Case {
        int col; // from the right column
        std::uint8_t button;
        const char* top; // top line afterwards
    };
    const Case cases[] = {
        {8, host::kLeftButton, "line 1"},  // up, at the start: nothing
        {6, host::kLeftButton, "line 2"},  // down: one line
        {6, host::kRightButton, "line 20"}, // down with the right button: one page
    };
    for (const Case& c : cases) {
        WindowRig r;
        r.term.click(22, 79 - c.col, c.button).then([&] { EXPECT_EQ(r.line(0, 1, 0, 79), c.top) << c.col; });
        r.term.key("Esc");
        r.view();
    }
}

TEST(ViewerWindow, HoldingTheDownSymbolRepeatsUntilReleased) {
    WindowRig r;
    r.term.mouse(22, 73, host::kLeftButton).waitTicks(9).mouse(22, 73, 0);
    r.term.then([&] {
        const std::string top = r.line(0, 1, 0, 79);
        const int n = std::stoi(top.substr(5));
        EXPECT_GT(n, 2) << "repeated while held";
        EXPECT_LT(n, 12) << "at most a step a tick";
    });
    r.term.key("Esc");
    r.view();
}

TEST(ViewerWindow, AWindowTallerThanItsTablesShowsWhatTheyHold) {
    WindowRig r;
    M_DATA(kTopmostRow, 0);
    M_DATA(kLowestRow, 24);
    r.top = 0, r.bottom = 24; // 21 rows inside, the tables hold 20
    r.term.key("PgDn").then([&] { EXPECT_EQ(r.line(0, 0, 0, 79), "line 21"); });
    r.term.key("Ctrl-End").then([&] { EXPECT_EQ(r.line(19, 0, 0, 79), "line 100"); });
    r.term.key("Esc");
    r.view();
}

} // namespace
} // namespace qx::testing
