// The menu editor's actions one at a time: what each refuses, the ids and links it makes, and
// what it writes.
#include "menuedit_rig.h"
#include "shell/menu_loader.h"

namespace qx::testing {
namespace {

TEST(MenuActions, RefusalsChangeNothing) {
    // "  Hot Functions  " sorts before "  Utilities  " and after "  Editor  ".
    const std::initializer_list<std::string> twoEntries{"#1]Editor]edit]", "Utilities]@2]", "#2]Backup]backup]"};
    struct Case {
        const char* what;
        std::initializer_list<std::string> file;
        std::function<void(ShellRig&)> keys;
        const char* message;
    };
    const Case cases[] = {
        {"delete the hot-function entry", twoEntries, [](ShellRig& r) { chooseDelete(r), r.term.key("Down").key("Enter"); },
         "Hot Functions Menu can not be deleted"},
        {"rename the hot-function entry", twoEntries, [](ShellRig& r) { chooseModify(r), r.term.key("Down").key("Enter"); },
         "Hot Function Text can not be changed"},
        {"delete the last entry", {"#1]Only]only]"}, [](ShellRig& r) { chooseDelete(r), r.term.key("Down").key("Enter"); },
         "The last Menu Item can not be deleted"},
        {"a text with ]", twoEntries, [](ShellRig& r) { chooseAdd(r), r.term.type("a]b").key("Enter"); },
         "Menu Text can not hold ] or begin with #"},
        {"a text beginning with #", twoEntries,
         [](ShellRig& r) { chooseModify(r), r.term.key("Enter").key("Ctrl-Y").type("#x").key("Enter"); },
         "Menu Text can not hold ] or begin with #"},
        {"a sub-menu text beginning with NULL", twoEntries,
         [](ShellRig& r) { r.term.key("Down").key("Down").key("Enter"), chooseAdd(r), r.term.type("NULLish").key("Enter"); },
         "Menu Text can not begin with NULL"},
        {"delete a built-in hot function", twoEntries,
         [](ShellRig& r) { r.term.key("Down").key("Enter"), chooseDelete(r), r.term.key("Down").key("Enter"); },
         "DOS Shell can not be deleted"},
        {"rename a built-in hot function", twoEntries,
         [](ShellRig& r) { r.term.key("Down").key("Enter"), chooseModify(r), r.term.key("Enter"); },
         "Change System Colors can not be changed"},
        {"edit a built-in hot function", twoEntries, [](ShellRig& r) { r.term.key("Down").key("Enter").key("Enter"); },
         "Change System Colors can not be modified"},
        {"delete in an empty sub-menu", {"#1]Games]@2]", "#2]NULL]"},
         [](ShellRig& r) { r.term.key("Enter"), chooseDelete(r); }, "There are no Menu Selections to Delete"},
        {"rename in an empty sub-menu", {"#1]Games]@2]", "#2]NULL]"},
         [](ShellRig& r) { r.term.key("Enter"), chooseModify(r); }, "There are no Menu Selections to Change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuEditRig r;
        r.menu(c.file);
        const std::string before = r.get("Quillox.dat");
        r.term.key("F10");
        c.keys(r);
        r.expectOnScreen(c.message);
        r.term.key("Enter");
        r.leaveEditorAndQuit();
        r.runEditor();
        EXPECT_EQ(r.get("Quillox.dat"), before);
        EXPECT_FALSE(r.has("quillox.bak"));
    }
}

TEST(MenuActions, NewMainEntriesTakeTheNextFreeIdsAndStandLast) {
    MenuEditRig r;
    r.menu({"#1]Alpha]@2]", "Beta]@5]", "#2]One]one]", "#5]Five]five]"});
    r.term.key("F10");
    // A program entry reserves id 6; a sub-menu then gets 7; a program entry whose command
    // list editor is left with Esc becomes the sub-menu 8, without a message.
    chooseAdd(r);
    r.term.type("Prog").key("Enter").key("Enter").key("Enter"); // Add? yes, a program? yes
    r.term.type("prog").key("Ctrl-W").key("Enter");
    chooseAdd(r);
    r.term.type("Sub").key("Enter").key("Enter").type("n").key("Enter");
    chooseAdd(r);
    r.term.type("Empty").key("Enter").key("Enter").key("Enter");
    r.term.key("Esc");
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Alpha]@2]", "Beta]@5]", "Prog]prog]", "Sub]@7]", "Empty]@8]",
                                             "#2]One]one]", "#5]Five]five]", "#7]NULL]", "#8]NULL]"}));
}

