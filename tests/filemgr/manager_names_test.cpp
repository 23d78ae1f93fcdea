// The file manager names files as the user knows them: the status line and the viewer show
// the real Linux name (the pickers keep their 8.3 lists), and a file the user may only read is
// listed and viewed, but neither edited nor deleted.
#include <sys/stat.h>

#include "manager_rig.h"

namespace qx::testing {
namespace {

enum { kDriveItem = 1, kDirectoryItem, kFilesItem, kViewItem, kEditItem, kModeItem, kQuitItem };

// The status line's last field, after the last bar.
std::string fileField(const std::string& status) {
    std::string s = status.substr(status.rfind('\xB3') + 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(FileManagerNames, TheStatusLineAndTheViewerShowTheRealName) {
    const struct {
        const char* what;
        std::string host;   // the file's Linux name
        std::string status; // the status line's file field
        std::string title;  // the viewer's title
    } cases[] = {
        // On an 80-column screen the status line has 12 columns for the name, and a longer
        // one takes the blanks of the directory's field ("Directory: D:\" leaves 35 of 50).
        {"a long name, given the directory's blanks", "a-rather-long-file-name.txt", "File: a-rather-long-file-name.txt",
         "a-rath...me.txt"},
        {"names that differ near the end", "file00001.txt", "File: file00001.txt", "file00001.txt"},
        {"a name longer than the room, shortened in the middle", std::string(30, 'a') + std::string(26, 'b') + ".txt",
         "File: " + std::string(22, 'a') + "..." + std::string(18, 'b') + ".txt", "aaaaaa...bb.txt"},
        {"a UTF-8 name, one cell a character", "caf\xC3\xA9 cr\xC3\xA8me.txt", "File: caf\x82 cr\x8Ame.txt",
         "caf\x82 cr\x8Ame.txt"},
        {"an 8.3 name as the host has it", "Notes.txt", "File: Notes.txt", "Notes.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerRig r;
        r.put(c.host, "the text\n", true);
        r.term.key("Alt-F");
        r.bar(kDriveItem).pick(2); // D:
        r.bar(kFilesItem);
        r.then([&] { EXPECT_FALSE(r.screenHas(c.host)) << "the list keeps its 8.3 names"; });
        r.pick(1).key("Esc"); // chosen, the sub-menu left: the file stays selected
        r.then([&] { EXPECT_EQ(fileField(r.status()), c.status); });
        r.bar(kViewItem);
        std::string title = c.title; // the status line's message field, 15 wide, then a bar
        title.resize(15, ' ');
        r.expectOnScreen("the text").expectOnScreen(title + "\xB3");
        r.key("Esc");
        r.bar(kQuitItem).key("Y");
        r.chooseAlpha();
        r.run();
    }
}

TEST(FileManagerNames, AReadOnlyFileIsListedAndViewedButNeitherEditedNorDeleted) {
    ManagerRig r;
    r.put("LOCKED.TXT", "keep me\n", true);
    ASSERT_EQ(chmod((r.other.dir() / "LOCKED.TXT").c_str(), 0444), 0);
    const std::string refusal = "File " + (fs::canonical(r.other.dir()) / "LOCKED.TXT").string() + " is read-only";
    r.term.key("Alt-F");
    r.bar(kDriveItem).pick(2);
    r.bar(kFilesItem);
    r.expectOnScreen("1 Files").expectOnScreen("LOCKED.TXT");
    r.pick(1).pick(1); // View
    r.expectOnScreen("keep me");
    r.key("Esc");
    for (const int action : {2, 3}) { // Edit, Delete
        r.bar(kFilesItem).pick(1).pick(action);
        r.expectOnScreen(refusal).expectNotOnScreen("Erase file").expectNotOnScreen("Press Cntl W");
        r.key("Enter");
    }
    r.bar(kEditItem); // the bar's Edit, on the selected file
    r.expectOnScreen(refusal);
    r.key("Enter");
    r.bar(kQuitItem).key("Y");
    r.chooseAlpha();
    r.run();
    EXPECT_EQ(r.get("LOCKED.TXT", true), "keep me\n");
}

// Typed as the name of a new file, an existing read-only file is refused the same way,
// before the editor opens, not by a failed save after the typing.
TEST(FileManagerNames, AReadOnlyFileNamedAsANewOneIsRefusedBeforeTheEditor) {
    ManagerRig r;
    r.put("LOCKED.TXT", "keep me\n", true);
    ASSERT_EQ(chmod((r.other.dir() / "LOCKED.TXT").c_str(), 0444), 0);
    const std::string refusal = "File " + (fs::canonical(r.other.dir()) / "LOCKED.TXT").string() + " is read-only";
    r.term.key("Alt-F");
    r.bar(kDriveItem).pick(2);
    r.bar(kEditItem).key("Y").type("locked.txt").key("Enter");
    r.expectOnScreen(refusal).expectNotOnScreen("Press Cntl W");
    r.term.key("Enter").then([&] { EXPECT_EQ(fileField(r.status()), "File:") << "no file chosen"; });
    r.bar(kQuitItem).key("Y");
    r.chooseAlpha();
    r.run();
    EXPECT_EQ(r.get("LOCKED.TXT", true), "keep me\n");
}

} // namespace
} // namespace qx::testing
