// Sub-menus: opening, choosing, leaving; empty sub-menus and entries without commands.
#include "shell_rig.h"

namespace qx::testing {
namespace {

// "  Hot Functions  " sorts before "  Utilities  ": the sub-menu entry is the second.
const std::initializer_list<std::string> kMenu{"#1]Utilities]@2]", "#2]Restore]restore]", "Backup]backup c:\\ a: /s]"};

TEST(SubMenu, AnEntryOfASubMenuIsLaunched) {
    ShellRig r;
    r.menu(kMenu);
    r.term.key("Down").key("Enter");
    r.term.then([&] {
        // Sorted, at the sub-menu corner (5, 24), titled with the main entry, in WIN2STAN.
        EXPECT_EQ(r.text(6, 25, 10), "  Backup  ");
        EXPECT_EQ(r.text(7, 25, 11), "  Restore  ");
        EXPECT_EQ(r.ch(5, 24), '\xC9');
        EXPECT_EQ(r.attr(5, 24), 31);
        EXPECT_TRUE(r.screenHas("Utilities"));
    });
    r.term.key("Down").key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "restore\r\n");
}

TEST(SubMenu, EscOrAClickOutsideGoesBackToTheMainMenu) {
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "click outside" : "Esc");
        ShellRig r;
        r.menu(kMenu);
        r.term.key("Down").key("Enter");
        if (click)
            r.term.click(20, 70);
        else
            r.term.key("Esc");
        r.term.then([&] {
            EXPECT_FALSE(r.screenHas("Exit Quillox Program?"));
            EXPECT_FALSE(r.screenHas("Restore")) << r.screen(); // the sub-menu put back what it covered
        });
        r.term.key("Esc").key("Enter");
        r.run();
        EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    }
}

TEST(SubMenu, AnEmptyOrMissingSubMenuSaysSoAndReturns) {
    struct Case {
        const char* what;
        std::initializer_list<std::string> file;
    };
    const Case cases[] = {
        {"NULL placeholder", {"#1]Utilities]@2]", "#2]NULL]"}},
        {"null with blanks", {"#1]Utilities]@2]", "#2]  NULLish  ] "}},
        {"no such table", {"#1]Utilities]@7]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRig r;
        r.menu(c.file);
        r.term.key("Down").key("Enter");
        r.expectOnScreen("You must add Command Selections to this Menu");
        r.term.key("Enter");
        r.expectOnScreen("Main Menu");
        r.term.key("Esc").key("Enter");
        r.run();
        EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    }
}

TEST(SubMenu, EntriesWithoutCommandsSaySoAndReturn) {
    for (const char* command : {"NULL]", "", "NUL", "  NULL]  ", "N"}) {
        SCOPED_TRACE(command);
        ShellRig r;
        r.menu({"#1]Utilities]@2]", std::string("#2]Nothing]") + command});
        r.term.key("Down").key("Enter").key("Enter");
        r.expectOnScreen("No Executable Commands for this Menu Item");
        r.expectOnScreen("Please Corrected via the Edit Menu Hot Function");
        r.term.key("Enter");
        r.term.then([&] { EXPECT_FALSE(r.screenHas("Nothing")); });
        r.term.key("Esc").key("Enter");
        r.run();
        EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    }
}

TEST(SubMenu, ACommandMerelyStartingLikeNullIsRun) {
    ShellRig r;
    r.menu({"#1]Utilities]@2]", "#2]Nullify]NULLX]"});
    r.term.key("Down").key("Enter").key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "NULLX\r\n");
}

TEST(SubMenu, AMovedSubMenuWindowIsSaved) {
    ShellRig r;
    r.menu(kMenu);
    r.term.key("Down").key("Enter");
    r.term.key(host::pckey::scrollLock()).key("Down").key(host::pckey::scrollLock());
    r.term.key("Enter"); // Backup
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "backup c:\\ a: /s\r\n");
    EXPECT_EQ(r.get("Quillox.prm"), " 422 624 79 31241 30 31 78176252 719 311881\r\n");
}

// A sub-menu under a one-letter title goes further right than the main menu could; the next
// start takes the saved places and colours as they are, without the colour question.
TEST(SubMenu, ASubMenuMovedToTheRightEdgeIsWhereItWasAtTheNextStart) {
    const std::string line = " 422 524 79 31112 30 31 78176252 719 311881"; // main menu 112
    std::string saved;
    {
        ShellRig r;
        r.menu({"#1]X]@2]", "#2]Go]go]"}, false);
        r.put("Quillox.prm", line + "\r\n");
        r.term.key("Down").key("Enter").key(host::pckey::scrollLock());
        for (int i = 0; i < 60; ++i) r.term.key("Right");
        r.term.key(host::pckey::scrollLock()).then([&] { EXPECT_EQ(r.ch(5, 65), '\xC9') << r.screen(); });
        r.term.key("Esc").key("Esc").key("Enter");
        r.run();
        saved = r.get("Quillox.prm");
        EXPECT_EQ(saved, " 422 565 79 31112 30 31 78176252 719 311881\r\n");
    }
    ShellRig r;
    r.menu({"#1]X]@2]", "#2]Go]go]"}, false);
    r.put("Quillox.prm", saved);
    r.term.key("Down").key("Enter").then([&] {
        EXPECT_FALSE(r.screenHas("Do you have a color Monitor?"));
        EXPECT_EQ(r.ch(5, 65), '\xC9') << r.screen();
        EXPECT_EQ(program().WIN1STAN, 112);
    });
    r.term.key("Esc").key("Esc").key("Enter");
    r.run();
    EXPECT_EQ(r.get("Quillox.prm"), saved);
}

} // namespace
} // namespace qx::testing
