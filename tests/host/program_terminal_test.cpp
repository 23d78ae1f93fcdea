// The whole program on a pseudo-terminal: what it does with a terminal it cannot use and with
// a window too small for its screen.
#include <gtest/gtest.h>

#include <string>

#include "program_pty.h"

namespace {

#ifdef QX_MENU_PROGRAM

using qx::host::testing::Program;

TEST(ProgramTerminal, ATerminalThatCannotPlaceTheCursorIsRefusedLikeAnUnknownOne) {
    for (const char* term : {"dumb", "no-such-terminal-type"}) {
        Program p(term, 25, 80);
        EXPECT_EQ(p.exitStatus(), 1) << term;
        EXPECT_NE(p.output().find(std::string("quillox-menu: cannot use terminal type ") + term), std::string::npos)
            << term << ": " << p.output();
    }
}

// Esc and Enter typed at the notice would answer the colour question unseen.
TEST(ProgramTerminal, KeysAtTheWindowTooSmallNoticeReachNothing) {
    Program p("xterm-256color", 10, 40);
    ASSERT_TRUE(p.awaitText("(it is 40 x 10)")) << p.output();
    p.type("\x1b");
    p.readSome(300);
    p.type("\r");
    p.readSome(500);
    EXPECT_TRUE(p.running());
    p.resize(25, 80);
    EXPECT_TRUE(p.awaitText("Monitor?")) << "the question is still asked";
    EXPECT_TRUE(p.running());
}

#else

TEST(ProgramTerminal, NeedsTheProgram) { GTEST_SKIP() << "built without the menu program"; }

#endif

} // namespace
