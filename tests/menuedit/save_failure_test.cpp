// The menu save when something fails on the way: the user's menu data file is never lost.
#include <sys/stat.h>
#include <unistd.h>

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

// The names in the home besides the menu files a run leaves: a save that failed leaves no
// temporary file, nor a quillox.new.
std::vector<std::string> strayNames(const MenuEditRig& r) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(r.home.dir())) {
        const std::string name = e.path().filename().string();
        if (name != "Quillox.dat" && name != "Quillox.prm" && name != "quillox.bak" && name != "thetemp.bat") out.push_back(name);
    }
    return out;
}

TEST(MenuSaveFailure, EachFailingStepKeepsTheMenuFile) {
    using Op = Dos::Operation;
    struct Case {
        const char* what;
        Op op;
        Dos::WriteFailure how;
        const char* file;
        std::vector<std::string> messages;
        bool backupMade; // the failing step came after the new backup
    };
    const Case cases[] = {
        {"the new file cannot be made", Op::Create, Dos::WriteFailure::Error, "Quillox.dat",
         {"Trouble Saving Modified Menu", "Menu Backup Restored"}, false},
        {"a line cannot be written", Op::Write, Dos::WriteFailure::Error, "Quillox.dat",
         {"Trouble Saving Modified Menu", "Menu Backup Restored"}, false},
        {"a line is written short", Op::Write, Dos::WriteFailure::Short, "Quillox.dat",
         {"Trouble Saving Modified Menu", "Menu Backup Restored"}, false},
        {"the new file cannot be flushed", Op::Close, Dos::WriteFailure::Error, "Quillox.dat",
         {"Trouble Saving Modified Menu", "Menu Backup Restored"}, false},
        {"the backup cannot be made", Op::Link, Dos::WriteFailure::Error, "quillox.bak",
         {"Could not create backup file", "Modified Menu not Saved"}, false},
        {"the new file cannot take the name", Op::Rename, Dos::WriteFailure::Error, "Quillox.dat",
         {"Trouble Saving Modified Menu", "Menu Backup Restored"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuEditRig r;
        r.menu(kMenu);
        r.put("quillox.bak", "an older backup\r\n");
        const std::string before = r.get("Quillox.dat");
        renameAndLeave(r, c.messages,
                       [&] { Dos::current()->failNext(c.op, (r.home.dir() / c.file).string(), c.how); });
        r.runEditor();
        EXPECT_EQ(r.get("Quillox.dat"), before);
        EXPECT_EQ(r.get("quillox.bak"), c.backupMade ? before : "an older backup\r\n");
        EXPECT_EQ(strayNames(r), std::vector<std::string>{});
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

TEST(MenuSave, AMenuFileChangedSinceItWasReadIsNotReplaced) {
    // What another copy of the program (or another program) did to the file meanwhile.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        const char* left; // what Quillox.dat then holds
    };
    const Case cases[] = {
        {"replaced by another save",
         [](const fs::path& dat) {
             std::ofstream(dat.string() + ".other", std::ios::binary) << "#1]Theirs]x]\r\n";
             fs::rename(dat.string() + ".other", dat);
         },
         "#1]Theirs]x]\r\n"},
        {"rewritten in place, same size",
         [](const fs::path& dat) {
             std::ofstream(dat, std::ios::binary | std::ios::in) << "#1]Editar]";
         },
         "#1]Editar]edit]\r\nMail]mutt]\r\n"},
        {"removed", [](const fs::path& dat) { fs::remove(dat); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuEditRig r;
        r.menu(kMenu);
        r.put("quillox.bak", "an older backup\r\n");
        const fs::path dat = r.home.dir() / "Quillox.dat";
        const std::string kept = (r.home.dir() / "quillox.new").string();
        renameAndLeave(r, {dat.string() + " was changed since Quillox read it", "Your edited menu is kept in " + kept},
                       [&] { c.change(dat); });
        r.runEditor();
        EXPECT_EQ(r.get("quillox.new"), fileOf({"#1]Writer]edit]", "Mail]mutt]"}));
        if (c.left) {
            EXPECT_EQ(r.get("Quillox.dat"), c.left);
        } else {
            EXPECT_FALSE(r.has("Quillox.dat"));
        }
        EXPECT_EQ(r.get("quillox.bak"), "an older backup\r\n");
    }
}

TEST(MenuSave, AMenuKeptBesideAChangedFileLeavesTheMenusKeptBefore) {
    MenuEditRig r;
    r.menu(kMenu);
    r.put("quillox.new", "#1]Kept first]x]\r\n");
    r.put("quillox.n01", "#1]Kept second]x]\r\n");
    const fs::path dat = r.home.dir() / "Quillox.dat";
    const std::string kept = (r.home.dir() / "quillox.n02").string();
    renameAndLeave(r, {dat.string() + " was changed since Quillox read it", "Your edited menu is kept in " + kept},
                   [&] { std::ofstream(dat, std::ios::binary) << "#1]Theirs]x]\r\n"; });
    r.runEditor();
    EXPECT_EQ(r.get("quillox.new"), "#1]Kept first]x]\r\n");
    EXPECT_EQ(r.get("quillox.n01"), "#1]Kept second]x]\r\n");
    EXPECT_EQ(r.get("quillox.n02"), fileOf({"#1]Writer]edit]", "Mail]mutt]"}));
    EXPECT_EQ(r.get("Quillox.dat"), "#1]Theirs]x]\r\n");
}

TEST(MenuSave, ASaveKeepsTheOldFileAsBackupAndTheNameOfTheMenuFile) {
    MenuEditRig r;
    r.menu(kMenu);
    r.put("quillox.bak", "an older backup\r\n");
    const std::string before = r.get("Quillox.dat");
    // Who may read the menu (it holds the passwords) is kept, by the new file and the backup.
    const std::string dat = (r.home.dir() / "Quillox.dat").string();
    ASSERT_EQ(chmod(dat.c_str(), 0640), 0);
    const gid_t group = geteuid() == 0 ? 4321 : getegid();
    ASSERT_EQ(chown(dat.c_str(), static_cast<uid_t>(-1), group), 0);
    renameAndLeave(r, {});
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Writer]edit]", "Mail]mutt]"}));
    EXPECT_EQ(r.get("quillox.bak"), before);
    EXPECT_FALSE(r.has("quillox.dat"));
    for (const char* name : {"Quillox.dat", "quillox.bak"}) {
        SCOPED_TRACE(name);
        struct stat st {};
        ASSERT_EQ(stat((r.home.dir() / name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_gid, group);
    }
    EXPECT_EQ(strayNames(r), std::vector<std::string>{});
}

TEST(MenuSave, AMenuFileThatIsALinkIsSavedIntoItsTargetOnlyWhenNoOneElseCanChangeIt) {
    struct Case {
        const char* what;
        bool othersOwnIt;  // the link belongs to another user
        bool sharedHome;   // others may write in the home
        bool followed;
    };
    const Case cases[] = {
        {"the user's link in the user's home", false, false, true},
        {"another user's link", true, false, false},
        {"the user's link in a home others may write", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.othersOwnIt && geteuid() != 0) continue; // only root can give a link away
        MenuEditRig r;
        fs::create_directory(r.home.dir() / "menus");
        r.put("menus/mine.dat", fileOf(kMenu));
        r.put("Quillox.prm", std::string(kColourLine) + "\r\n");
        const fs::path link = r.home.dir() / "Quillox.dat";
        fs::create_symlink("menus/mine.dat", link);
        if (c.othersOwnIt) {
            ASSERT_EQ(lchown(link.c_str(), 4321, 4321), 0);
        }
        if (c.sharedHome) {
            ASSERT_EQ(chmod(r.home.dir().c_str(), 0777), 0);
            r.expectOnScreen("Other users may change the files of the home directory").term.key("Enter");
        }
        std::vector<std::string> messages;
        if (!c.followed) messages = {"Not written through a link others could change:", link.string()};
        renameAndLeave(r, messages);
        r.runEditor();
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(r.get("menus/mine.dat"), c.followed ? fileOf({"#1]Writer]edit]", "Mail]mutt]"}) : fileOf(kMenu));
        EXPECT_EQ(r.has("quillox.bak"), c.followed);
        if (c.followed) {
            EXPECT_EQ(r.get("quillox.bak"), fileOf(kMenu));
        }
    }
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
