// The one-line input field: editing keys, its fixed width, the keys that leave it, the mask.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/key_codes.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"
#include "ui/input_field.h"

namespace qx {
namespace {

struct FieldRig {
    host::FakeClock clock;
    host::HeadlessTerminal term{clock};
    Machine m{term, clock};
    ConsoleScope console{m};
    std::string text(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(m.rb(0xB8000 + (row * 80 + col + i) * 2));
        return s;
    }
};

TEST(InputField, EditingKeys) {
    struct Case {
        const char* what;
        std::string start;
        std::vector<const char*> keys; // a name of more than one character is a key name
        std::string result;
    };
    const Case cases[] = {
        {"typing overwrites", "abcde", {"x", "y"}, "xycde"},
        {"typing past the end stays on the last place", "", {"1", "2", "3", "4", "5", "6", "7"}, "12347"},
        {"backspace", "abc", {"End", "Backspace"}, "ab   "},
        {"delete", "abcde", {"Right", "Del"}, "acde "},
        {"insert mode shifts right and loses the last", "abcde", {"Ins", "x", "Ins"}, "xabcd"},
        {"home and end", "ab   ", {"End", "x", "Home", "y"}, "ybx  "},
        {"ctrl-y blanks to the end", "abcde", {"Right", "Right", "Ctrl-Y"}, "ab   "},
        {"left stops at the start", "abc", {"Left", "Left", "z"}, "zbc  "},
        {"function keys are ignored", "abc", {"F2", "Alt-Q", "q"}, "qbc  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldRig r;
        for (const char* k : c.keys) {
            if (std::string(k).size() == 1)
                r.term.type(k);
            else
                r.term.key(k);
        }
        r.term.key("Enter");
        EXPECT_EQ(GETFIELD(5, 10, 5, c.start), c.result);
        EXPECT_EQ(LASTKEY(), kEnter);
        if (INSMODE()) SETINSMODE(false);
    }
}

TEST(InputField, EscGivesBackTheStartingTextAndCursorKeysEndOnlyWhenAsked) {
    {
        FieldRig r;
        r.term.type("zz").key("Esc");
        EXPECT_EQ(GETFIELD(5, 10, 4, "ab"), "ab  ");
        EXPECT_EQ(LASTKEY(), kEsc);
    }
    {
        FieldRig r;
        r.term.type("z").key("Down").type("y").key("Enter");
        EXPECT_EQ(GETFIELD(5, 10, 4, "ab"), "zy  "); // Down is ignored: the edit goes on
    }
    {
        FieldRig r;
        r.term.type("z").key("Down");
        FieldOptions o;
        o.cursorKeysEnd = true;
        EXPECT_EQ(GETFIELD(5, 10, 4, "ab", o), "zb  ");
        EXPECT_EQ(LASTKEY(), kDown);
    }
}

TEST(InputField, TheMaskShowsAStarPerCharacterAndTheTextStaysHidden) {
    FieldRig r;
    r.term.type("se cret").then([&] { EXPECT_EQ(r.text(7, 20, 10), "** ****   "); }).key("Enter");
    FieldOptions o;
    o.masked = true;
    EXPECT_EQ(GETFIELD(7, 20, 10, "", o), "se cret   ");
}

TEST(InputField, TheFieldIsShownInPlaceAsItIsEdited) {
    FieldRig r;
    r.term.then([&] { EXPECT_EQ(r.text(3, 4, 6), "ab    "); });
    r.term.type("X").then([&] {
        EXPECT_EQ(r.text(3, 4, 6), "Xb    ");
        EXPECT_EQ(CSRCOL(), 5);
        EXPECT_EQ(CSRROW(), 3);
    });
    r.term.key("Enter");
    GETFIELD(3, 4, 6, "ab");
}

} // namespace
} // namespace qx
