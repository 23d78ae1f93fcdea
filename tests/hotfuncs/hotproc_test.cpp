// The hot-function menu: opening and closing it over the main menu, moving it, and the colour
// set-up and file manager entries.
#include "hot_rig.h"

#include "console/console.h"
#include "console/registers.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"
#include "shell/program_state.h"

namespace qx::testing {
namespace {

TEST(HotFunctionMenu, F10OpensItOnceAndEscGivesTheMainMenuBack) {
    HotRig r;
    r.menu({"#1]Alpha]alpha]"});
    std::string before;
    r.term.waitTicks(2).then([&] { before = r.row(9); });
    r.term.key("F10");
    r.expectOnScreen("Hot Functions").expectOnScreen("Change System Colors").expectOnScreen("  Files  ");
    r.term.key("F10").waitTicks(1); // unbound while the menu is open: nothing nests
    r.term.key("Esc").waitTicks(1);
    r.term.then([&] {
        EXPECT_FALSE(r.screenHas("DOS Shell"));
        EXPECT_EQ(r.row(9), before);
        EXPECT_EQ(program().HELP_NUMBE, 1);
    });
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

TEST(HotFunctionMenu, AUtf8HotEntryShowsItsLetters) {
    HotRig r;
    r.menu({"#1]Alpha]alpha]", "#h]M\xC3\xA9t\xC3\xA9o \xC3\xA0 Gen\xC3\xA8ve]curl wttr.in]"});
    r.term.key("F10");
    r.expectOnScreen("  M\x82t\x82o \x85 Gen\x8Ave  ");
    r.term.key("Esc").key("Alt-X");
    r.run();
}

TEST(HotFunctionMenu, TheMainMenuEntryOpensItToo) {
    HotRig r;
    r.menu({"#1]Zeta]zeta]"});
    r.term.key("Home").key("Enter"); // "  Hot Functions  " sorts before "  Zeta  "
    r.expectOnScreen("DOS Shell");
    r.term.key("Esc").key("Alt-X");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
}

TEST(HotFunctionMenu, AMovedWindowIsKeptInTheParameterFile) {
    HotRig r;
    r.menu({"#1]Alpha]alpha]"});
    r.term.key("F10").key("F12").key("Right").key("Right").key("F12").key("Esc");
    r.term.key("Esc").key("Y"); // exit: the parameter file is written
    r.run();
    EXPECT_EQ(r.get("Quillox.prm").substr(32, 4), " 721"); // TOPRH 7, TOPCH 19 + 2
}

// From F10 or from the main menu's entry: the main menu under the set-up shows the new
// colours as soon as it closes.
TEST(HotFunctionMenu, TheColourSetUpRunsItsFourScreensAndTheChangeIsSaved) {
    for (const bool fromF10 : {true, false}) {
        SCOPED_TRACE(fromF10 ? "F10" : "the Hot Functions entry");
        HotRig r;
        r.menu({"#1]Alpha]alpha]"});
        r.term.key(fromF10 ? "F10" : "Down");
        if (!fromF10) r.term.key("Enter");
        r.term.key("Home").key("Enter"); // Change System Colors
        r.expectOnScreen("[Main Menu]");
        r.term.key("Down").key("Esc");
        r.expectOnScreen("[Alt Menu Window]");
        r.term.key("Esc");
        r.expectOnScreen("[Hot Key Window]");
        r.term.key("Esc");
        r.expectOnScreen("[Files SubSystem]");
        r.term.key("Esc").then([&] {
            EXPECT_FALSE(r.screenHas("Files SubSystem"));
            EXPECT_FALSE(r.screenHas("Exit Quillox Program?"));
            EXPECT_EQ(program().WIN1STAN, 1);
            EXPECT_TRUE(program().WIN1COORD);
            EXPECT_EQ(r.attr(4, 22), 1) << "the main menu's frame in the new colour";
            EXPECT_EQ(r.attr(6, 24), 1) << "and its entry not highlighted";
        });
        r.term.key("Esc").key("Y");
        r.run();
        EXPECT_EQ(r.get("Quillox.prm").substr(14, 3), "  1");
    }
}

TEST(HotFunctionMenu, FilesAndTheFileManagerKeyPutBackWhatTheyFound) {
    HotRig r;
    r.menu({"#1]Alpha]alpha]"});
    int viewed = 0;
    r.term.key("F10").key("End").key("Enter"); // Files
    r.term.key("Alt-F"); // the file manager key, from the main menu
    r.term.waitTicks(2).then([&] {
        EXPECT_EQ(viewed, 2);
        EXPECT_TRUE(CLOCK12());
        EXPECT_TRUE(static_cast<bool>(GETKEY(-9)));  // F10
        EXPECT_TRUE(static_cast<bool>(GETKEY(289))); // Alt-F
        EXPECT_EQ(TIMEOUT(), "blkscreen()");
    });
    r.term.key("Enter");
    r.run([&](Dos&) {
        machine().expressions().define("VIEW_FILE", [&] {
            ++viewed;
            EXPECT_FALSE(static_cast<bool>(GETKEY(289))); // no file manager inside the file manager
            EXPECT_FALSE(CLOCK12());
            return 1;
        });
    });
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

// What a hot function must leave as the interrupted wait had it.
struct WaitState {
    int closeOutside, restoreUnder, standard, enhanced, help;
    std::string title;
    friend bool operator==(const WaitState&, const WaitState&) = default;
    friend std::ostream& operator<<(std::ostream& o, const WaitState& w) {
        return o << "click-outside " << w.closeOutside << ", restore-under " << w.restoreUnder << ", colours "
                 << w.standard << "/" << w.enhanced << ", help " << w.help << ", title \"" << w.title << "\"";
    }
};
WaitState waitState() {
    return {M_DATA(kCloseOnOutsideClick), M_DATA(kRestoreUnder), STANDARD(), ENHANCED(), program().HELP_NUMBE, M_TITLE()};
}

TEST(HotFunctionMenu, ASubMenuUnderAHotFunctionStillClosesOnAClickOutside) {
    struct Case {
        const char* open;
        const char* close;
    } cases[] = {{"F10", "Esc"}, {"Alt-F10", "Enter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        HotRig r;
        r.menu({"#1]Utilities]@2]", "#2]Restore]restore]", "Backup]backup]"});
        r.term.key("Down").key("Enter"); // the sub-menu; "  Hot Functions  " sorts first
        WaitState before{};
        r.term.waitTicks(1).then([&] {
            ASSERT_TRUE(r.screenHas("Restore"));
            before = waitState();
            EXPECT_EQ(before.closeOutside, 1);
        });
        r.term.key(c.open).waitTicks(1).key(c.close).waitTicks(1);
        r.term.then([&] {
            EXPECT_TRUE(r.screenHas("Restore"));
            EXPECT_EQ(waitState(), before);
        });
        r.term.click(20, 70).waitTicks(1);
        r.term.then([&] {
            EXPECT_FALSE(r.screenHas("Restore")) << r.screen();
            EXPECT_TRUE(r.screenHas("Utilities"));
        });
        r.term.key("Esc").key("Enter");
        r.run();
        EXPECT_TRUE(r.term.scriptDone());
        EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    }
}

} // namespace
} // namespace qx::testing
