// Start-up: the parameter file or the colour question, the start-up screen, the main screen
// with its status line and clock, and window sizing.
#include "shell_rig.h"

#include "shell/program_state.h"

namespace qx::testing {
namespace {

bool rowsBlank(const ShellRig& r, int from, int to) {
    for (int row = from; row <= to; ++row)
        if (r.row(row) != std::string(80, ' ')) return false;
    return true;
}

TEST(Startup, WithoutParameterFileTheColourQuestionComesFirstAndYesGivesTheColourScheme) {
    ShellRig r;
    r.menu({"#1]Editor]edit]"}, false);
    r.term.then([&] {
        EXPECT_TRUE(r.screenHas("Do you have a color Monitor?"));
        EXPECT_TRUE(rowsBlank(r, 0, 8)) << r.screen(); // asked on a cleared screen
    });
    r.term.key("Enter");
    r.expectOnScreen("Main Menu");
    r.term.then([&] {
        EXPECT_EQ(r.attr(4, 22), 241); // the main window's frame in WIN1STAN
        EXPECT_EQ(program().WIN1EHAN, 30);
        EXPECT_TRUE(program().WIN1COORD);
    });
    r.term.key("Esc").key("Enter"); // Exit Quillox Program? Yes
    r.run();
    EXPECT_EQ(r.get("Quillox.prm"), std::string(kColourLine) + "\r\n");
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
}

TEST(Startup, NoToTheColourQuestionGivesTheMonochromeScheme) {
    ShellRig r;
    r.menu({"#1]Editor]edit]"}, false);
    r.term.key("N");
    r.expectOnScreen("Main Menu");
    r.term.key("Esc").key("Enter");
    r.run();
    EXPECT_EQ(r.get("Quillox.prm"), " 422 524112  7240 15 15112112  7 719 151121\r\n");
}

TEST(Startup, AParameterFileIsReadAndOnlyRewrittenWhenSomethingChanged) {
    ShellRig r;
    r.menu({"#1]Editor]edit]"}, false);
    // Main window at row 2, column 10; a second line that a rewrite would drop.
    const std::string line = " 210 524 79 31112 30 31 78176252 719 311881";
    r.put("Quillox.prm", line + "\r\nsecond line\r\n");
    r.expectOnScreen("Main Menu");
    r.term.then([&] {
        EXPECT_FALSE(r.screenHas("Do you have a color Monitor?"));
        EXPECT_EQ(r.ch(2, 10), '\xC9'); // the double-line frame's corner
        EXPECT_EQ(r.attr(2, 10), 112);
        EXPECT_EQ(program().TOPR2, 5);
        EXPECT_FALSE(program().WIN1COORD);
    });
    r.term.key("Esc").key("Enter");
    r.run();
    EXPECT_EQ(r.get("Quillox.prm"), line + "\r\nsecond line\r\n");
}

TEST(Startup, AParameterFileThatCannotServeIsReadAsAbsent) {
    const char* const lines[] = {
        "",                                            // empty
        " 422 524 79 31",                              // cut short
        " 4x2 524 79 31241 30 31 78176252 719 311881", // not a number
        " 422 524 79 31999 30 31 78176252 719 311881", // a colour above 255
        " 422 524 79 31241 30 31 78176252 719 311886", // a mode above 4
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        ShellRig r;
        r.menu({"#1]Editor]edit]"}, false);
        r.put("Quillox.prm", std::string(line) + "\r\n");
        r.expectOnScreen("Do you have a color Monitor?");
        r.term.key("Enter");
        r.term.then([&] {
            EXPECT_EQ(r.attr(4, 22), 241); // the main window where the defaults put it
            EXPECT_EQ(program().NORM_DISP, 31);
        });
        r.term.key("Esc").key("Enter");
        EXPECT_EQ(r.run(), 0);
        EXPECT_TRUE(r.term.scriptDone());
        EXPECT_EQ(r.get("Quillox.prm"), std::string(kColourLine) + "\r\n"); // written anew
    }
}

// Places saved on a larger screen: the main window is moved up and left until it fits this
// one, and the file keeps the places for the larger screen.
TEST(Startup, AWindowPlaceOffThisScreenIsMovedInsteadOfRefused) {
    ShellRig r;
    r.menu({"#1]Editor]edit]"}, false);
    const std::string line = "3599 524 79 31112 30 31 78176252 719 311881";
    r.put("Quillox.prm", line + "\r\n");
    r.expectOnScreen("Main Menu");
    r.term.then([&] {
        EXPECT_FALSE(r.screenHas("Do you have a color Monitor?"));
        EXPECT_EQ(r.ch(17, 57), '\xC9') << r.screen();
        EXPECT_EQ(r.attr(17, 57), 112);
    });
    r.term.key("Esc").key("Enter");
    r.run();
    EXPECT_EQ(r.get("Quillox.prm"), line + "\r\n");
}

TEST(Startup, BannerAndHelpNoteStayUntilTheMainScreenIsPainted) {
    ShellRig r;
    r.menu({"#1]Editor]edit]", "faulty"}); // the fault's box is the first wait
    r.term.then([&] {
        EXPECT_TRUE(r.screenHas("Menu Item without a command"));
        EXPECT_EQ(r.text(1, 2, 56), "Help Files Menuhlp.* not found, Help not Available Today");
        EXPECT_EQ(r.attr(1, 2), 79);
        // The banner, below the box: its text a blank away from each side of the frame.
        EXPECT_EQ(r.text(21, 15, 50), "\xBA A menu shell.  Made by the Quillox developers. \xBA");
        EXPECT_TRUE(program().NOHELP);
    });
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
}

TEST(Startup, HelpFilesPresentGiveNoNote) {
    ShellRig r;
    r.menu({"#1]Editor]edit]"});
    for (const char* f : {"menuhlp.dbf", "menuhlp.dbt", "menuhlp.ntx"}) r.put(f, "");
    r.term.then([&] {
        EXPECT_FALSE(program().NOHELP);
        EXPECT_FALSE(r.screenHas("Help Files Menuhlp.* not found"));
    });
    r.term.key("Esc").key("Enter");
    r.run();
}

TEST(Startup, MainScreenHasTheShadeTheStatusLineAndTheClock) {
    ShellRig r;
    r.menu({"#1]Editor]edit]"});
    r.term.waitTicks(2); // the clock draws itself on the ticks
    r.term.then([&] {
        EXPECT_EQ(r.ch(0, 0), '\xB1');
        EXPECT_EQ(r.attr(0, 0), 31);
        EXPECT_EQ(r.text(23, 3, 22), "Tuesday March 20, 2001");
        EXPECT_EQ(r.attr(23, 3), 79);
        EXPECT_EQ(r.ch(23, 36), '\xBA');
        EXPECT_EQ(r.text(23, 38, 8), "Quillox.");
        EXPECT_EQ(r.ch(23, 0), '\xB1'); // columns 1 to 78 only
        EXPECT_EQ(r.ch(23, 79), '\xB1');
        const std::string clock = r.text(1, 70, 8);
        EXPECT_TRUE(clock == " 9:00 am" || clock == " 9 00 am") << clock;
        EXPECT_EQ(r.attr(1, 70), 79);
        EXPECT_EQ(program().WDATE2, "Tuesday March 20, 2001");
        EXPECT_EQ(program().HELP_NUMBE, 1);
    });
    r.term.key("Esc").key("Enter");
    r.run();
}

TEST(Startup, AFreshProgramStateRunsTheLoopWithNothingToSave) {
    ProgramState s;
    EXPECT_EQ(s.HELP_NUMBE, 1);
    EXPECT_TRUE(s.OK);
    EXPECT_FALSE(s.SET_ABEND);
    EXPECT_FALSE(s.WIN1COORD);
    EXPECT_FALSE(s.WINSAVED);
}

TEST(Startup, RunningFromADisketteIsWarnedAboutAndGoesOn) {
    ShellRig r;
    r.drives = "C=/,A=" + r.home.dir().string();
    r.menu({"#1]Editor]edit]"});
    r.expectOnScreen("You are executing the Quillox from a Diskette.");
    r.expectOnScreen("Continuation on this media is strongly discouraged");
    r.term.key("Enter");
    r.term.then([&] { EXPECT_EQ(program().WHERAT, "A:\\"); });
    r.expectOnScreen("Main Menu");
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "edit\r\n");
}

TEST(Startup, TheHomeDirectoryIsTheProgramsDirectory) {
    ShellRig r;
    r.menu({"#1]Editor]edit]"});
    r.term.then([&] {
        const std::string& home = program().WHERAT;
        ASSERT_FALSE(home.empty());
        EXPECT_EQ(home.substr(1, 2), ":\\");
        EXPECT_EQ(home.back(), '\\');
    });
    r.term.key("Esc").key("Enter");
    r.run();
}

} // namespace
} // namespace qx::testing
