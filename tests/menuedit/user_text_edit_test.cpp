// The menu editor on the user's text: names shown as letters, typed names stored in the
// menu's coding, the bytes of what is not edited kept, and a byte-order mark kept on save.
#include "menuedit_rig.h"

namespace qx::testing {
namespace {

TEST(UserTextEdit, TheEditorsListsAndQuestionsShowUtf8NamesAsLetters) {
    MenuEditRig r;
    r.menu({"#1]Caf\xC3\xA9 cr\xC3\xA8me]@2]", "#2]\xC3\x89t\xC3\xA9]echo \xC3\xA9t\xC3\xA9]"});
    r.term.key("F10");
    r.expectOnScreen("  Caf\x82 cr\x8Ame  ");
    r.term.key("Enter"); // the sub-menu's list, under its name
    r.expectOnScreen("  \x90t\x82  ");
    chooseDelete(r);
    r.term.key("Enter");
    r.expectOnScreen("Delete \x90t\x82?");
    r.term.type("n");
    r.term.key("Enter").key("Enter"); // the sub-menu again, and its entry's command list
    r.expectOnScreen("[Modify Menu - \x90t\x82]");
    r.term.key("Esc");
    r.leaveEditorAndQuit();
    r.runEditor();
}

TEST(UserTextEdit, ATypedNameIsStoredInTheMenusCoding) {
    const struct {
        const char* what;
        std::string entry, stored;
    } cases[] = {
        {"a UTF-8 menu", "Caf\xC3\xA9]caf\xC3\xA9]", "Caf\xC3\xA9 Men\xC3\xBC]@3]"},
        {"a plain ASCII menu", "Cafe]cafe]", "Caf\xC3\xA9 Men\xC3\xBC]@3]"},
        {"a CP437 menu", "Caf\x82]caf\x82]", "Caf\x82 Men\x81]@3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuEditRig r;
        r.menu({"#1]" + c.entry, "Games]@2]", "#2]Chess]chess]"});
        r.term.key("F10");
        chooseAdd(r);
        r.term.type("Caf\x82 Men\x81").key("Enter"); // as the keyboard gives é and ü
        r.expectOnScreen("Add Caf\x82 Men\x81?");
        r.term.key("Enter").type("n").key("Enter");
        r.leaveEditorAndQuit();
        r.runEditor();
        EXPECT_NE(r.get("Quillox.dat").find("\r\n" + c.stored + "\r\n"), std::string::npos) << r.get("Quillox.dat");
    }
}

TEST(UserTextEdit, ANewEntryTypedWithAccentsIsStoredInTheMenusCodingAndRunsAsTyped) {
    const struct {
        const char* what;
        std::string entry, stored, batch;
    } cases[] = {
        {"a UTF-8 menu", "\xC3\x89t\xC3\xA9]x]", "Caf\xC3\xA9 Men\xC3\xBC]echo \xC3\x87" "a marche]",
         "echo \xC3\x87" "a marche\r\n"},
        {"a CP437 menu", "\x90t\x82]x]", "Caf\x82 Men\x81]echo \x80" "a marche]", "echo \x80" "a marche\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuEditRig r;
        r.menu({"#1]" + c.entry});
        r.term.key("F10");
        chooseAdd(r);
        r.term.type("Caf\x82 Men\x81").key("Enter").key("Enter").key("Enter"); // Add? yes; a program? yes
        r.expectOnScreen("[Modify Menu - Caf\x82 Men\x81]");
        r.term.type("echo \x80" "a marche").key("Ctrl-W");
        r.expectOnScreen("Menu Commands Successfully Changed");
        r.term.key("Enter");
        r.leaveEditorAndQuit();
        r.runEditor();
        EXPECT_NE(r.get("Quillox.dat").find("\r\n" + c.stored + "\r\n"), std::string::npos) << r.get("Quillox.dat");

        // The next start sorts it first and runs it as it was typed.
        ShellRig again;
        again.put("Quillox.dat", r.get("Quillox.dat"));
        again.put("Quillox.prm", std::string(kColourLine) + "\r\n");
        again.term.key("Enter");
        again.run();
        EXPECT_EQ(again.get("thetemp.bat"), c.batch);
    }
}

TEST(UserTextEdit, ACommandListIsEditedByCharactersAndItsPasswordKept) {
    MenuEditRig r;
    r.menu({"#1]Secret]echo \xC3\xA9t\xC3\xA9]\xB3\xD0\xD6"});
    r.term.key("F10").key("Down").key("Enter"); // after "  Hot Functions  "
    r.expectOnScreen("echo \x82t\x82");
    r.term.key("End").key("Backspace").type("e").key("Ctrl-W").key("Enter");
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]Secret]echo \xC3\xA9te]\xB3\xD0\xD6"}));
}

// A command list whose file line would be too long (each é two bytes in a UTF-8 menu) is
// refused, and the editor comes back with the typed text and the cursor after it: the user
// can shorten it and save again, or leave after the question.
TEST(UserTextEdit, ARefusedCommandListStaysInTheEditor) {
    const std::string menu = fileOf({"#1]Caf\xC3\xA9]echo caf\xC3\xA9]"});
    std::string e8;
    for (int i = 0; i < 240; ++i) e8 += "\xC3\xA9";
    const struct {
        const char* what;
        std::function<void(MenuEditRig&)> after;
        std::string file;
    } cases[] = {
        {"shortened and saved", [](MenuEditRig& r) {
             for (int i = 0; i < 10; ++i) r.term.key("Backspace");
             r.term.key("Ctrl-W");
             r.expectOnScreen("Menu Commands Successfully Changed");
             r.term.key("Enter");
         }, fileOf({"#1]Caf\xC3\xA9]echo caf\xC3\xA9" + e8 + "]"})},
        {"saved again as it is", [](MenuEditRig& r) {
             r.term.key("Ctrl-W");
             r.expectOnScreen("Menu line too long or holds a control character");
             r.term.key("Enter").key("Esc").key("Enter");
         }, menu},
        {"left with Esc", [](MenuEditRig& r) {
             r.term.key("Esc");
             r.expectOnScreen("Changes have been made. Abandon Edit?");
             r.term.key("Enter");
         }, menu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuEditRig r;
        r.put("Quillox.dat", menu);
        r.put("Quillox.prm", std::string(kColourLine) + "\r\n");
        r.term.key("F10").key("Enter").key("End"); // before "  Hot Functions  "
        r.term.type(std::string(250, '\x82')).key("Ctrl-W"); // as the keyboard gives é
        r.expectOnScreen("Menu line too long or holds a control character");
        r.term.key("Enter");
        // The text wraps at its blank: the cursor stands after the last é of the second line.
        r.expectOnScreen("[Modify Menu - Caf\x82]").expectOnScreen("\x82\x82\x82\x82 ");
        r.expectOnScreen("[Line: 2    Col: 255]").expectNotOnScreen("Menu line too long");
        c.after(r);
        r.expectNotOnScreen("[Modify Menu");
        r.leaveEditorAndQuit();
        r.runEditor();
        EXPECT_EQ(r.get("Quillox.dat"), c.file);
    }
}

TEST(UserTextEdit, ARenamedNameKeepsTheBytesOfWhatWasNotEdited) {
    MenuEditRig r;
    // The euro sign has no PC glyph: it shows as a block and must come back as it was.
    r.menu({"#1]Prix en \xE2\x82\xAC]prix]"});
    r.term.key("F10");
    chooseModify(r);
    r.term.key("Down").key("Enter"); // after "  Hot Functions  "
    r.expectOnScreen("Prix en \xFE");
    r.term.key("Home").type("p").key("End").type("!").key("Enter");
    r.leaveEditorAndQuit();
    r.runEditor();
    EXPECT_EQ(r.get("Quillox.dat"), fileOf({"#1]prix en \xE2\x82\xAC!]prix]"}));
}

TEST(UserTextEdit, AnUnchangedEntryIsWrittenBackByteForByte) {
    // Added and deleted again: the file is written, every entry as it was read. A CP437
    // menu stays CP437; a UTF-8 menu keeps its byte-order mark.
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::string& file : {fileOf({"#1]Caf\x82]echo \x80" "a]", "Men\x81]@2]", "#2]\x9A" "ber]x]\xB3\xD0\xD6"}),
                                    bom + fileOf({"#1]Caf\xC3\xA9]echo \xC3\x87" "a]", "#h]M\xC3\xA9t\xC3\xA9o]w]"})}) {
        MenuEditRig r;
        r.put("Quillox.dat", file);
        r.put("Quillox.prm", std::string(kColourLine) + "\r\n");
        r.term.key("F10");
        chooseAdd(r);
        r.term.type("Zzz").key("Enter").key("Enter").type("n").key("Enter");
        chooseDelete(r);
        r.term.key("Ctrl-End").key("Enter").key("Enter").key("Enter"); // Zzz stands last; yes; Item Deleted
        r.leaveEditorAndQuit();
        r.runEditor();
        EXPECT_EQ(r.get("Quillox.dat"), file);
        EXPECT_EQ(r.get("quillox.bak"), file);
    }
}

} // namespace
} // namespace qx::testing
