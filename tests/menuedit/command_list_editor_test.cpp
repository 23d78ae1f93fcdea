// The command-list editor: command texts shown one command line per text line and turned
// back on saving, the password part kept, refusals, and the Save and Abort captions.
#include "dosfs/dosfs.h"
#include "editor_rig.h"
#include "menuedit/command_text.h"

namespace qx::testing {
namespace {

using menuedit::commandTextOf;
using menuedit::editorTextOf;

TEST(CommandText, EditorTextAndBack) {
    struct Case {
        const char* what;
        std::string plain; // from the editor, without its soft breaks
        std::optional<std::string> command;
    };
    const std::string pw = "\xB3\xD0\xD6"; // a password part: no "]" and no line break in it
    const std::string wide(448, 'x');
    const Case cases[] = {
        {"typed breaks end command lines", "cd \\wp\r\nwp\r\n", "cd \\wp]wp]"},
        {"a last line gets its ]", "a\r\nb", "a]b]"},
        {"an empty line in the middle", "a\r\n\r\nb\r\n", "a]]b]"},
        {"a ] typed in a line", "a]b", "a]b]"},
        {"LF alone is dropped", "a\nb\n", "ab]"},
        {"a line wider than the editor stays one", wide + "\r\nb", wide + "]b]"},
        {"the text's own 8D stays", "t\xC5\x8D\r\n", "t\xC5\x8D]"},
        {"a password part stays last", "run\r\n" + pw, "run]" + pw},
        {"breaks after the password part go", "run\r\n" + pw + "\r\n\r\n", "run]" + pw},
        {"a line after the password part goes before it", "run\r\n" + pw + "\r\nmore", "run]more]" + pw},
        {"lines after it in their order, an empty one kept", "run\r\n" + pw + "\r\na\r\n\r\nb\r\n\r\n",
         "run]a]]b]" + pw},
        {"the password line moved to the top", pw + "\r\nrun\r\n", "run]" + pw},
        {"only the last mark is the password's", "a\xB3" "b\r\n" + pw + "\r\nc", "a\xB3" "b]c]" + pw},
        {"the password line deleted", "run\r\nmore\r\n", "run]more]"},
        {"blank lines only", " \t\r\n\r\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(commandTextOf(c.plain), c.command);
    }
    EXPECT_EQ(editorTextOf("cd \\wp]wp]" + pw), "cd \\wp\r\nwp\r\n" + pw);
}

struct Entry {
    EditorRig r;
    // One main-menu entry and the hot-function table with a built-in.
    explicit Entry(const std::string& command) {
        ProgramState& s = program();
        s.MENU1 = {{"  Run  "}, {command}};
        s.MENUH = {{"  Clock  ", "  DOS Shell  "}, {"date]", "^D"}};
    }
    bool edit() { return MEDITIT(program().LINE_CMD1(), 1, program().OPTION1()); }
    std::string command() { return program().LINE_CMD1()[0]; }
};

// Keys of a script: a name of one character is typed.
void press(EditorRig& r, const std::vector<const char*>& keys) {
    for (const char* k : keys) {
        if (std::string(k).size() == 1)
            r.term.type(k);
        else
            r.term.key(k);
    }
}

TEST(CommandListEditor, SavingTurnsTheLinesBackIntoTheCommandText) {
    struct Case {
        const char* what;
        std::string command;
        std::vector<const char*> keys;
        std::string stored;
    };
    const std::string pw = "\xB3" + DECRYPT("pw");
    const std::string wide(448, 'w'); // shown over two editor lines
    const Case cases[] = {
        {"a line typed in front", "wp]", {"c", "d", "Enter"}, "cd]wp]"},
        {"the password part kept", "run]" + pw, {"x"}, "xrun]" + pw},
        {"a line added after the password line", "run]" + pw, {"Ctrl-PgDn", "Enter", "m", "o", "r", "e"},
         "run]more]" + pw},
        {"a wide command edited stays one", wide + "]", {"x"}, "x" + wide + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry e(c.command);
        e.r.expectOnScreen("[Modify Menu - Run]").expectOnScreen("Cntl W Saves & Exits");
        press(e.r, c.keys);
        e.r.term.key("Ctrl-W");
        e.r.expectOnScreen("Menu Commands Successfully Changed");
        e.r.term.key("Enter");
        EXPECT_TRUE(e.edit());
        EXPECT_EQ(e.command(), c.stored);
    }
}

// Ctrl-W without a change says nothing and stores nothing, so nothing is marked for saving.
TEST(CommandListEditor, CtrlWWithoutAChangeIsNoChange) {
    struct Case {
        const char* what;
        std::string command;
        std::vector<const char*> keys;
    };
    const std::string pw = "\xB3" + DECRYPT("pw");
    const Case cases[] = {
        {"nothing typed", "cd \\wp]wp]", {}},
        {"a command wider than the editor", std::string(448, 'w') + "]", {}},
        {"a wide command gone through", std::string(448, 'w') + "]", {"Ctrl-PgDn", "Ctrl-PgUp"}},
        {"typed and taken back", "run]", {"x", "Backspace"}},
        {"a break after the password part", "run]" + pw, {"Ctrl-PgDn", "Enter"}},
        {"a command without its last ]", "run]last", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry e(c.command);
        press(e.r, c.keys);
        e.r.term.key("Ctrl-W"); // the script ends here: a message would wait for a key in vain
        EXPECT_FALSE(e.edit());
        EXPECT_EQ(e.command(), c.command);
    }
}

TEST(CommandListEditor, LeavingWithoutAStoredListKeepsTheCommandText) {
    struct Case {
        const char* what;
        std::string command;
        std::function<void(EditorRig&)> keys;
    };
    const Case cases[] = {
        {"Esc at once asks nothing", "run]", [](EditorRig& r) { r.term.key("Esc"); }},
        {"Esc after a change, yes", "run]",
         [](EditorRig& r) {
             r.term.type("x").key("Esc");
             r.expectOnScreen("Changes have been made. Abandon Edit?");
             r.term.key("Enter");
         }},
        {"Alt-X after a change, yes", "run]", [](EditorRig& r) { r.term.type("x").key("Alt-X").key("Enter"); }},
        {"a text of blank lines saved", "]", [](EditorRig& r) { r.term.key("Enter").type("  ").key("Ctrl-W"); }},
        {"a line too long", std::string(500, 'a') + "]",
         [](EditorRig& r) {
             r.term.type(std::string(20, 'b')).key("Ctrl-W");
             r.expectOnScreen("Menu line too long or holds a control character");
             r.term.key("Enter").key("Esc").key("Enter"); // the editor again: leave it, yes
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry e(c.command);
        c.keys(e.r);
        EXPECT_FALSE(e.edit());
        EXPECT_EQ(e.command(), c.command);
    }
}

TEST(CommandListEditor, HotFunctionsRefuseWhatWouldTurnThemIntoBuiltIns) {
    {
        SCOPED_TRACE("a built-in");
        Entry e("run]");
        e.r.expectOnScreen("DOS Shell can not be modified");
        e.r.term.key("Enter");
        EXPECT_FALSE(MEDITIT(program().LINE_CMDH(), 2, program().OPTIONH()));
    }
    {
        SCOPED_TRACE("a user's entry given a ^ command");
        Entry e("run]");
        e.r.term.key("Ctrl-Y").type("^D").key("Ctrl-W");
        e.r.expectOnScreen("Hot Function commands can not begin with ^");
        e.r.term.key("Enter").key("Esc").key("Enter");
        EXPECT_FALSE(MEDITIT(program().LINE_CMDH(), 1, program().OPTIONH()));
        EXPECT_EQ(program().LINE_CMDH()[0], "date]");
    }
}

// A command text beginning with "^" is a built-in hot function: its entry could be neither
// edited nor deleted again, and the save leaves it out. A main-menu command "@h]" is the
// loader's own link, which the save leaves out as well.
TEST(CommandListEditor, CommandsTheMenuCouldNotKeepAreRefusedInEveryTable) {
    struct Case {
        const char* what;
        std::string table; // "1", "2" (a sub-menu) or "h"
        std::string typed;
        std::string message; // empty: stored
    };
    const Case cases[] = {
        {"main menu, ^", "1", "^D", "Menu Commands can not begin with ^"},
        {"main menu, ^ after blanks", "1", "  ^x", "Menu Commands can not begin with ^"},
        {"sub-menu, ^", "2", "^M", "Menu Commands can not begin with ^"},
        {"hot table, ^", "h", "^D", "Hot Function commands can not begin with ^"},
        {"main menu, the hot-function link", "1", "@h", "Menu Commands can not link to the Hot Functions Menu"},
        {"main menu, another link", "1", "@2", ""},
        {"sub-menu, @h is a command", "2", "@h", ""},
        {"a ^ later in the line", "2", "a^b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry e("run]");
        ProgramState& s = program();
        s.SUBMENUS["2"] = {{"  Sub  "}, {"run]"}};
        MenuTable& t = c.table == "1" ? s.MENU1 : c.table == "h" ? s.MENUH : s.SUBMENUS["2"];
        const std::string before = t.commands[0];
        e.r.term.key("Ctrl-Y").type(c.typed).key("Ctrl-W");
        e.r.expectOnScreen(c.message.empty() ? "Menu Commands Successfully Changed" : c.message);
        e.r.term.key("Enter");
        if (!c.message.empty()) e.r.term.key("Esc").key("Enter"); // refused: the editor again, left
        EXPECT_EQ(MEDITIT(t.commands, 1, t.options), c.message.empty());
        EXPECT_EQ(t.commands[0], c.message.empty() ? c.typed + "]" : before);
    }
}

TEST(CommandListEditor, ClicksOnTheCaptionsSaveOrAbort) {
    {
        SCOPED_TRACE("Save");
        Entry e("run]");
        e.r.term.type("x").click(21, 15);
        e.r.term.key("Enter");
        EXPECT_TRUE(e.edit());
        EXPECT_EQ(e.command(), "xrun]");
    }
    {
        SCOPED_TRACE("Abort");
        Entry e("run]");
        e.r.term.mouse(21, 50, host::kLeftButton); // the editor is gone before the release
        EXPECT_FALSE(e.edit());
        EXPECT_EQ(e.command(), "run]");
    }
    {
        SCOPED_TRACE("elsewhere: a warning tone, and editing goes on");
        Entry e("run]");
        e.r.term.click(10, 40);
        e.r.term.then([&] { EXPECT_GT(e.r.term.bells(), 0); });
        e.r.term.key("Esc");
        EXPECT_FALSE(e.edit());
    }
}

} // namespace
} // namespace qx::testing
