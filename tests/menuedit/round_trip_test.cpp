// The menu editor end to end: entries of the main menu, a sub-menu and the hot-function table
// added, deleted and renamed, the file written, and the next start finding the edited menus.
#include "menuedit_rig.h"
#include "menuedit/menu_save.h"
#include "shell/menu_loader.h"

namespace qx::testing {
namespace {

void retype(ShellRig& r, const std::string& text) { r.term.key("Ctrl-Y").type(text).key("Enter"); }

const std::initializer_list<std::string> kMenu{"#1]Editor]edit]", "Utilities]@2]", "#2]Backup]backup]",
                                                "Restore]restore]", "#h]Calendar]cal]"};

TEST(MenuRoundTrip, EditsOfEveryKindOfMenuAreSavedAndLoadAgain) {
    MenuEditRig r;
    r.menu(kMenu);
    const std::string before = r.get("Quillox.dat");
    r.term.key("F10");
    r.expectOnScreen(" Menu Modification Process.  Select Menu Item to Modify");
    // Main menu: a new sub-menu entry, Editor deleted, Utilities renamed.
    chooseAdd(r);
    r.term.type("Games").key("Enter");
    r.expectOnScreen("Add Games?");
    r.term.key("Enter");
    r.expectOnScreen("Is Games an executable program?");
    r.term.type("n");
    r.expectOnScreen("Sub-Menu Commands should be added next");
    r.term.key("Enter");
    chooseDelete(r);
    r.expectOnScreen("Select Menu Item to Delete");
    r.term.key("Enter");
    r.expectOnScreen("Delete Editor?");
    r.term.key("Enter");
    r.expectOnScreen("Item Deleted");
    r.term.key("Enter");
    chooseModify(r);
    r.term.key("Down").key("Enter"); // Hot Functions, Utilities, Games
    retype(r, "Tools");
    // Sub-menu 2: Backup deleted, Restore renamed.
    r.term.key("Down").key("Enter");
    chooseDelete(r);
    r.term.key("Enter").key("Enter").key("Enter"); // Backup, yes, Item Deleted
    r.term.key("Down").key("Enter");
    chooseModify(r);
    r.term.key("Enter");
    retype(r, "Recover");
    // The new, empty sub-menu 3 gets an entry with a command list.
    r.term.key("Down").key("Down").key("Enter");
    r.term.key("Home").key("Enter"); // an empty sub-menu lists only the actions: Add is first
    r.term.type("Chess").key("Enter").key("Enter");
    r.expectOnScreen("[Modify Menu - Chess]");
    r.term.type("chess").key("Ctrl-W");
    r.expectOnScreen("Menu Commands Successfully Changed");
    r.term.key("Enter");
    // Hot-function table: Calendar renamed, Uptime added.
    r.term.key("Home").key("Enter");
    chooseModify(r);
    r.term.key("Enter"); // Calendar sorts first
    retype(r, "Cal");
    r.term.key("Home").key("Enter");
    chooseAdd(r);
    r.term.type("Uptime").key("Enter").key("Enter");
    r.term.type("uptime").key("Ctrl-W").key("Enter");
    r.leaveEditorAndQuit();
    r.runEditor();

    const std::string expected = fileOf({"#1]Tools]@2]", "Games]@3]", "#h]Cal]cal]", "Uptime]uptime]",
                                         "#2]Recover]restore]", "#3]Chess]chess]"});
    EXPECT_EQ(r.get("Quillox.dat"), expected);
    EXPECT_EQ(r.get("quillox.bak"), before);

    // The next start shows the edited main menu, sorted again by the loader.
    MenuEditRig again;
    again.put("Quillox.dat", expected);
    again.put("Quillox.prm", std::string(kColourLine) + "\r\n");
    again.term.then([&] {
        EXPECT_EQ(again.text(5, 23, 9), "  Games  ");
        EXPECT_EQ(again.text(6, 23, 17), "  Hot Functions  ");
        EXPECT_EQ(again.text(7, 23, 9), "  Tools  ");
    });
    again.quit();
    again.runEditor();

    // Loading what was written and writing it again gives the same menus, the main menu and
    // the links in the loader's sorted order.
    ProgramStateScope scope;
    std::vector<std::string> lines{"#1]Tools]@2]", "Games]@3]", "#h]Cal]cal]", "Uptime]uptime]",
                                   "#2]Recover]restore]", "#3]Chess]chess]"};
    EXPECT_TRUE(buildMenuTables(scope.state(), lines).empty());
    EXPECT_EQ(menuedit::menuFileLines(scope.state()),
              (std::vector<std::string>{"#1]Games]@3]", "Tools]@2]", "#3]Chess]chess]", "#h]Cal]cal]",
                                        "Uptime]uptime]", "#2]Recover]restore]"}));
}

TEST(MenuRoundTrip, WhatTheLoaderReadsIsWrittenSoThatItReadsTheSame) {
    // Texts the loader takes as they stand but the file keeps trimmed: trimmed, they would
    // read as a table header, a link or a built-in hot function.
    const std::vector<std::vector<std::string>> files = {
        {"#1]#Hash]a]", "! Bang]b]"},      // an option beginning with "#", not first in its table
        {"#1] #Hash]a]", " !x]x]"},        // one that begins with "#" after a blank
        {"#1]Run] @2]", "Sub]@2]", "#2]In]in]"}, // a command that is no link, beside one that is
        {"#h]Mine] ^D"},                   // a hot entry that is no built-in
        {"#2]Backup", "#1]Go]@2]"},        // a header without an option text
        {"#1]Tools]@h]"},                  // a second way into the hot functions
        {"#1]Usr]@h  "},                   // a link to the table "h  ", which the file lacks
    };
    for (const auto& lines : files) {
        SCOPED_TRACE(lines.front());
        ProgramState loaded, again;
        ASSERT_TRUE(buildMenuTables(loaded, lines).empty());
        const std::vector<std::string> written = menuedit::menuFileLines(loaded);
        ASSERT_FALSE(written.empty());
        EXPECT_TRUE(buildMenuTables(again, written).empty());
        EXPECT_TRUE(menuedit::sameMenus(loaded, again));
    }
}

TEST(MenuRoundTrip, TheLastLineOfTheFileCannotBeDeleted) {
    // Only a hot-function table: the main menu holds nothing but "Hot Functions". Deleting
    // its entry would leave an empty file, which the loader cannot read.
    MenuEditRig r;
    r.menu({"#h]Foo]ls]"});
    r.term.key("F10").key("Home").key("Enter"); // the Hot Functions sub-menu
    chooseDelete(r);
    r.term.key("Ctrl-End").key("Enter"); // Foo sorts after the four built-ins
    r.expectOnScreen("The last Menu Item can not be deleted");
    r.term.key("Enter");
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#h]Foo]ls]"}));
}

} // namespace
} // namespace qx::testing
