// The one-line input field: editing keys, its fixed width, the keys that leave it, the mask.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_codes.h"
#include "console_rig.h"
#include "ui/input_field.h"

namespace qx {
namespace {

using FieldRig = testing::ConsoleRig;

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

// A typed blank is a character too: the mask shows where characters are, never which.
TEST(InputField, TheMaskShowsAStarPerCharacterTypedBlanksIncluded) {
    struct Case {
        const char* what;
        const char* given;
        std::vector<const char*> keys; // a name of one key, or a text typed
        const char* shown;
        const char* result;
    } cases[] = {
        {"blank inside", "", {"se cret"}, "*******   ", "se cret   "},
        {"blanks at the end", "", {"ab  "}, "****      ", "ab        "},
        {"backspace takes the star", "", {"ab ", "Backspace"}, "**        ", "ab        "},
        {"Del pulls the rest left", "", {"a b", "Home", "Del"}, "**        ", " b        "},
        {"Ctrl-Y clears from the cursor", "", {"a bc", "Left", "Left", "Ctrl-Y"}, "**        ", "a         "},
        {"insert shifts the stars", "", {"ab", "Home", "Ins", " "}, "***       ", " ab       "},
        {"given text shows its characters", "pw", {}, "**        ", "pw        "},
    };
    for (const Case& c : cases) {
        FieldRig r;
        for (const char* k : c.keys) {
            if (std::string(k).size() > 1 && std::isupper(static_cast<unsigned char>(k[0]))) r.term.key(k);
            else r.term.type(k);
        }
        r.term.then([&] { EXPECT_EQ(r.text(7, 20, 10), c.shown) << c.what; }).key("Enter");
        FieldOptions o;
        o.masked = true;
        EXPECT_EQ(GETFIELD(7, 20, 10, c.given, o), c.result) << c.what;
        if (INSMODE()) SETINSMODE(false);
    }
}

// The user's text: one character a cell, its bytes kept unless edited, typed characters
// stored in the field's coding.
TEST(InputField, TheUsersTextIsEditedByCharactersInItsCoding) {
    using usertext::Coding;
    struct Case {
        const char* what;
        std::string given;
        Coding coding;
        std::vector<std::string> keys; // a name of one key, or a text typed (PC bytes)
        std::string shown, result;
    } cases[] = {
        {"shown as glyphs, kept as bytes", "Caf\xC3\xA9 \xE2\x82\xAC", Coding::Utf8, {}, "Caf\x82 \xFE    ",
         "Caf\xC3\xA9 \xE2\x82\xAC    "},
        {"typed into UTF-8", "Caf", Coding::Utf8, {"End", "\x82 Men\x81"}, "Caf\x82 Men\x81 ",
         "Caf\xC3\xA9 Men\xC3\xBC "},
        {"typed into CP437", "Caf", Coding::Cp437, {"End", "\x82"}, "Caf\x82      ", "Caf\x82      "},
        {"Del takes a whole character", "\xC3\xA9t\xC3\xA9", Coding::Utf8, {"Del"}, "t\x82        ",
         "t\xC3\xA9        "},
        {"cursor steps over characters", "\xE2\x82\xAC\xC3\xA9x", Coding::Utf8, {"Right", "Right", "y"},
         "\xFE\x82y       ", "\xE2\x82\xAC\xC3\xA9y       "},
        {"cut to the width in characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         Coding::Utf8, {}, std::string(10, '\x82'), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    for (const Case& c : cases) {
        FieldRig r;
        for (const std::string& k : c.keys) {
            if (k.size() > 1 && std::isupper(static_cast<unsigned char>(k[0]))) r.term.key(k.c_str());
            else r.term.type(k);
        }
        r.term.then([&] { EXPECT_EQ(r.text(7, 20, 10), c.shown) << c.what; }).key("Enter");
        FieldOptions o;
        o.coding = c.coding;
        EXPECT_EQ(GETFIELD(7, 20, 10, c.given, o), c.result) << c.what;
        r.term.key("Esc");
        EXPECT_EQ(GETFIELD(7, 20, 10, c.given, o), fieldText(c.given, 10, c.coding)) << c.what << ": as given";
    }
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
