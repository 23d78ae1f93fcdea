// The display-only form: layout in the window, soft breaks, what is cut, and that it reads
// no key.
#include <gtest/gtest.h>

#include "text_editor_rig.h"

namespace qx {
namespace {

using test::EditorRig;

TEST(TextShow, LaysTheTextOutInTheWindow) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> rows; // the 3 x 8 window at rows 2-4, columns 5-12
    };
    const Case cases[] = {
        {"lines and line ends of every kind", "ab\r\ncd\nef\rgh", {"ab      ", "cd      ", "ef      "}},
        {"wrapped at the last blank", "one two three", {"one two ", "three   ", "        "}},
        {"a word longer than the window is cut", "abcdefghijk", {"abcdefgh", "ijk     ", "        "}},
        {"lines beyond the window are not shown", "1\n2\n3\n4\n5", {"1       ", "2       ", "3       "}},
        {"a soft break breaks the line where it stands", "ab\x8D\ncd", {"ab      ", "cd      ", "        "}},
        {"a tab reaches the next tab stop", "a\tb\tc", {"a   b   ", "c       ", "        "}},
        {"bytes shown one cell each, a NUL as a blank", std::string("\xC5\x8D" "x\0y", 5),
         {"\xC5\x8Dx y   ", "        ", "        "}},
        {"an empty text clears the window", "", {"        ", "        ", "        "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorRig r;
        CLS(0x07, "#");
        MEMOSHOW(c.text, 2, 5, 4, 12, 0x4E);
        EXPECT_EQ(r.rows(2, 5, 4, 12), c.rows);
        EXPECT_EQ(r.attrAt(3, 12), 0x4E);
        EXPECT_EQ(r.text(2, 4, 1), "#"); // nothing outside the window
        EXPECT_EQ(r.text(2, 13, 1), "#");
        EXPECT_EQ(r.text(5, 5, 1), "#");
    }
}

TEST(TextShow, UsesTheStandardColourAndReadsNoKey) {
    EditorRig r;
    r.term.type("x"); // left in the queue: the form never reads it
    STANDARD(0x30);
    MEMOSHOW("text", 0, 0, 0, 9);
    EXPECT_EQ(r.text(0, 0, 4), "text");
    EXPECT_EQ(r.attrAt(0, 0), 0x30);
    EXPECT_FALSE(r.term.scriptDone());
    EXPECT_EQ(READKEY(), 'x');
}

TEST(TextShow, KeepsTheBytes8D0AWhenTheyAreNoSoftBreaks) {
    EditorRig r;
    MEMOSHOW("\xC5\x8D\nz", 0, 0, 1, 9, -1, false);
    EXPECT_EQ(r.text(0, 0, 3), "\xC5\x8D ");
    EXPECT_EQ(r.text(1, 0, 2), "z ");
}

} // namespace
} // namespace qx
