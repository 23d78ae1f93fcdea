// The bar of prompts: keys, letters, the mouse, the exits and the message line.
#include <gtest/gtest.h>

#include "dialogs_rig.h"
#include "ui/dialogs.h"

namespace qx::testing {
namespace {

using host::kLeftButton;

// Three prompts on row 2: " Files " at 10-16, " Edit " at 20-25, "  quit " at 30-36.
const std::vector<int> kRows{2, 2, 2};
const std::vector<int> kCols{10, 20, 30};
const std::vector<std::string> kPrompts{" Files ", " Edit ", "  quit "};
const std::vector<std::string> kMessages{"Work with files", "Change the menu", "Leave"};
constexpr int kMsgRow = 24;

int prompt(bool exits, int active = 1, int colour = -1) {
    return M_PROMPT(exits, active, kRows, kCols, kPrompts, colour, kMessages, kMsgRow);
}

// Which prompt is drawn in the highlight colour (0: none, -1: more than one).
int highlighted(int highlight = kEnh) {
    int found = 0;
    for (int i = 0; i < 3; ++i) {
        if (at(kRows[i], kCols[i]) == highlight) found = found ? -1 : i + 1;
    }
    return found;
}

TEST(Prompt, DrawsThePromptsAndTheActiveOnesMessage) {
    DialogRig r;
    r.term.then([] {
        EXPECT_EQ(text(2, 10, 7), " Files ");
        EXPECT_EQ(text(2, 20, 6), " Edit ");
        EXPECT_EQ(text(2, 30, 7), "  quit ");
        EXPECT_EQ(highlighted(), 2);
        EXPECT_TRUE(allAttr(2, 20, 6, kEnh));
        EXPECT_TRUE(allAttr(2, 10, 7, kStan));
        // Centred over the whole row: (80 - 15) / 2 = 32 blanks first.
        EXPECT_EQ(text(kMsgRow, 0, 80), std::string(32, ' ') + "Change the menu" + std::string(33, ' '));
        EXPECT_TRUE(allAttr(kMsgRow, 0, 80, kStan));
    });
    r.term.key("Right").then([] {
        EXPECT_EQ(highlighted(), 3);
        EXPECT_EQ(text(kMsgRow, 37, 5), "Leave");
    });
    r.term.key("Enter");
    EXPECT_EQ(prompt(false, 2), 3);
}

TEST(Prompt, GivenColourAndItsReverse) {
    DialogRig r;
    r.term.then([] {
        EXPECT_EQ(highlighted(ROLOC(0x3A)), 1);
        EXPECT_TRUE(allAttr(2, 20, 6, 0x3A));
        EXPECT_EQ(at(kMsgRow, 40), kStan); // the message stays in the standard attribute
    });
    r.term.key("Esc");
    EXPECT_EQ(prompt(false, 1, 0x3A), 0);
}

struct KeyCase {
    bool exits;
    int active;
    std::vector<const char*> keys;
    int result;
    int highlightAfter;
};

class PromptKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PromptKeys, ActsOnKeys) {
    const KeyCase& c = GetParam();
    DialogRig r;
    for (const char* k : c.keys) r.term.key(k);
    EXPECT_EQ(prompt(c.exits, c.active), c.result);
    EXPECT_EQ(highlighted(), c.highlightAfter);
    EXPECT_TRUE(r.term.scriptDone());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PromptKeys,
    ::testing::Values(KeyCase{false, 1, {"Enter"}, 1, 1}, KeyCase{false, 2, {"PgDn"}, 2, 2},
                      KeyCase{false, 3, {"PgUp"}, 3, 3}, KeyCase{false, 2, {"Esc"}, 0, 2},
                      KeyCase{false, 1, {"Right", "Right", "Enter"}, 3, 3},
                      KeyCase{false, 3, {"Down", "Enter"}, 1, 1},        // wraps from the last
                      KeyCase{false, 1, {"Left", "Enter"}, 3, 3},        // wraps from the first
                      KeyCase{false, 1, {"Up", "Up", "Enter"}, 2, 2},
                      KeyCase{false, 2, {"End", "Home", "Enter"}, 1, 1},
                      KeyCase{false, 1, {"End", "Enter"}, 3, 3},
                      KeyCase{true, 1, {"Left"}, -2, 3},                 // the highlight moved first
                      KeyCase{true, 3, {"Right"}, -3, 1},
                      KeyCase{true, 1, {"Down", "Up", "Enter"}, 1, 1},   // Up and Down do not exit
                      KeyCase{false, 1, {"q"}, 3, 3},                    // first non-blank letter
                      KeyCase{false, 1, {"E"}, 2, 2},                    // any case
                      KeyCase{false, 1, {"e"}, 2, 2},
                      KeyCase{false, 1, {"x", "Tab", "F2", "Enter"}, 1, 1},
                      KeyCase{false, 9, {"Enter"}, 3, 3}));              // active beyond the end

TEST(Prompt, LetterPicksTheFirstMatchingPrompt) {
    DialogRig r;
    const std::vector<std::string> prompts{"Alpha", "  beta", "Bravo", "beta"};
    const std::vector<int> rows{1, 2, 3, 4}, cols{0, 0, 0, 0};
    r.term.key("B");
    EXPECT_EQ(M_PROMPT(false, 4, rows, cols, prompts), 2);
}

TEST(Prompt, MouseHoverMovesAndClickChooses) {
    DialogRig r;
    r.term.then([] {}).mouse(2, 36, 0).then([] {
        EXPECT_EQ(highlighted(), 3);
        EXPECT_EQ(text(kMsgRow, 37, 5), "Leave");
    });
    r.term.mouse(2, 17, 0).then([] { EXPECT_EQ(highlighted(), 3); }); // between prompts
    r.term.key("Enter");
    EXPECT_EQ(prompt(false), 3);

    r.term.then([] {}).click(2, 20);
    EXPECT_EQ(prompt(false, 3), 2);
    EXPECT_FALSE(ISBUTTON_(0)); // it waited for the release
}

// Press and release in one read: only the driver's press count tells of the click.
TEST(Prompt, AQuickClickChoosesOrLeavesAsAClickDoes) {
    {
        DialogRig r;
        r.term.then([] {}).quickClick(2, 32);
        EXPECT_EQ(prompt(false), 3);
    }
    {
        DialogRig r;
        r.term.then([] {}).quickClick(10, 10);
        EXPECT_EQ(prompt(true), -1);
        EXPECT_EQ(LASTKEY(), kEsc);
    }
}

TEST(Prompt, PointerRestingOnAPromptDoesNotUndoTheKeys) {
    DialogRig r;
    r.term.mouse(2, 12, 0);
    r.m.idle();
    r.term.key("Right").key("Enter");
    EXPECT_EQ(prompt(false), 2);
    r.term.then([] {}).click(2, 12); // a click there still chooses it
    EXPECT_EQ(prompt(false, 3), 1);
}

TEST(Prompt, ClickOutsideThePrompts) {
    {
        DialogRig r;
        r.term.then([] {}).click(10, 10).key("Esc");
        EXPECT_EQ(prompt(false), 0); // ignored without exits
    }
    {
        DialogRig r;
        r.term.then([] {}).mouse(10, 10, kLeftButton); // answered on the press
        EXPECT_EQ(prompt(true), -1);
        EXPECT_EQ(LASTKEY(), kEsc);
    }
}

TEST(Prompt, WithoutMessagesTheMessageRowIsLeftAlone) {
    DialogRig r;
    CLS(0x07, ".");
    r.term.key("Right").key("Enter");
    EXPECT_EQ(M_PROMPT(false, 1, kRows, kCols, kPrompts), 2);
    EXPECT_EQ(text(0, 0, 80), std::string(80, '.'));
    EXPECT_EQ(text(24, 0, 80), std::string(80, '.'));
}

TEST(Prompt, EmptyBarReturnsAtOnce) {
    DialogRig r;
    EXPECT_EQ(M_PROMPT(true, 1, {}, {}, {}), 0);
}

} // namespace
} // namespace qx::testing
