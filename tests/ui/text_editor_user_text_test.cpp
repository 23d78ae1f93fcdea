// The user's text in the editor: a UTF-8 line is one cell, one cursor step and one Del a
// character, typed characters go into each line in its coding, and every byte not edited
// comes back as it was.
#include <gtest/gtest.h>

#include "text_editor_rig.h"

namespace qx {
namespace {

using test::EditorRig;
using usertext::Coding;

constexpr int kTop = 2, kLeft = 10, kBottom = 6, kRight = 29;

TEST(TextEditorUserText, LinesAreEditedByCharactersInTheirCoding) {
    struct Case {
        const char* what;
        std::string text;
        Coding plain; // the coding of the text's plain ASCII lines
        std::vector<std::string> keys;
        std::string row0;   // the first window row after the keys, 12 columns
        int cursorCol;      // the hardware cursor's column in the window
        std::string result; // the text saved
    };
    const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC";
    const Case cases[] = {
        {"shown one cell a character", "Gr\xC3\xBC\xC3\x9F" "e " + euro + " 5", Coding::Utf8, {}, "Gr\x81\xE1" "e \xFE 5   ",
         0, "Gr\xC3\xBC\xC3\x9F" "e " + euro + " 5"},
        {"Right steps over a character", e + "a", Coding::Utf8, {"Right", "x"}, "\x82xa         ", 2, e + "xa"},
        {"Left steps back over one", "a" + euro, Coding::Utf8, {"End", "Left", "x"}, "ax\xFE         ", 2, "ax" + euro},
        {"Del takes a whole character", euro + "x", Coding::Utf8, {"Del"}, "x           ", 0, "x"},
        {"Backspace takes a whole character", "a" + e, Coding::Utf8, {"End", "Backspace"}, "a           ", 1, "a"},
        {"overwriting replaces a whole character", e + e, Coding::Utf8, {"Ins", "a", "Ins"}, "a\x82          ", 1, "a" + e},
        {"typed into a UTF-8 line", e, Coding::Cp437, {"End", "\x81"}, "\x82\x81          ", 2, e + "\xC3\xBC"},
        {"typed into a CP437 line", "\x82x", Coding::Utf8, {"\x81"}, "\x81\x82x         ", 1, "\x81\x82x"},
        {"typed into ASCII of a UTF-8 text", "ab", Coding::Utf8, {"\x82"}, "\x82" "ab         ", 1, e + "ab"},
        {"typed into ASCII of a CP437 text", "ab", Coding::Cp437, {"\x82"}, "\x82" "ab         ", 1, "\x82" "ab"},
        {"a new text", "", Coding::Utf8, {"\x80", "a"}, "\x80" "a          ", 2, "\xC3\x87" "a"},
        {"Down keeps the column in characters", e + e + e + "\r\nabcd", Coding::Utf8, {"Right", "Right", "Down", "X"},
         "\x82\x82\x82         ", 3, e + e + e + "\r\nabXcd"},
        {"a tab reaches its stop from a character's column", e + "\tx", Coding::Utf8, {"End"}, "\x82   x       ", 5,
         e + "\tx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorRig r;
        r.keys(c.keys).term.then([&] {
            EXPECT_EQ(r.text(kTop, kLeft, 12), c.row0);
            EXPECT_EQ(CSRCOL() - kLeft, c.cursorCol);
        });
        r.keys({"Ctrl-W"});
        TextEditOptions o;
        o.userText = c.plain;
        o.tabWidth = 4;
        const TextEditResult res = EDITTEXT(c.text, kTop, kLeft, kBottom, kRight, o);
        EXPECT_EQ(res.plain, c.result);
    }
}

TEST(TextEditorUserText, AMegabyteOfUtf8IsEditedByCharactersAndComesBackWhole) {
    // 20,000 lines of 52 bytes (26 characters of two bytes each): the last line edited.
    std::string line;
    for (int i = 0; i < 26; ++i) line += "\xC3\xA9";
    std::string text;
    for (int i = 0; i < 20000; ++i) text += line + "\n";
    ASSERT_GT(text.size(), 1'000'000u);
    EditorRig r;
    r.keys({"Ctrl-PgDn", "Up", "End", "Backspace", "\x81"}).term.then([&] {
        EXPECT_EQ(CSRCOL() - kLeft, 26) << "26 characters, one column each";
    });
    r.keys({"Ctrl-W"});
    TextEditOptions o;
    o.userText = Coding::Utf8;
    o.lineLength = 256;
    const TextEditResult res = EDITTEXT(text, kTop, kLeft, kBottom, 79, o);
    std::string expected = text;
    expected.replace(expected.size() - 3, 2, "\xC3\xBC");
    EXPECT_TRUE(res.plain == expected); // no diff of a megabyte
}

} // namespace
} // namespace qx
