// The file editor: a file read whole, edited as bytes and written back with only the typed
// change, through links, with its mode; files it must refuse or cannot write.
#include <sys/stat.h>
#include <unistd.h>

#include "editor_rig.h"
#include "settings_with.h"

namespace qx::testing {
namespace {

// Types "X", then Enter, at the start of the file and saves.
void typeAndSave(EditorRig& r) {
    r.term.type("X").key("Enter").key("Ctrl-W");
    r.expectOnScreen("File successfully saved");
    r.term.key("Enter");
}

TEST(FileEditor, OnlyTheTypedChangeDiffers) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string edited; // "X" and a line break in the file's own line end, in front
    };
    const Case cases[] = {
        {"LF lines", "one\ntwo\n", "X\none\ntwo\n"},
        {"CR LF lines", "one\r\ntwo\r\n", "X\r\none\r\ntwo\r\n"},
        // UTF-8 "ō" (C5 8D) before a line end: its 8D 0A is the text's, not a soft break.
        {"UTF-8 with 8D 0A in it", "t\xC5\x8D\nn\xC5\x8D\n", "X\nt\xC5\x8D\nn\xC5\x8D\n"},
        {"no line end at the end", "tail", "X\r\ntail"},
        {"a line longer than the editor wraps", std::string(300, 'a') + "\n", "X\n" + std::string(300, 'a') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorRig r;
        r.put("f.txt", c.bytes);
        ASSERT_EQ(chmod(r.path("f.txt").c_str(), 0640), 0);
        const gid_t group = geteuid() == 0 ? 4321 : getegid();
        ASSERT_EQ(chown(r.path("f.txt").c_str(), static_cast<uid_t>(-1), group), 0);
        typeAndSave(r);
        MEDIT(r.dosPath("f.txt"));
        EXPECT_EQ(r.get("f.txt"), c.edited);
        struct stat st {};
        ASSERT_EQ(stat(r.path("f.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_gid, group);
    }
}

TEST(FileEditor, ALinkedFileIsEditedWhereItLies) {
    {
        SCOPED_TRACE("symbolic link");
        EditorRig r;
        r.put("target.txt", "one\n");
        ASSERT_EQ(symlink(r.path("target.txt").c_str(), r.path("link.txt").c_str()), 0);
        typeAndSave(r);
        MEDIT(r.dosPath("link.txt"));
        EXPECT_EQ(r.get("target.txt"), "X\none\n");
        struct stat st {};
        ASSERT_EQ(lstat(r.path("link.txt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    }
    {
        SCOPED_TRACE("two hard links");
        EditorRig r;
        r.put("a.txt", "one\n");
        ASSERT_EQ(link(r.path("a.txt").c_str(), r.path("b.txt").c_str()), 0);
        struct stat before {};
        ASSERT_EQ(stat(r.path("a.txt").c_str(), &before), 0);
        typeAndSave(r);
        MEDIT(r.dosPath("a.txt"));
        EXPECT_EQ(r.get("b.txt"), "X\none\n");
        struct stat after {};
        ASSERT_EQ(stat(r.path("a.txt").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, 2u);
    }
    if (geteuid() == 0) {
        SCOPED_TRACE("a symbolic link of another user");
        EditorRig r;
        r.put("target.txt", "one\n");
        ASSERT_EQ(symlink(r.path("target.txt").c_str(), r.path("link.txt").c_str()), 0);
        ASSERT_EQ(lchown(r.path("link.txt").c_str(), 4321, 4321), 0);
        r.term.type("X").key("Ctrl-W");
        r.expectOnScreen("Not written through a link others could change:").expectOnScreen(r.path("link.txt"));
        r.term.key("Enter").key("Esc").key("Enter"); // back in the editor: leave, abandoning
        MEDIT(r.dosPath("link.txt"));
        EXPECT_EQ(r.get("target.txt"), "one\n");
    }
    if (geteuid() == 0) {
        SCOPED_TRACE("owned by another user");
        EditorRig r;
        r.put("theirs.txt", "one\n");
        ASSERT_EQ(chown(r.path("theirs.txt").c_str(), 4321, 4321), 0);
        struct stat before {};
        ASSERT_EQ(stat(r.path("theirs.txt").c_str(), &before), 0);
        typeAndSave(r);
        MEDIT(r.dosPath("theirs.txt"));
        EXPECT_EQ(r.get("theirs.txt"), "X\none\n");
        struct stat after {};
        ASSERT_EQ(stat(r.path("theirs.txt").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, 4321u);
    }
}

TEST(FileEditor, ClicksOnTheCaptionLineSaveOrAbort) {
    // The caption line stands on row 23 of the 25-row screen: Save left of the middle.
    {
        SCOPED_TRACE("Save");
        EditorRig r;
        r.put("f.txt", "one\n");
        r.expectOnScreen("Press Cntl W to Save and Exit").expectOnScreen("Press Escape to Abort and Exit");
        r.term.type("X").click(23, 10).key("Enter");
        MEDIT(r.dosPath("f.txt"));
        EXPECT_EQ(r.get("f.txt"), "Xone\n");
    }
    {
        SCOPED_TRACE("Abort");
        EditorRig r;
        r.put("f.txt", "one\n");
        r.term.mouse(23, 50, host::kLeftButton);
        MEDIT(r.dosPath("f.txt"));
        EXPECT_EQ(r.get("f.txt"), "one\n");
    }
}

TEST(FileEditor, AReadOnlyFileIsNotWritten) {
    EditorRig r;
    r.put("ro.txt", "keep\r\n");
    ASSERT_EQ(chmod(r.path("ro.txt").c_str(), 0444), 0);
    r.term.type("X").key("Ctrl-W");
    r.expectOnScreen("Disk Write Error, Possible full disk condition").expectOnScreen("Data not saved");
    r.term.key("Enter").key("Esc").key("Enter"); // the editor again: leave it, yes
    MEDIT(r.dosPath("ro.txt"));
    EXPECT_EQ(r.get("ro.txt"), "keep\r\n");
}

// After a failed save the editor comes back with the text and the cursor where they were: a
// second Ctrl-W saves, and Esc asks before the text is given up.
TEST(FileEditor, AFailedSaveKeepsTheTextInTheEditor) {
    for (const bool saveAgain : {true, false}) {
        SCOPED_TRACE(saveAgain ? "saved again" : "left with Esc");
        EditorRig r;
        r.put("x", "");
        const std::string dir = r.dosPath("x");
        const std::string name = dir.substr(0, dir.size() - 1) + "NEW.TXT";
        r.dos().failNext(Dos::Operation::Write, name);
        r.term.type("ab").key("Ctrl-W");
        r.expectOnScreen("Disk Write Error, Possible full disk condition");
        r.term.key("Enter").then([&] {
            EXPECT_TRUE(r.screenHas("Press Cntl W to Save and Exit"));
            EXPECT_TRUE(r.screenHas("\xB3" "ab ")) << "the text is still there";
        });
        if (saveAgain) {
            r.term.type("c").key("Ctrl-W");
            r.expectOnScreen("File successfully saved");
            r.term.key("Enter");
        } else {
            r.term.key("Esc");
            r.expectOnScreen("Changes have been made. Abandon Edit?");
            r.term.key("Enter");
        }
        MEDIT(name);
        EXPECT_EQ(r.get("NEW.TXT"), saveAgain ? "abc" : "");
        EXPECT_FALSE(r.screenHas("Press Cntl W")) << "the editor is gone";
    }
}

TEST(FileEditor, AbandoningOrSavingNothingLeavesTheFile) {
    {
        SCOPED_TRACE("Esc after a change, answered yes");
        EditorRig r;
        r.put("f.txt", "one\n");
        r.term.type("X").key("Esc");
        r.expectOnScreen("Changes have been made. Abandon Edit?");
        r.term.key("Enter");
        MEDIT(r.dosPath("f.txt"));
        EXPECT_EQ(r.get("f.txt"), "one\n");
    }
    {
        SCOPED_TRACE("Esc answered no goes on editing");
        EditorRig r;
        r.put("f.txt", "one\n");
        r.term.type("X").key("Esc").type("n").type("Y").key("Ctrl-W").key("Enter");
        MEDIT(r.dosPath("f.txt"));
        EXPECT_EQ(r.get("f.txt"), "XYone\n");
    }
    {
        SCOPED_TRACE("an emptied text is not written");
        EditorRig r;
        r.put("f.txt", "ab");
        r.term.key("Del").key("Del").key("Ctrl-W");
        MEDIT(r.dosPath("f.txt"));
        EXPECT_EQ(r.get("f.txt"), "ab");
    }
}

TEST(FileEditor, FilesItCannotTakeAreRefused) {
    for (const bool setting : {false, true}) {
        SCOPED_TRACE(setting ? "larger than QUILLOX_EDIT_MAX" : "larger than 16 MiB");
        EditorRig r(setting ? settingsWith({{"QUILLOX_EDIT_MAX", "64K"}}) : MachineSettings{});
        r.put("big.txt", std::string(setting ? (64 << 10) + 1 : (16 << 20) + 1, 'x'));
        const std::string name = r.dosPath("big.txt");
        // Named by its Linux path (shortened from the left when the box is too narrow).
        r.expectOnScreen("Not enough memory available to edit ").expectOnScreen("/big.txt");
        r.term.key("Enter");
        MEDIT(name);
    }
    {
        SCOPED_TRACE("cannot be read");
        EditorRig r;
        r.put("f.txt", "one\n");
        const std::string name = r.dosPath("f.txt");
        r.dos().failNext(Dos::Operation::Read, r.path("f.txt"));
        r.expectOnScreen("Unable to read ").expectOnScreen("/f.txt");
        r.term.key("Enter");
        MEDIT(name);
        EXPECT_EQ(r.get("f.txt"), "one\n");
    }
}

TEST(FileEditor, AMegabyteOfUtf8OpensAndIsEditedByCharacters) {
    // Far more than the emulated PC's 640 KB could hold; the limit is the host's.
    std::string line = "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xE2\x82\xAC";
    std::string text;
    while (text.size() < (1 << 20)) text += line + "\n";
    EditorRig r;
    r.put("utf8.txt", text);
    r.term.then([&] { EXPECT_TRUE(r.screenHas("Gr\x81\xE1" "e aus K\x94ln \xFE")) << "one cell a character"; });
    // On the first line: End, Backspace takes the euro sign, Left three times steps over
    // "ln ", Backspace takes the "ö", and "o" is typed in its place.
    r.term.key("End").key("Backspace").key("Left").key("Left").key("Left").key("Backspace").type("o").key("Ctrl-W");
    r.expectOnScreen("File successfully saved");
    r.term.key("Enter");
    MEDIT(r.dosPath("utf8.txt"));
    std::string expected = text;
    expected.replace(0, line.size(), "Gr\xC3\xBC\xC3\x9F" "e aus Koln ");
    const std::string saved = r.get("utf8.txt");
    EXPECT_EQ(saved.size(), expected.size());
    EXPECT_TRUE(saved == expected) << saved.substr(0, 40); // no diff of a megabyte
}

TEST(FileEditor, TheLineNumberOfALongFileIsShownWhole) {
    // The line indicator on the frame's bottom row: a number past four digits is not cut, and
    // the frame is whole again when it is back to four.
    std::string text;
    for (int i = 0; i < 123456; ++i) text += "x\n";
    EditorRig r;
    r.put("lines.txt", text);
    const auto indicator = [&r] { return r.text(22, 49, 29); };
    r.term.key("Ctrl-PgDn").then([&] { EXPECT_EQ(indicator(), "[Line: 123457 Col: 1  ]" + std::string(6, '\xC4')); });
    r.term.key("Ctrl-PgUp").then([&] { EXPECT_EQ(indicator(), "[Line: 1    Col: 1  ]" + std::string(8, '\xC4')); });
    r.term.key("Esc");
    MEDIT(r.dosPath("lines.txt"));
}

TEST(FileEditor, ANewNameStartsEmptyAndIsCreated) {
    EditorRig r;
    r.put("x", "");
    const std::string dir = r.dosPath("x");
    const std::string name = dir.substr(0, dir.size() - 1) + "NEW.TXT";
    r.term.type("hi").key("Ctrl-W").key("Enter");
    MEDIT(name);
    EXPECT_EQ(r.get("NEW.TXT"), "hi");
}

} // namespace
} // namespace qx::testing
