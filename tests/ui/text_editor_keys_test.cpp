// The text editor's keys: moving, typing, breaking and joining lines, and what comes back.
#include <gtest/gtest.h>

#include "text_editor_rig.h"

namespace qx {
namespace {

using test::EditorRig;

constexpr int kTop = 2, kLeft = 10, kBottom = 6, kRight = 29;

TextEditResult edit(EditorRig& r, const std::string& text, std::vector<std::string> keys,
                    TextEditOptions o = {}) {
    keys.push_back("Ctrl-W");
    r.keys(keys);
    if (o.lineLength == 0) o.lineLength = 256;
    return EDITTEXT(text, kTop, kLeft, kBottom, kRight, o);
}

TEST(TextEditorKeys, EditingKeys) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> keys;
        std::string result;
    };
    const Case cases[] = {
        {"typing inserts at the cursor", "abc", {"Right", "x", "y"}, "axybc"},
        {"typing at the end appends", "ab", {"End", "c"}, "abc"},
        {"overwrite replaces, and appends at the line end", "abc", {"Ins", "x", "y", "z", "w"}, "xyzw"},
        {"Enter breaks the line with CR LF", "abcd", {"Right", "Right", "Enter"}, "ab\r\ncd"},
        {"Backspace at a line start joins the lines", "ab\r\ncd", {"Down", "Backspace"}, "abcd"},
        {"Backspace at the text start does nothing", "ab", {"Backspace"}, "ab"},
        {"Del removes the byte under the cursor", "abc", {"Del"}, "bc"},
        {"Del at a line end joins the next line", "ab\ncd", {"End", "Del"}, "abcd"},
        {"the joined line keeps the later line end", "ab\r\ncd\nef", {"End", "Del"}, "abcd\nef"},
        {"Ctrl-Y removes the line and its break", "one\r\ntwo\r\nthree", {"Down", "Ctrl-Y"}, "one\r\nthree"},
        {"Ctrl-Y on the last line empties it", "one\r\ntwo", {"Down", "Ctrl-Y"}, "one\r\n"},
        {"Ctrl-T removes to the next word", "one two three", {"Ctrl-T"}, "two three"},
        {"Up and Down keep the column", "abcdef\r\nab\r\nabcdef", {"End", "Down", "Down", "x"}, "abcdef\r\nab\r\nabcdefx"},
        {"Down on a shorter line goes to its end", "abcdef\r\nab", {"End", "Down", "x"}, "abcdef\r\nabx"},
        {"Left at a line start goes to the end of the line above", "ab\r\ncd", {"Down", "Left", "x"}, "abx\r\ncd"},
        {"Right at a line end goes to the next line", "ab\r\ncd", {"End", "Right", "x"}, "ab\r\nxcd"},
        {"Home", "abc", {"End", "Home", "x"}, "xabc"},
        {"Ctrl-Right and Ctrl-Left by words", "one two three", {"Ctrl-Right", "Ctrl-Right", "x", "Ctrl-Left", "Ctrl-Left", "y"},
         "one ytwo xthree"},
        {"Ctrl-Right into the next line's first word", "one\r\n  two", {"Ctrl-Right", "x"}, "one\r\n  xtwo"},
        {"Ctrl-PgDn and Ctrl-PgUp: end and start of the text", "a\r\nb\r\nc", {"Ctrl-PgDn", "x", "Ctrl-PgUp", "y"},
         "ya\r\nb\r\ncx"},
        {"Tab types a tab", "ab", {"Tab"}, "\tab"},
        {"PgDn moves a window down", "0\n1\n2\n3\n4\n5\n6\n7", {"PgDn", "x"}, "0\n1\n2\n3\n4\nx5\n6\n7"},
        {"PgUp moves a window up", "0\n1\n2\n3\n4\n5\n6\n7", {"Ctrl-PgDn", "PgUp", "Home", "x"}, "0\n1\nx2\n3\n4\n5\n6\n7"},
        {"function and Alt keys change nothing", "ab", {"F3", "Alt-Q", "Shift-Tab", "x"}, "xab"},
        {"a character typed with Alt and the keypad", "a", {"\xE9"}, "\xE9" "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorRig r;
        const TextEditResult res = edit(r, c.text, c.keys);
        EXPECT_TRUE(res.saved);
        EXPECT_EQ(res.plain, c.result);
        EXPECT_EQ(res.text, c.result); // no line was wrapped
    }
}

TEST(TextEditorKeys, TheCommandTextEditCasesComeBackAsTyped) {
    EditorRig r;
    // Two command lines and the empty line after them; nothing changed comes back the same.
    r.term.then([&] {
        EXPECT_EQ(r.text(kTop, kLeft, 7), "cd \\wp ");
        EXPECT_EQ(r.text(kTop + 1, kLeft, 3), "wp ");
    });
    r.keys({"Ctrl-W"});
    EXPECT_EQ(MEMOEDIT("cd \\wp\r\nwp\r\n", kTop, kLeft, kBottom, kRight), "cd \\wp\r\nwp\r\n");
}

TEST(TextEditorKeys, EscGivesBackTheTextAsItWasGiven) {
    EditorRig r;
    r.keys({"x", "Enter", "Esc"});
    const TextEditResult res = EDITTEXT("abc", kTop, kLeft, kBottom, kRight);
    EXPECT_FALSE(res.saved);
    EXPECT_TRUE(res.changed);
    EXPECT_EQ(res.text, "abc");
    EXPECT_EQ(res.plain, "abc");
}

TEST(TextEditorKeys, TheTypedLineEndIsTheCallers) {
    EditorRig r;
    TextEditOptions o;
    o.typedBreak = std::string(TEXTLINEEND("one\ntwo\n"));
    EXPECT_EQ(edit(r, "one\ntwo\n", {"End", "Enter", "x"}, o).plain, "one\nx\ntwo\n");
    EXPECT_EQ(TEXTLINEEND("a\r\nb\nc"), "\r\n");
    EXPECT_EQ(TEXTLINEEND("no line end"), "\r\n");
}

} // namespace
} // namespace qx
