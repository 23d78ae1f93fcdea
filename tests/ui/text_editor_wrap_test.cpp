// Word wrap: soft breaks made by the editor, told apart from the text's own bytes 8Dh 0Ah,
// wrapping again after edits, and UTF-8 texts coming back byte for byte.
#include <gtest/gtest.h>

#include "text_editor_rig.h"

namespace qx {
namespace {

using test::EditorRig;

constexpr int kTop = 2, kLeft = 10, kBottom = 6, kRight = 29;

TextEditResult edit(EditorRig& r, const std::string& text, std::vector<std::string> keys, int lineLength,
                    std::optional<usertext::Coding> userText = std::nullopt) {
    keys.push_back("Ctrl-W");
    r.keys(keys);
    TextEditOptions o;
    o.lineLength = lineLength;
    o.userText = userText;
    return EDITTEXT(text, kTop, kLeft, kBottom, kRight, o);
}

std::vector<std::string> chars(const std::string& s) {
    std::vector<std::string> v;
    for (char c : s) v.push_back(std::string(1, c));
    return v;
}

TEST(TextEditorWrap, WrapsAtTheLineLengthWithSoftBreaks) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> keys;
        int lineLength;
        std::string text8D;   // soft breaks as 8Dh 0Ah
        std::string plain;    // without them
        std::vector<std::string> rows; // the first window rows after the edit, 12 columns
        std::optional<usertext::Coding> userText = std::nullopt;
    };
    const Case cases[] = {
        {"typing past the line length wraps at the last blank", "", chars("one two three"), 10,
         "one two \x8D\nthree", "one two three", {"one two     ", "three       "}},
        {"a word longer than a line is cut", "", chars("abcdefghijkl"), 10, "abcdefghij\x8D\nkl", "abcdefghijkl",
         {"abcdefghij  ", "kl          "}},
        {"a long line is wrapped when it is opened", "aaa bbb ccc ddd", {}, 8, "aaa bbb \x8D\nccc ddd",
         "aaa bbb ccc ddd", {"aaa bbb     ", "ccc ddd     "}},
        {"blanks may hang past the line length", "aaaa    b", {}, 4, "aaaa    \x8D\nb", "aaaa    b",
         {"aaaa        ", "b           "}},
        {"typing at a paragraph's start moves words down", "aaa bbb ccc ddd", {"x", "x", "Space"}, 8,
         "xx aaa \x8D\nbbb ccc \x8D\nddd", "xx aaa bbb ccc ddd", {"xx aaa      ", "bbb ccc     ", "ddd         "}},
        {"deleting draws words back up", "aaa bbb ccc ddd", {"Del", "Del", "Del", "Del"}, 8, "bbb ccc \x8D\nddd",
         "bbb ccc ddd", {"bbb ccc     ", "ddd         "}},
        {"Backspace at a wrapped line's start removes the byte before the break", "aaa bbb", {"Down", "Backspace"}, 4,
         "aaab\x8D\nbb", "aaabbb", {"aaab        ", "bb          "}},
        {"Del at a wrapped line's end removes the next line's first byte", "aaa bbb", {"End", "Del"}, 4,
         "aaa \x8D\nbb", "aaa bb", {"aaa         ", "bb          "}},
        {"Enter at a wrapped line's start keeps no empty line", "aaa bbb", {"Down", "Enter"}, 4, "aaa \r\nbbb",
         "aaa \r\nbbb", {"aaa         ", "bbb         "}},
        {"a hard line end is never moved", "aaa\r\nbbb", {"End", "x", "y"}, 4, "aaax\x8D\ny\r\nbbb", "aaaxy\r\nbbb",
         {"aaax        ", "y           ", "bbb         "}},
        {"a cut is not made inside a UTF-8 character", "abcd\xC3\xB6", {}, 4, "abcd\x8D\n\xC3\xB6", "abcd\xC3\xB6",
         {"abcd        ", "\x94           "}, usertext::Coding::Utf8},
        {"a line length counts characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 x", {}, 4,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \x8D\nx", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 x", {"\x82\x82\x82\x82        ", "x           "},
         usertext::Coding::Utf8},
        {"Backspace at a wrapped line's start removes the character before the break", "abc\xC3\xA9x",
         {"Down", "Backspace"}, 4, "abcx", "abcx", {"abcx        "}, usertext::Coding::Utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorRig r;
        std::vector<std::string> keys = c.keys;
        const std::size_t n = c.rows.size();
        r.keys(keys).term.then([&] {
            for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(r.text(kTop + static_cast<int>(i), kLeft, 12), c.rows[i]) << i;
        });
        const TextEditResult res = edit(r, c.text, {}, c.lineLength, c.userText);
        EXPECT_EQ(res.text, c.text8D);
        EXPECT_EQ(res.plain, c.plain);
    }
}

TEST(TextEditorWrap, TheTextsOwnBytes8D0AAreNoSoftBreak) {
    // "ō" (C5 8D) before a line end, in a text that also wraps: as bytes, and as the user's
    // UTF-8 text, where it is one character without a PC glyph.
    const std::string text = "cost\xC5\x8D\nabc def ghi\xC5\x8D\r\nend";
    for (const bool user : {false, true}) {
        SCOPED_TRACE(user ? "the user's text" : "bytes");
        EditorRig r;
        const std::string o = user ? "\xFE " : "\xC5\x8D";
        r.term.then([&] {
            EXPECT_EQ(r.text(kTop, kLeft, 6), "cost" + o);
            EXPECT_EQ(r.text(kTop + 1, kLeft, 9), "abc def  ");
            EXPECT_EQ(r.text(kTop + 2, kLeft, 5), "ghi" + o);
        });
        const TextEditResult res =
            edit(r, text, {"Ctrl-PgDn", "!"}, 8, user ? std::optional(usertext::Coding::Utf8) : std::nullopt);
        EXPECT_EQ(res.plain, "cost\xC5\x8D\nabc def ghi\xC5\x8D\r\nend!");
        EXPECT_EQ(res.text, "cost\xC5\x8D\nabc def \x8D\nghi\xC5\x8D\r\nend!");
    }
}

TEST(TextEditorWrap, AUtf8TextComesBackByteForByteWhereItWasNotEdited) {
    const std::string text = "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC 5\r\nna\xC3\xAFve\ncaf\xC3\xA9\r\n";
    EditorRig r;
    // Each byte is a cell, shown as CP437: "ö" is the two characters C3 B6.
    r.term.then([&] { EXPECT_EQ(r.text(kTop, kLeft, 14), "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC 5 "); });
    const TextEditResult res = edit(r, text, {"Down", "End", "s", "Down", "Home", "Del", "Del", "C"}, 256);
    EXPECT_EQ(res.plain, "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC 5\r\nna\xC3\xAFves\nCf\xC3\xA9\r\n");
}

TEST(TextEditorWrap, MemoSoftBreaksCanBeTheEditorsOwn) {
    EditorRig r;
    r.keys({"Ctrl-W"});
    TextEditOptions o;
    o.textSoftBreaks = true;
    const TextEditResult res = EDITTEXT("one \x8D\ntwo", kTop, kLeft, kBottom, kRight, o);
    EXPECT_EQ(res.text, "one \x8D\ntwo");
    EXPECT_EQ(res.plain, "one two");
}

} // namespace
} // namespace qx
