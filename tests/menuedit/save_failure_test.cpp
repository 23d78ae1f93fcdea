// The menu save when something fails on the way: the user's menu data file is never lost.
#include <sys/stat.h>

#include "menuedit_rig.h"

namespace qx::testing {
namespace {

const std::initializer_list<std::string> kMenu{"#1]Editor]edit]", "Mail]mutt]"};

// Renames the first main-menu entry, leaves the editor and checks the message of the save.
// beforeSave runs just before the editor is left (after the menu file was read).
void renameAndLeave(MenuEditRig& r, const std::vector<std::string>& messages,
                    const std::function<void()>& beforeSave = {}) {
    r.term.key("F10").key("Ctrl-End").key("Enter").key("Enter");
    r.term.key("Ctrl-Y").type("Writer").key("Enter");
    if (beforeSave) r.term.then(beforeSave);
    r.term.key("Esc").key("Enter"); // Return to Quillox? Yes
    for (const std::string& m : messages) r.expectOnScreen(m);
    if (!messages.empty()) r.term.key("Enter");
    r.term.key("Esc");
    r.quit();
}

TEST(MenuSaveFailure, EachFailingStepKeepsTheMenuFile) {
    using Op = Dos::Operation;
    struct Fault {
        Op op;
        Dos::WriteFailure how = Dos::WriteFailure::Error;
        const char* file = "Quillox.dat";
    };
    struct Case {
        const char* what;
        std::vector<Fault> faults;
        std::vector<std::string> messages;
        bool menuInBackup = false; // the menu could not be put back: it stays as quillox.bak
    };
    const Case cases[] = {
        {"backup cannot be made", {{Op::Rename}}, {"Could not create backup file", "Modified Menu not Saved"}},
        {"the old backup cannot be removed",
         {{Op::Delete, Dos::WriteFailure::Error, "quillox.bak"}},
         {"Could not create backup file", "Modified Menu not Saved"}},
        {"new file cannot be created", {{Op::Create}}, {"Trouble Saving Modified Menu", "Menu Backup Restored"}},
        {"a line cannot be written", {{Op::Write}}, {"Trouble Saving Modified Menu", "Menu Backup Restored"}},
        {"a line is written short",
         {{Op::Write, Dos::WriteFailure::Short}},
         {"Trouble Saving Modified Menu", "Menu Backup Restored"}},
        {"the file cannot be closed", {{Op::Close}}, {"Trouble Saving Modified Menu", "Menu Backup Restored"}},
        {"the partial file cannot be removed",
         {{Op::Write}, {Op::Delete}},
         {"Menu not saved.  Your menu is in quillox.bak"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuEditRig r;
        r.menu(kMenu);
        r.put("quillox.bak", "an older backup\r\n");
        const std::string before = r.get("Quillox.dat");
        renameAndLeave(r, c.messages, [&] {
            for (const Fault& f : c.faults) Dos::current()->failNext(f.op, (r.home.dir() / f.file).string(), f.how);
        });
        r.runEditor();
        if (c.menuInBackup) {
            EXPECT_EQ(r.get("quillox.bak"), before);
        } else {
            EXPECT_EQ(r.get("Quillox.dat"), before);
            EXPECT_FALSE(r.has("quillox.dat")) << "the file keeps the case of its name";
        }
    }
}

TEST(MenuSaveFailure, AReadOnlyMenuFileIsNotReplaced) {
    MenuEditRig r;
    r.menu(kMenu);
    const std::string before = r.get("Quillox.dat");
    const std::string path = (r.home.dir() / "Quillox.dat").string();
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    renameAndLeave(r, {"Could not create backup file", "Modified Menu not Saved"});
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), before);
    EXPECT_FALSE(r.has("quillox.bak"));
}

TEST(MenuSaveFailure, AMenuFileRemovedMeanwhileLeavesTheBackupAlone) {
    MenuEditRig r;
    r.menu(kMenu);
    r.put("quillox.bak", "an older backup\r\n");
    renameAndLeave(r, {"Could not create backup file", "Modified Menu not Saved"},
                   [&] { fs::remove(r.home.dir() / "Quillox.dat"); });
    r.runEditor();
    EXPECT_EQ(r.get("quillox.bak"), "an older backup\r\n");
}

TEST(MenuSave, ASaveKeepsTheOldFileAsBackupAndTheNameOfTheMenuFile) {
    MenuEditRig r;
    r.menu(kMenu);
    r.put("quillox.bak", "an older backup\r\n");
    const std::string before = r.get("Quillox.dat");
    renameAndLeave(r, {});
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Writer]edit]", "Mail]mutt]"}));
    EXPECT_EQ(r.get("quillox.bak"), before);
    EXPECT_FALSE(r.has("quillox.dat"));
}

TEST(MenuSave, LeavingWithoutAChangeWritesNothing) {
    MenuEditRig r;
    r.menu(kMenu);
    r.put("quillox.bak", "an older backup\r\n");
    const std::string before = r.get("Quillox.dat");
    // Every action given up: Add left with Esc, Delete answered No, Modify left unchanged.
    r.term.key("F10");
    r.term.key("Ctrl-End").key("Up").key("Up").key("Enter").type("x").key("Esc");
    r.term.key("Ctrl-End").key("Up").key("Enter").key("Enter").type("n");
    r.term.key("Ctrl-End").key("Enter").key("Enter").key("Enter");
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), before);
    EXPECT_EQ(r.get("quillox.bak"), "an older backup\r\n");
}

// A command wider than the command-list editor's line, opened and saved with Ctrl-W as it
// was: the menu file and its backup stay as they were.
TEST(MenuSave, ACommandListSavedUnchangedWritesNothing) {
    MenuEditRig r;
    const std::string wide = "echo " + std::string(443, 'w');
    r.menu({"#1]Archive]" + wide + "]"});
    r.put("quillox.bak", "an older backup\r\n");
    const std::string before = r.get("Quillox.dat");
    r.term.key("F10").key("Enter"); // Archive
    r.expectOnScreen("[Modify Menu - Archive]");
    r.term.key("Ctrl-W");
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), before);
    EXPECT_EQ(r.get("quillox.bak"), "an older backup\r\n");
}

} // namespace
} // namespace qx::testing
