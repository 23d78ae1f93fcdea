// The text editor's window: scrolling with the cursor, where it starts, the hardware cursor,
// and insert mode shown through the status indicators.
#include <gtest/gtest.h>

#include "platform/bda.h"
#include "text_editor_rig.h"

namespace qx {
namespace {

using test::EditorRig;

constexpr int kTop = 2, kLeft = 10, kBottom = 4, kRight = 17; // 3 rows of 8 columns

std::string numberedLines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

TEST(TextEditorWindow, ScrollsToKeepTheCursorInside) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> keys;
        std::vector<std::string> rows;
        int cursorRow, cursorCol; // on the screen
    };
    const Case cases[] = {
        {"the start", numberedLines(9), {}, {"line 1  ", "line 2  ", "line 3  "}, 2, 10},
        {"down past the bottom", numberedLines(9), {"Down", "Down", "Down", "Down"}, {"line 3  ", "line 4  ", "line 5  "}, 4, 10},
        {"back up past the top", numberedLines(9), {"Ctrl-PgDn", "Ctrl-PgUp"}, {"line 1  ", "line 2  ", "line 3  "}, 2, 10},
        {"a page down", numberedLines(9), {"PgDn"}, {"line 4  ", "line 5  ", "line 6  "}, 2, 10},
        {"a page down on the last page stays on the last line", numberedLines(4), {"PgDn", "PgDn"}, {"        ", "        ", "        "}, 2, 10},
        {"Ctrl-Home: the window's top line", numberedLines(9), {"PgDn", "Down", "End", "Ctrl-Home"}, {"line 4  ", "line 5  ", "line 6  "}, 2, 10},
        {"a line wider than the window scrolls sideways", "abcdefghijklmnop", {"End"}, {"jklmnop ", "        ", "        "}, 2, 17},
        {"and back", "abcdefghijklmnop", {"End", "Home"}, {"abcdefgh", "        ", "        "}, 2, 10},
        {"tabs take their columns", "\tab\tc", {"End"}, {"  ab  c ", "        ", "        "}, 2, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorRig r;
        r.keys(c.keys).term.then([&] {
            EXPECT_EQ(r.rows(kTop, kLeft, kBottom, kRight), c.rows);
            EXPECT_EQ(CSRROW(), c.cursorRow);
            EXPECT_EQ(CSRCOL(), c.cursorCol);
        });
        r.keys({"Esc"});
        TextEditOptions o;
        o.lineLength = 256;
        EDITTEXT(c.text, kTop, kLeft, kBottom, kRight, o);
    }
}

TEST(TextEditorWindow, StartsAtTheGivenLineColumnAndWindowPlace) {
    EditorRig r;
    TextEditOptions o;
    o.lineLength = 256;
    o.line = 6;
    o.col = 3;
    o.winRow = 1;
    o.winCol = 3;
    r.term.then([&] {
        EXPECT_EQ(r.rows(kTop, kLeft, kBottom, kRight), (std::vector<std::string>{"line 5  ", "line 6  ", "line 7  "}));
        EXPECT_EQ(CSRROW(), 3);
        EXPECT_EQ(CSRCOL(), 13);
    });
    r.keys({"x", "Ctrl-W"});
    const TextEditResult res = EDITTEXT(numberedLines(9), kTop, kLeft, kBottom, kRight, o);
    EXPECT_EQ(res.line, 6);
    EXPECT_EQ(res.col, 4);
    EXPECT_NE(res.plain.find("linxe 6"), std::string::npos);
}

TEST(TextEditorWindow, InsKeepsTheSharedInsertModeAndTheIndicatorShowsIt) {
    EditorRig r;
    SETINSMODE(false);
    INSTEXT(0, 20, "[Insert]", 0x1F);
    BLANKTEXT("\xC4");
    KEYSTAT(true);
    const auto biosInsert = [&] { return (r.m.rb(bda::kShiftFlags) & 0x80) != 0; };
    r.term.then([&] { EXPECT_FALSE(biosInsert()); });
    r.keys({"a", "Ins"}).term.waitTicks(2).then([&] {
        EXPECT_TRUE(INSMODE());
        EXPECT_TRUE(biosInsert());
        EXPECT_EQ(r.text(0, 20, 8), "[Insert]");
    });
    r.keys({"Home", "b", "Ins"}).term.waitTicks(2).then([&] {
        EXPECT_FALSE(INSMODE());
        EXPECT_EQ(r.text(0, 20, 8), std::string(8, '\xC4'));
    });
    r.keys({"c", "Ctrl-W"});
    EXPECT_EQ(MEMOEDIT("xyz", kTop, kLeft, kBottom, kRight), "bcyz"); // a overwrote x, b went in before it, c overwrote a
    KEYSTAT(false);
}

} // namespace
} // namespace qx