TEST(MenuActions, TablesLinkedTwiceAreWrittenOnceAndKeptWhileLinked) {
    {
        SCOPED_TRACE("both links kept");
        MenuEditRig r;
        r.menu({"#1]Alpha]@2]", "Beta]@2]", "#2]One]one]"});
        r.term.key("F10");
        chooseModify(r);
        r.term.key("Enter").key("Ctrl-Y").type("Gamma").key("Enter");
        r.leaveEditorAndQuit();
        r.runEditor();
        const std::vector<std::string> lines{"#1]Gamma]@2]", "Beta]@2]", "#2]One]one]"};
        EXPECT_EQ(r.get("Quillox.dat"), fileOf({lines[0], lines[1], lines[2]}));
        ProgramStateScope loaded;
        EXPECT_TRUE(buildMenuTables(loaded.state(), lines).empty()) << "the file loads again";
    }
    SCOPED_TRACE("one link deleted");
    MenuEditRig r;
    r.menu({"#1]Alpha]@2]", "Beta]@2]", "#2]One]one]"});
    r.term.key("F10");
    chooseDelete(r);
    r.term.key("Enter").key("Enter").key("Enter"); // Alpha, yes, Item Deleted
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Beta]@2]", "#2]One]one]"}));
}

TEST(MenuActions, ALinkToAMissingTableOpensEmptyAndAddCreatesIt) {
    MenuEditRig r;
    r.menu({"#1]Games]@7]", "Mail]mutt]"});
    r.term.key("F10").key("Enter");
    r.term.then([&] { EXPECT_EQ(r.text(5, 23, 23), "  Add a New Menu Item  ") << r.screen(); });
    r.term.key("Home").key("Enter");
    r.term.type("Chess").key("Enter").key("Enter");
    r.term.type("chess").key("Ctrl-W").key("Enter");
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Games]@7]", "Mail]mutt]", "#7]Chess]chess]"}));
}

TEST(MenuActions, OnlyTheLoadersOwnEntriesAreLeftOut) {
    // A user's own link to the hot-function table and a user's "^" line, in a sub-menu or the
    // hot-function table, are kept.
    MenuEditRig r;
    r.menu({"#1]A]a]", "G]@2]", "Hot Functions]@h]", "#2]Odd]^x]", "#h]Mine]^x]"});
    r.term.key("F10");
    chooseModify(r);
    r.term.key("Enter").key("Ctrl-Y").type("B").key("Enter");
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"),
              fileOf({"#1]B]a]", "G]@2]", "Hot Functions]@h]", "#2]Odd]^x]", "#h]Mine]^x]"}));
}

TEST(MenuActions, ASubMenuEntryWithoutCommandsIsSortedInAsNull) {
    MenuEditRig r;
    r.menu({"#1]Games]@2]", "#2]Chess]chess]"});
    r.term.key("F10").key("Enter");
    chooseAdd(r);
    r.term.type("Agon").key("Enter").key("Enter").key("Esc"); // the command list left with Esc
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Games]@2]", "#2]Agon]NULL]", "Chess]chess]"}));
}

TEST(MenuActions, DeletingASubMenusOnlyEntryLeavesThePlaceholder) {
    MenuEditRig r;
    r.menu({"#1]Games]@2]", "#2]Chess]chess]"});
    r.term.key("F10").key("Enter");
    chooseDelete(r);
    r.term.key("Enter").key("Enter").key("Enter");
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Games]@2]", "#2]NULL]"}));
}

TEST(MenuActions, AnUnchangedFieldKeepsALongText) {
    const std::string longText(50, 'L');
    MenuEditRig r;
    r.menu({"#1]" + longText + "]run]", "Mail]mutt]"});
    const std::string before = r.get("Quillox.dat");
    r.term.key("F10");
    chooseModify(r);
    r.term.key("Enter").key("Enter"); // the long entry, then Enter in the field as it was shown
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), before);
    EXPECT_FALSE(r.has("quillox.bak"));
}

TEST(MenuActions, AltXAndF10AreUnboundWhileTheEditorRunsAndBoundAgainAfter) {
    MenuEditRig r;
    r.menu({"#1]Editor]edit]"});
    int editors = 0; // runs of the menu editor: a second F10 inside it starts none
    r.term.key("F10").key("F10").key("Alt-X");
    r.expectOnScreen(" Menu Modification Process.  Select Menu Item to Modify");
    r.term.key("Esc").key("Enter"); // leave the editor
    r.term.key("Alt-X");            // ends the program from the main menu
    r.runEditor([&](Dos&) {
        r.m.expressions().define("HOTPROC", [&] {
            ++editors;
            MENUMOD();
            return 0;
        });
    });
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    EXPECT_EQ(editors, 1);
}

TEST(MenuActions, AChoiceAfterTheEditorIsMadeFromTheNewTables) {
    MenuEditRig r;
    r.menu({"#1]Apple]apple]", "Berry]berry]", "#h]Zed]zed]"});
    // Main menu: Apple, Berry, Hot Functions. Berry is highlighted when the editor deletes
    // Apple; Enter on the old list would name the entry that moved into Berry's place.
    r.term.key("Down").key("F10");
    chooseDelete(r);
    r.term.key("Enter").key("Enter").key("Enter");
    r.term.key("Esc").key("Enter"); // leave the editor, menu saved
    // The main menu shows the new list at once, Berry first.
    r.term.then([&] { EXPECT_EQ(r.text(5, 23, 9), "  Berry  ") << r.screen(); });
    r.term.key("Enter");
    r.runEditor();
    EXPECT_EQ(r.get("thetemp.bat"), "berry\r\n");
}

} // namespace
} // namespace qx::testing
