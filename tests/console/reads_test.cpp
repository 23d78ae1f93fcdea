#include <gtest/gtest.h>

#include <vector>

#include "console_rig.h"
#include "platform/bda.h"
#include "platform/expr_calls.h"

namespace qx {
namespace {

using testing::ConsoleRig;

// One character names a typed character; anything longer is a key name.
void script(host::HeadlessTerminal& term, const std::vector<std::string>& keys) {
    for (const auto& k : keys) {
        if (k.size() == 1) term.type(k);
        else term.key(k.c_str());
    }
}

TEST(Reads, EditingKeys) {
    const struct {
        const char* name;
        std::string start;
        std::vector<std::string> keys; // Enter is added at the end
        std::string expect;
    } cases[] = {
        {"overwrite", "abc  ", {"x"}, "xbc  "},
        {"insert loses the last", "abc", {"Ins", "X"}, "Xab"},
        {"del", "abcde", {"Del"}, "bcde "},
        {"backspace", "abcde", {"Right", "Right", "BS", "X"}, "aXde "},
        {"backspace at 0", "abc", {"BS", "X"}, "Xbc"},
        {"ctrl-y", "abcde", {"Right", "Ctrl-Y"}, "a    "},
        {"ctrl-u", "abc", {"x", "y", "Ctrl-U", "Z"}, "Zbc"},
        {"ctrl-t", "one two three", {"Ctrl-T"}, "two three    "},
        {"ctrl-t last word", "one two", {"Right", "Right", "Right", "Right", "Ctrl-T"}, "one    "},
        {"ctrl-right", "one two", {"Ctrl-Right", "X"}, "one Xwo"},
        {"ctrl-right without a next word", "one  ", {"Ctrl-Right", "X"}, "Xne  "},
        {"ctrl-f", "one two", {"Ctrl-F", "X"}, "one Xwo"},
        {"ctrl-left", "one two", {"End", "Ctrl-Left", "X"}, "one Xwo"},
        {"ctrl-a", "one two", {"End", "Ctrl-A", "X"}, "one Xwo"},
        {"home", "one two", {"End", "Home", "X"}, "Xne two"},
        {"end", "ab   ", {"End", "X"}, "abX  "},
        {"end twice", "ab   ", {"End", "End", "X"}, "ab  X"},
        {"end on a blank text", "     ", {"Right", "Right", "End", "X"}, "X    "},
        {"end on a blank text from 0", "     ", {"End", "X"}, "    X"},
        {"right stops at the last position", "ab", {"Right", "Right", "Right", "X"}, "aX"},
        {"typing on the last position stays", "ab", {"Right", "X", "Y"}, "aY"},
        {"left stops at 0", "ab", {"Left", "X"}, "Xb"},
        {"other keys are ignored", "abc", {"Alt-X", "Tab", "F2"}, "abc"},
    };
    for (const auto& c : cases) {
        ConsoleRig r;
        script(r.term, c.keys);
        r.term.key("Enter");
        std::string text = c.start;
        EXPECT_EQ(READS(3, 5, text, 0x1E), 13) << c.name;
        EXPECT_EQ(text, c.expect) << c.name;
        EXPECT_EQ(r.text(3, 5, static_cast<int>(text.size())), c.expect) << c.name;
    }
}

TEST(Reads, OverwriteInsertEndAndEscape) {
    ConsoleRig r;
    std::string text = "abc  ";
    r.m.setShiftFlags(0x80);
    r.term.then([&] {
        EXPECT_EQ(r.m.shiftFlags() & 0x80, 0); // starts in overwrite mode
        EXPECT_EQ(CSRROW(), 2);
        EXPECT_EQ(CSRCOL(), 10);
    });
    r.term.type("x").then([&] { EXPECT_EQ(text, "xbc  "); });
    r.term.key("Ins").type("y").then([&] { EXPECT_EQ(text, "xybc "); });
    r.term.key("End").then([&] { EXPECT_EQ(CSRCOL(), 14); });
    r.term.key("Esc");
    EXPECT_EQ(READS(2, 10, text, 0x70), 27);
    EXPECT_EQ(text, "abc  ");
    EXPECT_EQ(r.text(2, 10, 5), "abc  ");
    EXPECT_EQ(r.attr(2, 10), 0x70);
    EXPECT_EQ(CSRCOL(), 10);
}

TEST(Reads, ExitKeysEndTheEditWithTheirCode) {
    const std::pair<const char*, int> cases[] = {{"Enter", 13}, {"Up", 5},        {"Down", 24},
                                                 {"PgUp", 18},  {"PgDn", 3},      {"Ctrl-End", 23},
                                                 {"Ctrl-Home", 29}};
    for (const auto& [name, code] : cases) {
        ConsoleRig r;
        r.term.type("q").key(name);
        std::string text = "abc";
        EXPECT_EQ(READS(0, 0, text), code) << name;
        EXPECT_EQ(text, "qbc") << name;
    }
}

TEST(Reads, ConditionDecidesWhetherAnExitKeyEnds) {
    ConsoleRig r;
    int asked = 0;
    r.m.expressions().define("valid", [&] { return ++asked >= 2; });
    r.term.key("Enter").type("z").key("Enter");
    std::string text = "abc";
    EXPECT_EQ(READS(0, 0, text, 0, "valid()"), 13);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(text, "zbc"); // editing went on after the refused Enter
    r.term.key("Esc");
    EXPECT_EQ(READS(0, 0, text, 0, "valid()"), 27); // Esc does not ask
    EXPECT_EQ(asked, 2);
}

TEST(Reads, EmptyTextReturnsAtOnce) {
    ConsoleRig r;
    std::string text;
    EXPECT_EQ(READS(0, 0, text), 0); // no key scripted: it must not wait
}

TEST(Reads, InsertModeRaisesTheCursorAndTheShapeIsPutBack) {
    ConsoleRig r;
    CSRSET(6, 7);
    r.term.key("Ins").then([&] {
        EXPECT_EQ(CSRTOP(), 4);
        EXPECT_EQ(r.m.shiftFlags() & 0x80, 0x80);
    });
    r.term.key("Ins").then([&] {
        EXPECT_EQ(CSRTOP(), 6);
        EXPECT_EQ(r.m.shiftFlags() & 0x80, 0);
    });
    r.term.key("Ins").key("Enter");
    std::string text = "abc";
    EXPECT_EQ(READS(0, 0, text), 13);
    EXPECT_EQ(CSRTOP(), 6);
    EXPECT_EQ(CSRBOT(), 7);
}

TEST(Reads, HotKeysRunDuringTheEditAndWideFieldsWrapTheCursor) {
    ConsoleRig r;
    int helps = 0;
    SETKEY(28, [&](const std::string&, int, const std::string&) { ++helps; });
    std::string text(10, '.');
    r.term.key("F1");
    for (int i = 0; i < 6; ++i) r.term.key("Right");
    r.term.then([&] {
        EXPECT_EQ(CSRROW(), 1);
        EXPECT_EQ(CSRCOL(), 1);
    });
    r.term.key("Enter");
    EXPECT_EQ(READS(0, 75, text), 13);
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(r.text(1, 0, 5), ".....");
}

} // namespace
} // namespace qx
