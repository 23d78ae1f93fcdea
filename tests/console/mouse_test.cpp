#include <gtest/gtest.h>

#include <vector>

#include "console_rig.h"
#include "platform/mouse_driver.h"

namespace qx {
namespace {

using Rig = testing::ConsoleRig;

MachineSettings noMouseSetting() {
    MachineSettings s;
    s.mouse = false;
    return s;
}

// Every mouse function answers as if the pointer were nowhere and no button were pressed.
void expectNeutralAnswers() {
    EXPECT_FALSE(ISMOUSE());
    EXPECT_EQ(M_ROW(), -1);
    EXPECT_EQ(M_COL(), -1);
    EXPECT_FALSE(M_REGION(0, 0, 24, 79));
    EXPECT_EQ(M_AREGION({0}, {0}, {24}, {79}), 0);
    EXPECT_EQ(M_MOVEMENT(), 0);
    EXPECT_FALSE(ISBUTTON_(0));
    M_CSRON();
    EXPECT_FALSE(M_ISCURSOR());
    M_WAIT(0); // returns at once: the empty script would throw on any sleep
    M_TRAPNEW();
    MOUSETRAP(0, 387);
    M_TRAPSET();
    M_TRAPFREE();
    M_CSRPUT(3, 3);
    M_RESETMOTION();
}

TEST(MousePresence, AbsentWithoutDriverEitherWay) {
    {
        Rig r({}, /*terminalMouse*/ false);
        expectNeutralAnswers();
    }
    {
        Rig r(noMouseSetting());
        expectNeutralAnswers();
    }
}

TEST(MousePresence, WithoutMouseInbuttonWaitsForAKey) {
    Rig r({}, false);
    r.term.type("x");
    EXPECT_EQ(M_INBUTTON(0), 'x');
}

TEST(MousePresence, TestedOnceAndAgainOnlyThroughMouse) {
    Rig r;
    EXPECT_TRUE(ISMOUSE());
    const FarPtr driver = r.m.vector(0x33);
    const FarPtr iret = r.m.allocRomStub(); // a vector that points at an IRET
    r.m.setVector(0x33, iret);
    EXPECT_TRUE(ISMOUSE()); // the answer is kept
    MOUSE(true);
    EXPECT_FALSE(ISMOUSE());
    r.m.setVector(0x33, FarPtr{0, 0});
    MOUSE(true);
    EXPECT_FALSE(ISMOUSE());
    r.m.setVector(0x33, driver);
    MOUSE(true);
    EXPECT_TRUE(ISMOUSE());
    MOUSE(false);
    EXPECT_FALSE(ISMOUSE());
    EXPECT_EQ(M_ROW(), -1);
}

TEST(MousePresence, SwitchingOffTakesThePointerAndTrapsAway) {
    Rig r;
    M_CSRON();
    M_TRAPNEW();
    MOUSETRAP(0, 'k');
    M_TRAPSET();
    MOUSE(false);
    EXPECT_EQ(r.m.mouse()->pointerRow(), -1);
    EXPECT_FALSE(M_ISCURSOR());
    r.term.click(2, 2).type("q");
    EXPECT_EQ(WAITKEY(0), 'q'); // the click raised no trap key
    MOUSE(true);
    M_CSRON();
    EXPECT_TRUE(M_ISCURSOR());
}

TEST(MouseStartup, ResetsDriverAndEndsQuietAndHidden) {
    testing::MachineRig r;
    Machine& m = r.m;
    m.mouse()->setTextPointer(0, 0xFFFF, 0x4400);
    {
        ConsoleScope console(m);
        EXPECT_EQ(m.mouse()->screenMask(), 0x77FF);
        EXPECT_EQ(m.mouse()->cursorMask(), 0x7700);
        EXPECT_EQ(m.mouse()->pointerRow(), -1);
        EXPECT_FALSE(M_ISCURSOR());
        M_CSRPUT(100, 200); // the limits are the screen's
        EXPECT_EQ(M_ROW(), 24);
        EXPECT_EQ(M_COL(), 79);
        M_CSRON();
        M_TRAPNEW();
        MOUSETRAP(0, 387);
        M_TRAPSET();
    }
    EXPECT_EQ(m.mouse()->pointerRow(), -1);
    // With no console left, a trap handler still in the driver would reach a dead queue.
    r.term.click(1, 1);
    m.idle();
    m.idle();
}

TEST(MousePosition, CellsConvertBothWays) {
    Rig r;
    M_CSRPUT(0, 0);
    EXPECT_EQ(M_ROW(), 0);
    EXPECT_EQ(M_COL(), 0);
    M_CSRPUT(24, 79);
    EXPECT_EQ(M_ROW(), 24);
    EXPECT_EQ(M_COL(), 79);
    EXPECT_EQ(r.m.mouse()->state().x, 79 * 8);
    r.term.mouse(3, 10, 0);
    r.m.idle();
    EXPECT_EQ(M_ROW(), 3);
    EXPECT_EQ(M_COL(), 10);
}

TEST(MousePosition, WideModeUsesSixteenUnitsAndNewLimits) {
    Rig r({}, true, 43, 132);
    SETMODE(84);
    M_CSRPUT(42, 131);
    EXPECT_EQ(r.m.mouse()->state().x, 131 * 16);
    EXPECT_EQ(M_ROW(), 42);
    EXPECT_EQ(M_COL(), 131);
    SETMODE(3);
    EXPECT_EQ(M_ROW(), 24); // limits shrank with the mode
    EXPECT_EQ(M_COL(), 79);
}

TEST(MouseRegion, EdgesIncludedAndNegativeCornersNeverMatch) {
    Rig r;
    M_CSRPUT(5, 10);
    struct Case { int t, l, b, rt; bool in; } cases[] = {
        {5, 10, 5, 10, true}, {0, 0, 24, 79, true}, {0, 0, 4, 79, false}, {6, 0, 24, 79, false},
        {0, 11, 24, 79, false}, {0, 0, 24, 9, false}, {-1, 0, 24, 79, false}, {0, -1, 24, 79, false},
    };
    for (const Case& c : cases) EXPECT_EQ(M_REGION(c.t, c.l, c.b, c.rt), c.in) << c.t << "," << c.l << "," << c.b << "," << c.rt;
}

TEST(MouseRegion, ArrayRegionGivesTheFirstHolderAndSkipsUnusedEntries) {
    Rig r;
    M_CSRPUT(5, 10);
    //                      unused  misses  holds  holds too
    const std::vector<int> tops{-1, 0, 4, 5}, lefts{-1, 20, 0, 10}, bottoms{-1, 24, 6, 5}, rights{-1, 79, 79, 10};
    EXPECT_EQ(M_AREGION(tops, lefts, bottoms, rights), 3);
    M_CSRPUT(20, 0);
    EXPECT_EQ(M_AREGION(tops, lefts, bottoms, rights), 0);
    const std::vector<int> allUnused(4, -1);
    EXPECT_EQ(M_AREGION(allUnused, allUnused, allUnused, allUnused), 0);
    // The first array decides how many rectangles there are.
    EXPECT_EQ(M_AREGION({-1, 20}, {0, 0, 0}, {24, 24, 24}, {79, 79, 79}), 2);
    EXPECT_EQ(M_AREGION({-1}, {0, 0}, {24, 24}, {79, 79}), 0);
}

TEST(MousePointer, ShownOnceHiddenOnce) {
    Rig r;
    M_CSRON();
    M_CSRON();
    EXPECT_TRUE(M_ISCURSOR());
    EXPECT_GE(r.m.mouse()->pointerRow(), 0);
    M_CSROFF();
    EXPECT_FALSE(M_ISCURSOR());
    EXPECT_EQ(r.m.mouse()->pointerRow(), -1);
    M_CSROFF();
    M_CSRON(); // the driver's counter was not driven below hidden
    EXPECT_GE(r.m.mouse()->pointerRow(), 0);
}

TEST(MouseButtons, HeldButtonsAndTheKeyPollOfIsbutton) {
    Rig r;
    r.term.mouse(1, 1, host::kLeftButton | host::kMiddleButton);
    r.m.idle();
    EXPECT_TRUE(ISBUTTON_(0));
    EXPECT_FALSE(ISBUTTON_(1));
    EXPECT_TRUE(ISBUTTON_(2));
    EXPECT_FALSE(ISBUTTON_(3));
    r.term.type("a");
    r.m.idle();
    EXPECT_TRUE(ISBUTTON(0));
    EXPECT_EQ(LASTKEY(), 'a'); // the poll took the key; it survives only as the last key
}

TEST(MouseButtons, WaitEndsWhenTheButtonIsReleased) {
    Rig r;
    r.term.mouse(1, 1, host::kRightButton);
    r.m.idle();
    r.term.waitTicks(5).mouse(1, 1, 0);
    const std::uint32_t start = r.m.tickCount();
    M_WAIT(1);
    EXPECT_FALSE(ISBUTTON_(1));
    EXPECT_EQ(r.m.tickCount() - start, 5u);
    M_WAIT(0); // left is up: returns at once
}

TEST(MouseButtons, InbuttonForgetsEarlierPressesAndReturnsZeroForAPress) {
    Rig r;
    r.term.click(2, 2);
    r.m.idle();
    r.m.idle();
    r.term.type("z");
    EXPECT_EQ(M_INBUTTON(0), 'z');
    r.term.waitTicks(3).click(4, 4, host::kRightButton).mouse(4, 4, host::kLeftButton);
    EXPECT_EQ(M_INBUTTON(0), 0); // the right click does not end a wait for the left one's press
    EXPECT_EQ(M_ROW(), 4);
}

TEST(MouseMovement, DirectionOfTheLargerDistance) {
    Rig r;
    struct Case { int row, col, dir; } cases[] = {
        {10, 13, 2}, {10, 7, 4}, {7, 10, 1}, {13, 10, 3}, {12, 12, 2}, {8, 8, 4}, {9, 11, 2}, {12, 11, 3},
    };
    for (const Case& c : cases) {
        M_CSRPUT(10, 10);
        M_RESETMOTION();
        r.term.mouse(c.row, c.col, 0);
        r.m.idle();
        EXPECT_EQ(M_MOVEMENT(), c.dir) << c.row << "," << c.col;
        EXPECT_EQ(M_MOVEMENT(), 0); // the counters were reset by the question
    }
}

TEST(MouseTraps, ClickDeliversItsKeyToTheNextRead) {
    Rig r;
    M_TRAPNEW();
    MOUSETRAP(0, 387);
    MOUSETRAP(1, -9);
    M_TRAPSET();
    r.term.click(3, 3).click(3, 3, host::kRightButton).click(3, 3, host::kMiddleButton).type("q");
    EXPECT_EQ(WAITKEY(0), 387);
    EXPECT_EQ(WAITKEY(0), -9);
    EXPECT_EQ(WAITKEY(0), 'q'); // no middle trap was set
}

TEST(MouseTraps, BoundClickKeyRunsItsProcedureInstead) {
    Rig r;
    int clicks = 0;
    SETKEY(387, [&](const std::string&, int, const std::string&) { ++clicks; });
    M_TRAPNEW();
    MOUSETRAP(0, 387);
    M_TRAPSET();
    r.term.click(3, 3).type("q");
    EXPECT_EQ(WAITKEY(0), 'q');
    EXPECT_EQ(clicks, 1);
}

TEST(MouseTraps, FreeStopsTheKeysAndSetRestartsThem) {
    Rig r;
    M_TRAPNEW();
    MOUSETRAP(0, 'L');
    M_TRAPSET();
    M_TRAPFREE();
    r.term.click(3, 3).type("q");
    EXPECT_EQ(WAITKEY(0), 'q');
    M_TRAPSET(); // the table was kept
    r.term.click(3, 3);
    EXPECT_EQ(WAITKEY(0), 'L');
    MOUSETRAP(0, 0); // a zero key clears the event
    M_TRAPSET();
    r.term.click(3, 3).type("w");
    EXPECT_EQ(WAITKEY(0), 'w');
    MOUSETRAP(0, 'L');
    M_TRAPNEW(); // a new table is empty and in force at once
    r.term.click(3, 3).type("e");
    EXPECT_EQ(WAITKEY(0), 'e');
}

TEST(MouseTraps, EverySecondMovementGivesTheDirectionKey) {
    Rig r;
    M_CSRPUT(10, 10);
    M_RESETMOTION();
    M_TRAPNEW();
    MOUSETRAP(3, 5, 24, 19, 4);
    M_TRAPSET();
    r.term.mouse(10, 11, 0).mouse(10, 12, 0)  // right, right
        .mouse(9, 12, 0).mouse(8, 12, 0)       // up, up
        .mouse(8, 11, 0).type("q");            // a single move gives nothing yet
    EXPECT_EQ(WAITKEY(0), 4);
    EXPECT_EQ(WAITKEY(0), 5);
    EXPECT_EQ(WAITKEY(0), 'q');
    MOUSETRAP(3, 0, 0, 0, 0);
    M_TRAPSET();
    r.term.mouse(8, 10, 0).mouse(8, 9, 0).mouse(8, 8, 0).type("w");
    EXPECT_EQ(WAITKEY(0), 'w');
}

} // namespace
} // namespace qx
