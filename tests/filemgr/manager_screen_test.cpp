// The file manager from the main menu: the bar, leaving it, the drive, directory and file
// actions, delete and edit, and what is put back at the end.
#include "manager_rig.h"

#include "console/registers.h"
#include "dosfs/drives.h"
#include "platform/dos/dos.h"

namespace qx::testing {
namespace {

enum { kDriveItem = 1, kDirectoryItem, kFilesItem, kViewItem, kEditItem, kModeItem, kQuitItem };

// The status line's fields as drawn: "Drive: " 10 wide, "Directory: " 50, "File: " 20.
std::string field(const std::string& status, int which) {
    const int starts[] = {0, 11, 62};
    const int widths[] = {10, 50, 20};
    std::string s = status.substr(static_cast<std::size_t>(starts[which]), static_cast<std::size_t>(widths[which]));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(FileManager, EscOnTheBarAsksAndQuitPutsTheMainMenuBack) {
    ManagerRig r;
    std::string before;
    r.term.waitTicks(2).then([&] { before = r.screen(); });
    r.term.key("Alt-F").key("Esc");
    r.expectOnScreen("Return to Quillox?");
    r.term.key("N").then([&] {
        EXPECT_FALSE(r.screenHas("Return to Quillox?"));
        EXPECT_EQ(r.attr(0, 45), ENHANCED()) << "Quit is highlighted";
        EXPECT_EQ(r.attr(0, 2), STANDARD());
    });
    r.term.key("Enter"); // the bar opens on Quit
    r.expectOnScreen("Return to Quillox?");
    r.term.key("Y").waitTicks(2).then([&] {
        EXPECT_EQ(r.screen(), before);
        EXPECT_EQ(program().HELP_NUMBE, 1);
    });
    r.chooseAlpha();
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

TEST(FileManager, ItsStartClearsWhatKilledSavesLeftAndTellsOfACopyOfAFileCutShort) {
    ManagerRig r;
    // Left by saves that were killed: a temporary file, a copy of a file cut short, and the
    // copy of a file that was written whole after all.
    r.then([&] {
        r.put(".a.txt.qx-Ab12Cd", "half");
        r.put("c.txt", "new te");
        r.put("c.txt.qx-copy-Ab12Cd", "new text");
        r.put("w.txt", "whole");
        r.put("w.txt.qx-copy-Zz99zz", "whole");
    });
    r.key("Alt-F");
    r.expectOnScreen("Saving was stopped: " + r.home.path("c.txt"));
    r.expectOnScreen("The whole text is in " + r.home.path("c.txt.qx-copy-Ab12Cd"));
    r.key("Enter").then([&] {
        EXPECT_FALSE(r.has(".a.txt.qx-Ab12Cd"));
        EXPECT_FALSE(r.has("w.txt.qx-copy-Zz99zz"));
        EXPECT_TRUE(r.has("c.txt.qx-copy-Ab12Cd"));
    });
    r.key("Esc").key("Y");
    r.chooseAlpha();
    r.run();
}

TEST(FileManager, DirectoriesShowTheParentWithoutATrailingBackslash) {
    ManagerRig r;
    r.put("SUB/INNER/X.TXT", "x");
    auto directoryIs = [&](const char* expected) {
        r.term.then([&r, expected] { EXPECT_EQ(field(r.status(), 1), std::string("Directory: ") + expected); });
    };
    r.term.key("Alt-F");
    directoryIs("C:\\");
    r.bar(kDirectoryItem).pick(1); // SUB, the root's only directory
    directoryIs("C:\\SUB");
    r.bar(kDirectoryItem).pick(3); // ., .., INNER
    directoryIs("C:\\SUB\\INNER");
    r.bar(kDirectoryItem).pick(2);
    directoryIs("C:\\SUB");
    r.bar(kDirectoryItem).pick(2);
    directoryIs("C:\\");
    r.bar(kDirectoryItem).key("Esc");
    directoryIs("C:\\");
    r.bar(kQuitItem).key("Y");
    r.chooseAlpha();
    r.run();
}

TEST(FileManager, ATreeDeeperThanDosPathsIsEnteredAndLeft) {
    ManagerRig r;
    const std::string levels[] = {"LEVELONE", "LEVELTWO", "LEVELTRI", "LEVELFOR", "LEVELFIV", "LEVELSIX", "LEVELSEV", "LEVELEIG"};
    std::string deep = "C:";
    std::string path;
    for (const std::string& l : levels) path += l + "/", deep += "\\" + l;
    r.put(path + "END.TXT", "end\r\n");
    r.term.key("Alt-F");
    r.bar(kDirectoryItem).pick(1);
    for (int i = 1; i < 8; ++i) r.bar(kDirectoryItem).pick(3); // past . and ..
    r.term.then([&] {
        EXPECT_GT(deep.size(), 66u);
        EXPECT_EQ(CURDIR(), deep);
        EXPECT_EQ(field(r.status(), 1), ("Directory: " + deep).substr(0, 50)) << "cut to its field";
    });
    r.bar(kFilesItem).pick(1).pick(1);
    r.expectOnScreen("END.TXT");
    r.term.key("Esc");
    r.bar(kDirectoryItem).pick(2).then([&] { EXPECT_EQ(CURDIR(), deep.substr(0, deep.rfind('\\'))); });
    r.bar(kQuitItem).key("Y");
    r.chooseAlpha();
    r.run();
}

TEST(FileManager, ADriveChangeClearsTheFileAndQuitPutsTheEntryDriveBack) {
    ManagerRig r;
    r.put("NOTE.TXT", "note\r\n");
    r.put("SUB/A.TXT", "a");
    r.put("DEEP/B.TXT", "b", true);
    r.term.key("Alt-F");
    r.bar(kDirectoryItem).pick(1); // C:\SUB
    r.bar(kFilesItem).pick(1).key("Esc"); // A.TXT chosen, the sub-menu cancelled
    r.term.then([&] { EXPECT_EQ(field(r.status(), 2), "File: A.TXT"); });
    r.bar(kDriveItem).pick(2);
    r.term.then([&] {
        EXPECT_EQ(field(r.status(), 0), "Drive: D:");
        EXPECT_EQ(field(r.status(), 1), "Directory: D:\\");
        EXPECT_EQ(field(r.status(), 2), "File:");
        EXPECT_EQ(r.text(0, 57, 11), "Freespace: ");
    });
    r.bar(kDirectoryItem).pick(1); // D:\DEEP
    r.bar(kQuitItem).key("Y").then([&] {
        EXPECT_EQ(CURDRIVE(), "C:");
        EXPECT_EQ(CURDIR("C:"), "C:\\");
        EXPECT_EQ(CURDIR("D:"), "D:\\DEEP"); // another drive stays as the user left it
    });
    r.chooseAlpha();
    r.run();
}

TEST(FileManager, MoreDrivesThanRowsScrollInAShortenedList) {
    ManagerRig r;
    for (char letter = 'E'; letter <= 'Z'; ++letter) r.moreDrives += std::string(",") + letter + "=" + r.other.dir().string();
    r.term.key("Alt-F");
    r.bar(kDriveItem).then([&] {
        EXPECT_EQ(r.ch(23, 1), '\xC8') << "the list ends above the status line\n" << r.screen();
        EXPECT_FALSE(r.screenHas(" Z: "));
    });
    r.key("Ctrl-End").key("Enter").then([&] { EXPECT_EQ(field(r.status(), 0), "Drive: Z:"); });
    r.bar(kQuitItem).key("Y").then([&] { EXPECT_EQ(CURDRIVE(), "C:"); });
    r.chooseAlpha();
    r.run();
}

TEST(FileManager, EmptyListsAreToldAndNothingIsSelectedForViewOrEdit) {
    // After a list left by a click outside, the next empty list is told all the same.
    for (const bool afterOutsideClick : {false, true}) {
        SCOPED_TRACE(afterOutsideClick);
        ManagerRig r;
        r.term.key("Alt-F");
        r.bar(kDriveItem).pick(2); // D:, empty
        if (afterOutsideClick) r.bar(kDriveItem).term.click(15, 60);
        r.bar(kDirectoryItem);
        r.expectOnScreen("No directories found.");
        r.term.key("Enter");
        if (afterOutsideClick) r.bar(kDriveItem).term.click(15, 60);
        r.bar(kFilesItem);
        // Named by its Linux path, as the user knows it.
        r.expectOnScreen("No files found in directory " + fs::canonical(r.other.dir()).string());
        r.term.key("Enter");
        r.bar(kViewItem);
        r.expectOnScreen("No File selected for view function");
        r.term.key("Enter");
        r.bar(kQuitItem).key("Y");
        r.chooseAlpha();
        r.run();
    }
}

// A choice made with the mouse leaves the last key as it was: Esc, after any of these.
TEST(FileManager, AClickOnABarItemRunsItAfterAnyEsc) {
    struct Case {
        const char* what;
        std::function<void(ManagerRig&)> leave;
    };
    const Case cases[] = {
        {"the drive list left with Esc", [](ManagerRig& r) { r.bar(kDriveItem).key("Esc"); }},
        {"a message closed with Esc", [](ManagerRig& r) { r.bar(kViewItem).key("Esc"); }},
        {"a question answered with Esc", [](ManagerRig& r) { r.bar(kEditItem).key("Esc"); }},
        {"the viewer left with Esc", [](ManagerRig& r) { r.bar(kFilesItem).pick(1).pick(1).key("Esc"); }},
        {"the viewer's close symbol", [](ManagerRig& r) { r.bar(kFilesItem).pick(1).pick(1).term.click(22, 79 - 10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerRig r;
        r.put("NOTE.TXT", "note\r\n");
        r.term.key("Alt-F");
        c.leave(r);
        r.term.click(0, 40).then([&] { // " Mode "
            EXPECT_FALSE(r.screenHas("Return to Quillox?"));
            EXPECT_TRUE(r.screenHas("80x25 Row")) << r.screen();
        });
        r.key("Esc");
        r.bar(kQuitItem).key("Y");
        r.chooseAlpha();
        r.run();
    }
}

TEST(FileManager, ANewFileNameDosCannotCreateIsRefusedAtOnce) {
    for (const char* name : {"*.TXT", "SUB", "NODIR\\X.TXT", "a?b"}) {
        SCOPED_TRACE(name);
        ManagerRig r;
        r.put("SUB/A.TXT", "a");
        r.term.key("Alt-F");
        r.bar(kEditItem).key("Y").type(name).key("Enter");
        r.expectOnScreen(std::string("Invalid file name ") + name);
        r.term.key("Enter").then([&] {
            EXPECT_FALSE(r.screenHas("Press Cntl W"));
            EXPECT_EQ(field(r.status(), 2), "File:");
        });
        r.term.key("Alt-X"); // bound again at the bar
        r.run();
        EXPECT_TRUE(r.get("thetemp.bat").find("alpha") == std::string::npos);
    }
}

TEST(FileManager, DeleteAsksAndTellsWhetherTheFileWent) {
    for (const bool refused : {false, true}) {
        ManagerRig r;
        r.put("NOTE.TXT", "note\r\n");
        const std::string path = (fs::canonical(r.home.dir()) / "NOTE.TXT").string();
        r.term.key("Alt-F");
        r.bar(kFilesItem).pick(1).pick(3);
        r.expectOnScreen("Erase file " + path + "?");
        r.term.key("Y");
        r.expectOnScreen(refused ? "File " + path + " not Deleted" : "File " + path + " Deleted");
        r.term.key("Enter").then([&] {
            EXPECT_EQ(field(r.status(), 2), refused ? "File: NOTE.TXT" : "File:") << refused;
        });
        r.bar(kQuitItem).key("Y");
        r.chooseAlpha();
        r.run([&](Dos& dos) {
            if (refused) dos.failNext(Dos::Operation::Delete, "C:\\NOTE.TXT");
        });
        EXPECT_EQ(r.has("NOTE.TXT"), refused);
    }
}

TEST(FileManager, EditOfANewFileWritesItAndABlankNameGivesTheHotKeysBack) {
    ManagerRig r;
    r.term.key("Alt-F");
    r.bar(kEditItem);
    r.expectOnScreen("No File selected for edit function, create new file?");
    r.term.key("Y");
    r.expectOnScreen("Enter Data File Name:");
    r.term.type("new.txt").key("Enter");
    r.expectOnScreen("Press Cntl W to Save and Exit");
    r.term.type("fresh text").key("Ctrl-W");
    r.expectOnScreen("File successfully saved");
    r.term.key("Enter").then([&] {
        EXPECT_EQ(field(r.status(), 2), "File: new.txt");
        EXPECT_NE(r.get("new.txt").find("fresh text"), std::string::npos);
    });
    r.bar(kFilesItem).pick(1).pick(3).key("Y").key("Enter"); // deleted again: nothing selected
    r.bar(kEditItem).key("Y").type("   ").key("Enter");
    r.term.then([&] { EXPECT_FALSE(r.screenHas("Press Cntl W")); });
    r.term.key("Alt-X"); // the exit is bound again at the bar
    r.run();
    EXPECT_FALSE(r.has("new.txt"));
    EXPECT_NE(r.get("thetemp.bat"), "alpha\r\n");
}

// The text on the terminal as last shown, which a wait must have brought up to date.
bool shownOnTerminal(const ManagerRig& r, const std::string& what) {
    const std::vector<std::uint8_t>& cells = r.term.lastCells();
    const int cols = r.term.lastFrame().cols;
    for (int row = 0; row < r.term.lastFrame().rows; ++row) {
        std::string line;
        for (int col = 0; col < cols; ++col) line += static_cast<char>(cells[static_cast<std::size_t>((row * cols + col) * 2)]);
        if (line.find(what) != std::string::npos) return true;
    }
    return false;
}

// A disk that is full: the new file cannot be written, the editor keeps the text, Esc gives it
// up after the question; then Alt-X cannot write the clearing batch and says so on the screen.
TEST(FileManager, AFailedSaveAndAFailedBatchAreBothShown) {
    ManagerRig r;
    r.term.key("Alt-F");
    r.bar(kEditItem).key("Y").type("new.txt").key("Enter");
    r.term.type("typed").key("Ctrl-W");
    r.expectOnScreen("Disk Write Error, Possible full disk condition");
    r.term.key("Enter").then([&] { EXPECT_TRUE(r.screenHas("Press Cntl W to Save and Exit")); });
    r.term.key("Esc");
    r.expectOnScreen("Changes have been made. Abandon Edit?");
    r.term.key("Enter").then([&] { EXPECT_TRUE(shownOnTerminal(r, " Drive ")); });
    r.term.key("Alt-X").then([&] { EXPECT_TRUE(shownOnTerminal(r, "Trouble Writing Bat File")) << r.screen(); });
    r.term.key("Enter");
    EXPECT_NE(r.run([&](Dos& dos) {
        dos.failNext(Dos::Operation::Write, "C:\\NEW.TXT");
        dos.failNext(Dos::Operation::Write, "C:\\THETEMP.BAT");
    }), 0);
}

TEST(FileManager, AltXWaitsWhileAFileIsViewedAndEndsAtTheBar) {
    ManagerRig r;
    r.put("NOTE.TXT", "note\r\n");
    r.term.key("Alt-F");
    r.bar(kFilesItem).pick(1).pick(1);
    r.expectOnScreen("NOTE.TXT");
    r.term.key("Alt-X").then([&] { EXPECT_TRUE(r.screenHas("note")) << "the viewer is still there"; });
    r.term.key("Esc").key("Alt-X");
    r.run();
    EXPECT_TRUE(r.get("thetemp.bat").find("alpha") == std::string::npos);
}

} // namespace
} // namespace qx::testing
