// The menu editor reached as users reach it: F10, "  Edit Menu Selections  " in the
// hot-function menu; the main menu afterwards shows the edited menu and runs what it shows.
#include <optional>

#include "dosfs/strings.h"
#include "hotfuncs/hotfuncs.h"
#include "menuedit_rig.h"

namespace qx::testing {
namespace {

TEST(HotMenu, TheEditedMenuIsTheOneTheMainMenuRuns) {
    MenuEditRig r;
    r.menu({"#1]Apple]apple]", "Berry]berry]"});
    // Main menu: Apple, Berry, Hot Functions; Berry highlighted when F10 is pressed.
    r.term.key("Down").key("F10");
    r.expectOnScreen("Edit Menu Selections");
    r.term.key("Down").key("Down").key("Enter"); // Change System Colors, DOS Shell, Edit Menu Selections
    r.expectOnScreen(" Menu Modification Process.  Select Menu Item to Modify");
    r.term.key("Ctrl-End").key("Up").key("Enter"); // Delete: Apple
    r.term.key("Enter").key("Enter").key("Enter");
    r.term.key("Esc").key("Enter"); // leave the editor: the menu is saved
    r.term.then([&] { // the edited menu at once
        EXPECT_FALSE(r.screenHas("Menu Modification Process")) << r.screen();
        EXPECT_EQ(r.text(5, 23, 9), "  Berry  ") << r.screen();
        EXPECT_FALSE(r.screenHas("Apple"));
    });
    r.term.key("Enter");
    std::optional<HotFunctions> hot;
    r.runEditor([&](Dos&) { hot.emplace(); });
    hot.reset();
    EXPECT_EQ(r.get("thetemp.bat"), "berry\r\n");
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Berry]berry]"}));
}

// The menu editor run from an entry's password prompt deletes that entry: the prompt closes
// and nothing is launched, neither the entry gone nor the one that took its place.
TEST(HotMenu, AnEntryEditedAwayUnderItsPasswordPromptIsNotLaunched) {
    MenuEditRig r;
    r.menu({"#1]Alpha]alpha]\xB3" + DECRYPT("pw"), "Beta]beta]"});
    r.term.key("Enter");
    r.expectOnScreen("Enter Password:");
    r.term.key("F10").key("Down").key("Down").key("Enter"); // Edit Menu Selections
    r.expectOnScreen(" Menu Modification Process.  Select Menu Item to Modify");
    r.term.key("Ctrl-End").key("Up").key("Enter"); // Delete: Alpha
    r.term.key("Enter").key("Enter").key("Enter");
    r.term.key("Esc").key("Enter"); // leave the editor: the menu is saved
    r.term.then([&] { // the prompt is gone with the entry: the edited menu shows at once
        EXPECT_FALSE(r.screenHas("Enter Password:")) << r.screen();
        EXPECT_TRUE(r.screenHas("  Beta  ")) << r.screen();
    });
    r.term.key("Alt-X");
    std::optional<HotFunctions> hot;
    r.runEditor([&](Dos&) { hot.emplace(); });
    hot.reset();
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Beta]beta]"}));
}

// A command line added after the password line is stored before it: the entry still asks
// for its password and then runs both lines.
TEST(HotMenu, ALineAddedAfterThePasswordRunsAndThePasswordStillOpensTheEntry) {
    MenuEditRig r;
    const std::string pw = "\xB3" + DECRYPT("pw");
    r.menu({"#1]Alpha]alpha]" + pw});
    r.term.key("F10").key("Enter"); // Alpha's command list
    r.term.key("Ctrl-PgDn").key("Enter").type("more").key("Ctrl-W");
    r.expectOnScreen("Menu Commands Successfully Changed");
    r.term.key("Enter");
    r.term.key("Esc").key("Enter"); // leave the editor: the menu is saved
    r.term.key("Enter");
    r.expectOnScreen("Enter Password:");
    r.term.type("pw").key("Enter");
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Alpha]alpha]more]" + pw}));
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\nmore\r\n");
}

} // namespace
} // namespace qx::testing
