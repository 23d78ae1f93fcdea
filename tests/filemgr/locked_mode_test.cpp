// The whole program in locked mode: every way to a shell, to the menu editor, to the colour
// set-up and to changing files is refused with one message, while the menu's own entries,
// its hot entries, viewing files and the ways out work as usual.
#include "manager_rig.h"

#include "platform/host/child_process.h"

namespace qx::testing {
namespace {

enum { kFilesItem = 3, kEditItem = 5, kQuitItem = 7 };
constexpr const char* kRefusal = "Not available in this menu";

MachineSettings locked() {
    MachineSettings s;
    s.locked = true;
    return s;
}

struct LockedRig : ManagerRig {
    LockedRig() : ManagerRig(25, 80, locked()) {
        put("Quillox.dat", "#1]Alpha]alpha]\r\n#h]Calendar]cal]\r\n");
        put("NOTE.TXT", "note\r\n");
        term.child([this](const host::ChildRequest& q) {
            children.push_back(q.args);
            return host::ChildOutcome{};
        });
    }
    std::vector<std::vector<std::string>> children;
};

TEST(LockedMode, EachWayToAShellOrAChangeIsRefusedAndTheScreenComesBack) {
    struct Case {
        const char* what;
        std::vector<const char*> before; // from the main menu to where the refused key is pressed
        std::vector<const char*> refused;
        std::vector<const char*> after; // back to the main menu
        bool sameScreen = true;         // false: the refused choice closed a menu
    };
    // The file manager's bar, and its small menu on NOTE.TXT: Home, then Right to the item.
    const std::vector<const char*> toFile = {"Alt-F", "Home", "Right", "Right", "Enter", "Ctrl-Home", "Enter", "Ctrl-Home"};
    const auto withFile = [&](std::vector<const char*> keys) {
        std::vector<const char*> all = toFile;
        all.insert(all.end(), keys.begin(), keys.end());
        return all;
    };
    const Case cases[] = {
        {"Alt-Z in the main menu", {}, {"Alt-Z"}, {}},
        {"Alt-Z in the hot-function menu", {"F10"}, {"Alt-Z"}, {"Esc"}},
        {"Alt-Z in the file manager", {"Alt-F"}, {"Alt-Z"}, {"Esc", "Y"}},
        {"Edit of a chosen file", toFile, {"Down", "Enter"}, {"Esc", "Y"}, false},
        {"Delete of a chosen file", toFile, {"Down", "Down", "Enter"}, {"Esc", "Y"}, false},
        {"the bar's Edit on the chosen file", withFile({"Esc"}), {"Home", "Right", "Right", "Right", "Right", "Enter"},
         {"Esc", "Y"}},
        {"the bar's Edit of a new file", {"Alt-F"}, {"Home", "Right", "Right", "Right", "Right", "Enter"}, {"Esc", "Y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LockedRig r;
        for (const char* k : c.before) r.key(k);
        std::string before;
        r.term.waitTicks(2).then([&] { before = r.screen(); });
        for (const char* k : c.refused) r.key(k);
        r.expectOnScreen(kRefusal).expectNotOnScreen("create new file?").expectNotOnScreen("Erase file");
        r.key("Enter");
        r.term.waitTicks(2);
        r.then([&] {
            EXPECT_FALSE(r.screenHas(kRefusal));
            if (c.sameScreen) {
                EXPECT_EQ(r.screen(), before) << "the screen under the message";
            }
        });
        for (const char* k : c.after) r.key(k);
        r.chooseAlpha();
        r.run();
        EXPECT_TRUE(r.children.empty()) << "a program was started";
        EXPECT_EQ(r.get("NOTE.TXT"), "note\r\n");
        EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
        EXPECT_TRUE(r.term.scriptDone());
    }
}

TEST(LockedMode, TheHotFunctionMenuOffersOnlyFilesAndTheMenusOwnEntries) {
    LockedRig r;
    r.key("F10").then([&] {
        EXPECT_TRUE(r.screenHas("Calendar"));
        EXPECT_TRUE(r.screenHas("Files"));
        for (const char* hidden : {"DOS Shell", "Edit Menu Selections", "Change System Colors"})
            EXPECT_FALSE(r.screenHas(hidden)) << hidden << "\n" << r.screen();
    });
    r.key("Home").key("Enter"); // Calendar, the menu file's own hot entry, runs
    r.key("F10").key("End").key("Enter"); // Files, and viewing a file still works
    r.bar(kFilesItem).pick(1).pick(1).expectOnScreen("note");
    r.key("Esc").bar(kQuitItem).key("Y");
    r.chooseAlpha();
    r.run();
    ASSERT_EQ(r.children.size(), 1u);
    EXPECT_EQ(r.children[0], (std::vector<std::string>{"-c", "cal"}));
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

// A hot entry of the menu file with no command (none at all, or blank lines only) would start
// the command processor interactively: refused like the DOS shell.
TEST(LockedMode, AHotEntryWithoutACommandIsRefused) {
    for (const char* entry : {"#h]Calendar]]", "#h]Calendar]", "#h]Calendar]  ]]"}) {
        SCOPED_TRACE(entry);
        LockedRig r;
        r.put("Quillox.dat", std::string("#1]Alpha]alpha]\r\n") + entry + "\r\n");
        r.key("F10").key("Home").key("Enter"); // Calendar
        r.expectOnScreen(kRefusal);
        r.key("Enter");
        r.term.waitTicks(2).then([&] { EXPECT_FALSE(r.screenHas(kRefusal)); });
        r.chooseAlpha();
        r.run();
        EXPECT_TRUE(r.children.empty()) << "a program was started";
        EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
        EXPECT_TRUE(r.term.scriptDone());
    }
}

TEST(LockedMode, AltXAndEscWithYesEndAsUsual) {
    for (const bool altX : {true, false}) {
        LockedRig r;
        if (altX) {
            r.key("Alt-X");
        } else {
            r.key("Esc").expectOnScreen("Exit Quillox Program?");
            r.key("Y");
        }
        EXPECT_EQ(r.run(), 0) << altX;
        EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n") << altX;
    }
}

} // namespace
} // namespace qx::testing
