// The pick list with the mouse: clicks inside and outside, the control strip, the highlight
// following a held button and the edges of the frame.
#include <gtest/gtest.h>

#include <deque>

#include "pick_rig.h"

namespace qx::test {
namespace {

using host::kLeftButton;
using host::kRightButton;

// 30 options in 5 option lines: rows 3 to 7, status line 9, controls at columns 30 (close),
// 32 (up), 34 (down), 36 (left) and 38 (right).
struct Window {
    // Thirty options keep the window from shrinking, so the fixed rows and columns below stay
    // valid. The corners are passed on by name, and the list can change them.
    int top = 2, left = 10, bottom = 10, right = 40;
    int run(const std::vector<std::string>& options) { return MAXCHOICE(top, left, bottom, right, options); }
};
// These follow from the corners above: the status line is bottom - 1, and the symbols stand at
// right - 10, - 8, - 6, - 4 and - 2. Change them together with Window.
constexpr int kStatus = 9, kCloseCol = 30, kUpCol = 32, kDownCol = 34, kLeftCol = 36, kRightCol = 38;

// A press outside with the register set returns -2 without waiting for the release. With it clear
// the click is ignored and the list needs Esc to end, which gives 0.
TEST(PickListMouse, ClickOutsideEndsTheListOnlyWithRegister3) {
    for (const int reg3 : {1, 0}) {
        PickRig r;
        M_DATA(kCloseOnOutsideClick, reg3);
        // A known last key is planted first, so that a click that wrongly recorded a key would be
        // noticed.
        PUTKEY(77);
        r.term.mouse(15, 60, kLeftButton); // the list ends while the button is still down
        if (reg3 == 0) r.term.mouse(15, 60, 0).then([] { EXPECT_EQ(LASTKEY(), 77); }).key("Esc");
        Window w;
        EXPECT_EQ(w.run(numbered(30)), reg3 == 1 ? -2 : 0) << reg3;
        EXPECT_EQ(M_DATA(kClosedByOutsideClick), reg3) << reg3;
        EXPECT_EQ(M_DATA(kResult), reg3 == 1 ? -2 : 0) << reg3;
        EXPECT_EQ(LASTKEY(), reg3 == 1 ? 77 : 27) << "a click outside leaves the last key alone";
    }
}

// Only a press is scripted, so the symbol must act without waiting for the release.
TEST(PickListMouse, CloseSymbolEscapes) {
    PickRig r;
    r.term.mouse(kStatus, kCloseCol, kLeftButton);
    Window w;
    EXPECT_EQ(w.run(numbered(30)), 0);
    EXPECT_EQ(LASTKEY(), kEsc);
    EXPECT_EQ(M_DATA(kResult), 0);
}

// The choice is made on release, from the row under the pointer at that moment: row - 2 gives the
// option, so a release on row 6 returns 4. Sliding off the option lines before letting go cancels
// the choice and leaves the list open.
TEST(PickListMouse, ReleasingOnAnOptionChoosesItAndTheHighlightFollowsTheButton) {
    struct Case {
        const char* what;
        int pressRow, releaseRow, expected;
    } cases[] = {
        {"released where pressed", 4, 4, 2},
        {"released on another option", 4, 6, 4},
        {"released off the options", 4, 15, 0},
        {"released on the separator", 5, 8, 0},
    };
    for (const auto& c : cases) {
        PickRig r;
        r.term.mouse(c.pressRow, 20, kLeftButton).then([&] { EXPECT_EQ(r.attrAt(c.pressRow, 11), 0x70) << c.what; });
        // Dragging is a second report with the button still down, sent before the release at the
        // new place.
        if (c.releaseRow != c.pressRow) r.term.mouse(c.releaseRow, 20, kLeftButton);
        r.term.mouse(c.releaseRow, 20, 0);
        // Esc is needed only where the list stays open; after a choice it would remain unread and
        // fail the rig.
        if (c.expected == 0) r.term.then([&] { EXPECT_EQ(LASTKEY(), 0) << c.what << ": nothing chosen"; }).key("Esc");
        Window w;
        EXPECT_EQ(w.run(numbered(30)), c.expected) << c.what;
        if (c.expected > 0) {
            EXPECT_EQ(LASTKEY(), kEnter) << c.what;
        }
    }
}

// A left click on a symbol moves by one line, a right click by a page, and the top and bottom
// edges jump to the ends of the list. Each records the code of the matching key. Places without a
// function leave both the position and the last key alone.
TEST(PickListMouse, ControlStripAndFrameEdgesActAsTheirKeys) {
    struct Case {
        const char* what;
        int row, col;
        std::uint8_t button;
        int first, line; // where the list starts (resumed)
        int expectFirst, expectLine, lastKey;
    } cases[] = {
        {"down symbol", kStatus, kDownCol, kLeftButton, 1, 1, 1, 2, 24},
        {"down symbol on the last line", kStatus, kDownCol, kLeftButton, 1, 5, 2, 5, 24},
        {"up symbol", kStatus, kUpCol, kLeftButton, 4, 3, 4, 2, 5},
        {"right click on up: page up", kStatus, kUpCol, kRightButton, 12, 3, 7, 3, 18},
        {"right click on down: page down", kStatus, kDownCol, kRightButton, 1, 3, 6, 3, 3},
        {"top edge", 2, 20, kLeftButton, 12, 3, 1, 1, 29},
        {"bottom edge", 10, 20, kLeftButton, 12, 3, 26, 5, 23},
        {"status line off the symbols", kStatus, 15, kLeftButton, 12, 3, 12, 3, 0},
        {"left edge", 5, 10, kLeftButton, 12, 3, 12, 3, 0},
    };
    for (const auto& c : cases) {
        PickRig r;
        M_DATA(kResume, 1);
        M_DATA(kFirstShown, c.first);
        M_DATA(kHighlightLine, c.line);
        // The code is checked before Esc overwrites it. The place reached is checked after the
        // call, since the registers keep it even when nothing is chosen.
        r.term.click(c.row, c.col, c.button).then([&] { EXPECT_EQ(LASTKEY(), c.lastKey) << c.what; }).key("Esc");
        Window w;
        EXPECT_EQ(w.run(numbered(30)), 0) << c.what;
        EXPECT_EQ(M_DATA(kFirstShown), c.expectFirst) << c.what;
        EXPECT_EQ(M_DATA(kHighlightLine), c.expectLine) << c.what;
    }
}

// The held press counts as one step despite 40 ticks, and the second click adds another: 1 + 1 + 1
// = option 3.
TEST(PickListMouse, UpAndDownSymbolsActOncePerClickHoweverLongTheButtonIsHeld) {
    PickRig r;
    r.term.mouse(kStatus, kDownCol, kLeftButton).waitTicks(40).mouse(kStatus, kDownCol, 0);
    r.term.click(kStatus, kDownCol).key("Enter");
    Window w;
    EXPECT_EQ(w.run(numbered(30)), 3);
}

// The inside is 29 columns wide, so a 100-character option scrolls up to offset 100 - 29 + 1 = 72,
// which shows the text from index 71. The window stays on the screen after the list ends, which is
// why the text can be read after each run.
TEST(PickListMouse, HoldingASidewaysSymbolKeepsScrolling) {
    std::string longOne(100, 'x');
    for (int i = 0; i < 100; ++i) longOne[static_cast<std::size_t>(i)] = static_cast<char>('a' + i % 26);
    std::vector<std::string> options = numbered(9);
    options.insert(options.begin(), longOne);
    {
        PickRig r;
        r.term.click(kStatus, kRightCol).key("Esc");
        Window w;
        w.run(options);
        EXPECT_EQ(r.text(3, 11, 29), longOne.substr(1, 29)) << "one click, one step";
    }
    {
        PickRig r;
        // Fifteen ticks lie between the two extremes: more than one step, yet too few to reach the
        // end.
        r.term.mouse(kStatus, kRightCol, kLeftButton).waitTicks(15).mouse(kStatus, kRightCol, 0).key("Esc");
        Window w;
        w.run(options);
        EXPECT_NE(r.text(3, 11, 29), longOne.substr(1, 29)) << "held, it repeats";
        EXPECT_NE(r.text(3, 11, 29), longOne.substr(71, 29)) << "at a pace, not all at once";
    }
    {
        PickRig r;
        // The hold is long enough to reach offset 72; the single click back then gives 71, text
        // index 70.
        r.term.mouse(kStatus, kRightCol, kLeftButton).waitTicks(200).mouse(kStatus, kRightCol, 0);
        r.term.click(kStatus, kLeftCol).key("Esc");
        Window w;
        w.run(options);
        EXPECT_EQ(r.text(3, 11, 29), longOne.substr(70, 29)) << "stops at the end, then one step back";
    }
}

// A terminal that hands over several reports at once, as a real one does when a click's press
// and release arrive in one read.
class BatchTerminal final : public host::Terminal {
public:
    std::deque<std::vector<host::HostEvent>> batches;
    void present(const host::Frame&) override {}
    // Returns a whole batch at once, without regard to clock or deadline. Throwing when nothing is
    // left ends a test whose list fails to close, instead of letting it wait for ever.
    std::vector<host::HostEvent> wait(host::Clock&, std::optional<host::LocalMicros>) override {
        if (batches.empty()) throw host::ScriptExhausted();
        auto b = std::move(batches.front());
        batches.pop_front();
        return b;
    }
    // Always empty, so that events reach the list only through wait, with press and release still
    // together.
    std::vector<host::HostEvent> poll(host::Clock&) override { return {}; }
    int rows() const override { return 25; }
    int cols() const override { return 80; }
    bool hasMouse() const override { return true; }
    void trackMotion(bool) override {}
    void bell() override {}
    void suspend() override {}
    void resume() override {}
    void click(int row, int col, std::uint8_t button) {
        host::HostEvent press, release;
        press.kind = release.kind = host::HostEvent::Mouse;
        press.mouse = {row, col, button};
        release.mouse = {row, col, 0};
        // Both reports go into one batch; two batches would let the list see the button down in
        // between, which is the case the other tests cover.
        batches.push_back({press, release});
    }
};

// By the time the list looks, the button is already up again, so the click must be recognised from
// more than the current button state. In the last case the right click pages to option 6, which is
// then on row 3 and is chosen by the second click.
TEST(PickListMouse, ClicksWhosePressAndReleaseArriveTogetherStillCount) {
    struct Case {
        const char* what;
        int row, col;
        std::uint8_t button;
        int expected;
    } cases[] = {
        {"option 3", 5, 20, kLeftButton, 3},
        {"close symbol", kStatus, kCloseCol, kLeftButton, 0},
        {"right click on the down symbol, then option 1", kStatus, kDownCol, kRightButton, 6},
    };
    for (const auto& c : cases) {
        host::FakeClock clock;
        BatchTerminal term;
        Machine m{term, clock};
        ConsoleScope console{m};
        // This test builds its own machine, so it has to turn the shadow off itself.
        M_DATA(kShadowPos, 0);
        term.click(c.row, c.col, c.button);
        if (c.button == kRightButton) term.click(3, 20, kLeftButton);
        Window w;
        EXPECT_EQ(w.run(numbered(30)), c.expected) << c.what;
        // Stands in for the rig's script check: each queued click must have been read.
        EXPECT_TRUE(term.batches.empty()) << c.what;
    }
}

} // namespace
} // namespace qx::test
