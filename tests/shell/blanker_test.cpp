// The screen blanker: shown after 5400 ticks without a key while a menu waits, moving every
// 20 seconds, and gone at the next key or click with the screen exactly as it was.
#include "shell_rig.h"

#include "console/key_codes.h"
#include "platform/machine.h"
#include "shell/program_state.h"
#include "console_rig.h"

namespace qx::testing {
namespace {

// Every cell except the clock's eight, which keep ticking.
std::string withoutClock(std::string cells) {
    for (int c = 70; c < 78; ++c) cells[(1 * 80 + c) * 2] = cells[(1 * 80 + c) * 2 + 1] = '?';
    return cells;
}

TEST(Blanker, AppearsAfterTheIdleTimeMovesAndGivesTheScreenBackWithoutTheKey) {
    ShellRig r;
    r.menu({"#1]Alpha]alpha]", "Xylophone]xylophone]"});
    std::string before;
    r.term.waitTicks(2).then([&] { before = withoutClock(r.cells()); });
    r.term.waitTicks(5397);
    r.term.then([&] { EXPECT_TRUE(r.screenHas("Main Menu")); });
    r.term.waitTicks(5);
    r.term.then([&] {
        // Tuesday March 20, 2001: 22 characters, so K = 35 and OFS = 3.
        EXPECT_EQ(r.ch(1, 5), '\xDA');  // single-line box, rows 1-6, columns 5-44
        EXPECT_EQ(r.ch(6, 44), '\xD9');
        EXPECT_EQ(r.text(4, 7, 34), "Press any Key to Return to Quillox");
        EXPECT_EQ(r.text(3, 18, 22), "Tuesday March 20, 2001");
        EXPECT_EQ(r.text(3, 8, 2), " 9"); // the clock at column 5 + 3: 9:04 am
        EXPECT_EQ(r.text(3, 11, 5), "04 am");
        EXPECT_EQ(r.attr(3, 18), 31);
        EXPECT_EQ(r.ch(10, 60), ' ');
        EXPECT_EQ(r.attr(10, 60), 0);
        EXPECT_FALSE(r.screenHas("Main Menu"));
    });
    r.term.wait(21'000'000);
    r.term.then([&] {
        EXPECT_EQ(r.ch(3, 10), '\xDA'); // rows 3-8, columns 10-49
        EXPECT_EQ(r.ch(8, 49), '\xD9');
        EXPECT_EQ(r.ch(1, 5), ' ');
    });
    // An X, which would move the highlight to Xylophone if it reached the menu.
    r.term.key("x").waitTicks(1);
    r.term.then([&] {
        const std::string now = withoutClock(r.cells());
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != before[i]) ADD_FAILURE() << "cell " << i / 2 << (i % 2 ? " attribute " : " character ") << int(std::uint8_t(before[i])) << " -> " << int(std::uint8_t(now[i]));
    });
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

TEST(Blanker, AClickEndsItAndAltXStillWorksAfterwards) {
    for (const bool quick : {false, true}) { // quick: press and release in one read
        ShellRig r;
        r.menu({"#1]Alpha]alpha]"});
        r.term.waitTicks(5401);
        r.expectOnScreen("Press any Key to Return to Quillox");
        if (quick) r.term.quickClick(12, 40);
        else r.term.click(12, 40);
        r.expectOnScreen("Main Menu");
        r.term.key("Alt-X");
        r.run();
        EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n") << quick;
    }
}

TEST(Blanker, AltXDoesNothingWhileTheScreenIsBlank) {
    ShellRig r;
    r.menu({"#1]Alpha]alpha]"});
    r.term.waitTicks(5401);
    r.term.key("Alt-X"); // unbound while blank: it only ends the blank screen
    r.expectOnScreen("Main Menu");
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

// BLKSCREEN on its own, with bindings and dates of the test's choosing.
struct BlankRig : ConsoleRig {
    ProgramStateScope state;
    explicit BlankRig(host::FakeClock c = startOfTheTests()) : ConsoleRig({}, true, 25, 80, c) {
        program().WDATE2 = "Tuesday January 9, 1990";
        program().MODEIN = 24;
    }
    char ch(int row, int col) const { return MachineRig::ch(row, col); }
};

TEST(Blanker, PutsBackTheBindingsAsItFoundThem) {
    BlankRig r;
    int helped = 0;
    SETKEY(28, [&](const std::string&, int, const std::string&) { ++helped; });
    SETKEY(kAltX, {}); // Alt-X unbound before: it must stay so
    r.term.key("F1"); // unbound while blank: ends it like any key
    BLKSCREEN();
    EXPECT_EQ(helped, 0);
    EXPECT_TRUE(static_cast<bool>(GETKEY(kF1)));
    EXPECT_FALSE(static_cast<bool>(GETKEY(kAltX)));
    EXPECT_TRUE(CLOCK12());
}

TEST(Blanker, WalksDownAndAcrossTheScreen) {
    BlankRig r;
    // A 23-character date: K = 35 and OFS = 3; the box starts at column 5.
    struct Place {
        int top, left;
    };
    const Place walk[] = {{1, 5}, {3, 10}, {5, 15}, {7, 20}, {9, 25}, {11, 30}, {13, 35}, {15, 5},
                          {17, 10}, {19, 15}, {1, 20}};
    for (const Place& p : walk) {
        r.term.then([&r, p] {
            EXPECT_EQ(r.ch(p.top, p.left), '\xDA') << p.top << "," << p.left;
            EXPECT_EQ(r.ch(p.top + 5, p.left + 39), '\xD9');
        });
        r.term.wait(20'500'000);
    }
    r.term.key("Esc");
    BLKSCREEN();
}

TEST(Blanker, GoesOnMovingAcrossMidnight) {
    BlankRig r(host::FakeClock{2001, 3, 20, 23, 59, 50});
    r.term.wait(25'000'000);
    r.term.then([&] { EXPECT_EQ(r.ch(3, 10), '\xDA'); });
    r.term.key("Esc");
    BLKSCREEN();
}

} // namespace
} // namespace qx::testing
