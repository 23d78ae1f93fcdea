// Choosing an entry writes its command lines into thetemp.bat; every other end leaves "cls".
// A moved main window is saved by every end but Alt-X.
#include <sys/stat.h>

#include "shell_rig.h"

#include "platform/expr_calls.h"
#include "platform/host/terminal.h"

namespace qx::testing {
namespace {

TEST(Launch, TheChosenEntrysCommandLinesBecomeTheBatch) {
    struct Case {
        const char* command;
        const char* batch;
    };
    const Case cases[] = {
        {"cd \\wp]wp]", "cd \\wp\r\nwp\r\n"},
        {"cd \\wp]wp", "cd \\wp\r\n"},       // a piece after the last "]" is not a line
        {"", ""},                             // an empty command text: an empty batch
        {"  two blanks ] kept ]", "  two blanks \r\n kept \r\n"},
        {"NULL]", "NULL\r\n"},                // only sub-menu entries are checked for NULL
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ShellRig r;
        r.menu({std::string("#1]Entry]") + c.command, "Zebra]zebra]"});
        r.put("thetemp.bat", "old\r\n");
        // Whatever the umask and the old file's mode, the batch is the user's alone.
        ASSERT_EQ(chmod((r.home.dir() / "thetemp.bat").c_str(), 0666), 0);
        r.term.key("Enter"); // "Entry" sorts first
        r.run();
        EXPECT_EQ(r.get("thetemp.bat"), c.batch);
        EXPECT_EQ(r.get("Quillox.prm"), std::string(kColourLine) + "\r\n");
        struct stat st {};
        ASSERT_EQ(lstat((r.home.dir() / "thetemp.bat").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

TEST(Launch, EscAndNoLeavesEverythingAsItWas) {
    ShellRig r;
    r.menu({"#1]Entry]run]"});
    r.term.key("Esc");
    r.expectOnScreen("Exit Quillox Program?");
    r.term.key("N");
    r.term.then([&] { EXPECT_FALSE(r.screenHas("Exit Quillox Program?")); });
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "run\r\n");
}

// Press and release of a click in one read of terminal input answer the exit question too:
// "Exit Quillox Program?" has its Yes button at rows 13-15, columns 30-36, No at 44-50.
TEST(Launch, AQuickClickAnswersTheExitQuestion) {
    {
        ShellRig r;
        r.menu({"#1]Entry]run]"});
        r.term.key("Esc");
        r.expectOnScreen("Exit Quillox Program?");
        r.term.quickClick(14, 33);
        r.run(); // ends with no further input
        EXPECT_NE(r.get("thetemp.bat"), "run\r\n");
    }
    ShellRig r;
    r.menu({"#1]Entry]run]"});
    r.term.key("Esc");
    r.expectOnScreen("Exit Quillox Program?");
    r.term.quickClick(14, 47);
    r.term.then([&] { EXPECT_FALSE(r.screenHas("Exit Quillox Program?")); });
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "run\r\n");
}

// Scroll Lock on, two cells down and three right, Scroll Lock off: the window moves.
void moveByKeys(ShellRig& r) {
    r.term.key(host::pckey::scrollLock()).key("Down").key("Down").key("Right").key("Right").key("Right");
    r.term.key(host::pckey::scrollLock());
}

TEST(Launch, AltXWritesClsAndDoesNotSaveAMovedWindow) {
    ShellRig r;
    r.menu({"#1]Entry]run]"});
    moveByKeys(r);
    r.term.then([&] { EXPECT_EQ(r.ch(6, 25), '\xC9'); }); // moved on the screen
    r.term.key("Alt-X");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    EXPECT_EQ(r.get("Quillox.prm"), std::string(kColourLine) + "\r\n");
}

TEST(Launch, EscAndYesSavesAMovedWindow) {
    ShellRig r;
    r.menu({"#1]Entry]run]"});
    moveByKeys(r);
    r.term.key("Esc").key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    EXPECT_EQ(r.get("Quillox.prm"), " 625 524 79 31241 30 31 78176252 719 311881\r\n");
}

TEST(Launch, AMouseDragMovesTheMainWindowAndTheNewCornerIsSaved) {
    ShellRig r;
    r.menu({"#1]Entry]run]"});
    // Right button down inside the window, dragged three rows down and five columns right.
    r.term.mouse(6, 30, host::kRightButton).mouse(7, 32, host::kRightButton).mouse(9, 35, host::kRightButton);
    r.term.mouse(9, 35, 0);
    r.term.then([&] {
        EXPECT_EQ(r.ch(7, 27), '\xC9');
        EXPECT_EQ(r.ch(4, 22), '\xB1'); // the old place is shade again
    });
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "run\r\n");
    EXPECT_EQ(r.get("Quillox.prm"), " 727 524 79 31241 30 31 78176252 719 311881\r\n");
}

TEST(Launch, AMainWindowOutsideTheScreenEndsAndPutsTheWindowsBack) {
    ShellRig r;
    r.menu({"#1]Entry]run]"});
    // A hot function that leaves the main window where it cannot be shown.
    const auto hotproc = [&](Dos&) {
        r.m.expressions().define("HOTPROC", [] {
            program().TOPR = 60;
            return 0;
        });
    };
    r.term.key("Down").key("Enter"); // "  Hot Functions  "
    r.expectOnScreen("The Quillox.dat options are not correct.");
    r.expectOnScreen("Correct and Rerun.  Quillox Program Ended");
    r.term.key("Enter");
    EXPECT_EQ(r.run(hotproc), 1);
    EXPECT_TRUE(r.term.scriptDone());
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    EXPECT_EQ(r.get("Quillox.prm"), std::string(kColourLine) + "\r\n");
}

TEST(Launch, HotFunctionsWithoutTheHotFunctionMenuReturnsToTheMainMenu) {
    ShellRig r;
    r.menu({"#1]Alpha]alpha]"});
    r.term.key("Down").key("Enter"); // "  Hot Functions  " is the second entry
    r.term.then([&] { EXPECT_TRUE(r.screenHas("Main Menu")); });
    r.term.key("Up").key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

TEST(Launch, AHotKeyProcedureDefinedByNameRunsInsideTheWaitAndByTheHotFunctionsEntry) {
    ShellRig r;
    r.menu({"#1]Alpha]alpha]"});
    int runs = 0;
    const auto hotproc = [&](Dos&) {
        r.m.expressions().define("HOTPROC", [&] {
            ++runs;
            return 0;
        });
    };
    r.term.key("Down").key("F10"); // the list goes on with the second entry highlighted
    r.term.then([&] { EXPECT_EQ(runs, 1); });
    r.term.key("Enter"); // "  Hot Functions  "
    r.term.then([&] { EXPECT_EQ(runs, 2); });
    r.term.key("Up").key("Enter");
    r.run(hotproc);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

TEST(Launch, KeysWithoutTheirProceduresDoNothing) {
    ShellRig r;
    r.menu({"#1]Alpha]alpha]"});
    r.term.key("F10").key("Alt-F").key("Alt-F10").key("F1").key("Alt-Z");
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

} // namespace
} // namespace qx::testing
