// The message boxes and the yes/no question, on a headless 80 x 25 screen.
#include <gtest/gtest.h>

#include "dialogs_rig.h"
#include "ui/dialogs.h"

namespace qx::testing {
namespace {

using host::kLeftButton;

const std::string kFrame = chars({213, 205, 184, 179, 190, 205, 212, 179}); // M_FRAME() at start-up

// The corners of a box drawn with kFrame.
void expectFrame(int top, int left, int bottom, int right, int attr) {
    EXPECT_EQ(ch(top, left), 213);
    EXPECT_EQ(ch(top, left + 1), 205);
    EXPECT_EQ(ch(top, right), 184);
    EXPECT_EQ(ch(top + 1, right), 179);
    EXPECT_EQ(ch(bottom, right), 190);
    EXPECT_EQ(ch(bottom, left), 212);
    EXPECT_EQ(ch(top + 1, left), 179);
    EXPECT_EQ(at(top, left), attr);
    EXPECT_EQ(at(bottom, right), attr);
}

struct WidthCase {
    std::string text;
    int left, right;    // box columns
    int textCol;        // where the text's first character is
    std::string shown;  // what appears there
};

class DisplayWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(DisplayWidth, BoxIsCentredAroundTheFittedText) {
    const WidthCase& c = GetParam();
    DialogRig r;
    CLS(0x07, ".");
    bool checked = false;
    r.term.then([&] {
        checked = true;
        expectFrame(10, c.left, 16, c.right, kStan);
        EXPECT_EQ(ch(10, c.left - 1), '.');
        EXPECT_EQ(ch(10, c.right + 1), '.');
        EXPECT_EQ(text(11, c.textCol, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(text(11, c.left + 1, c.textCol - c.left - 1), std::string(c.textCol - c.left - 1, ' '));
        EXPECT_TRUE(allAttr(11, c.left, c.right - c.left + 1, kStan));
        // The OK button in the highlight colour, in the middle of the screen.
        EXPECT_EQ(ch(13, 38), 213);
        EXPECT_EQ(ch(15, 43), 190);
        EXPECT_EQ(text(14, 39, 4), " OK ");
        EXPECT_TRUE(allAttr(13, 38, 6, kEnh));
        EXPECT_TRUE(allAttr(14, 38, 6, kEnh));
    });
    r.term.key("Enter");
    EXPECT_EQ(M_DISPLAY(c.text), 0);
    EXPECT_TRUE(checked);
}

const std::string k100 = [] {
    std::string s;
    for (int i = 0; i < 100; ++i) s.push_back(static_cast<char>('a' + i % 26));
    return s;
}();

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DisplayWidth,
    ::testing::Values(
        // 20 characters: rows 10-16, columns 27-53, text at column 31.
        WidthCase{"Twenty chars of text", 27, 53, 31, "Twenty chars of text"},
        // 3 characters centred in 16: a box 23 columns wide, the text 6 places into the field.
        WidthCase{"abc", 29, 51, 39, "abc"},
        // 15 characters: padded to 16.
        WidthCase{"fifteen chars!!", 29, 51, 33, "fifteen chars!!"},
        // 16 characters exactly: not padded.
        WidthCase{"sixteen chars ok", 29, 51, 33, "sixteen chars ok"},
        // Too long: cut to MAXCOL() - 9 = 70 characters.
        WidthCase{k100, 2, 78, 6, k100.substr(0, 70)}));

TEST(Dialogs, DisplayDrawsItsShadowAndLeavesItsImageWithoutRegister22) {
    DialogRig r;
    CLS(0x07, ".");
    r.term.key("x");
    M_DISPLAY("Twenty chars of text");
    // Shadow position 3: the column right of the box and the row below it, characters kept.
    for (int row = 11; row <= 17; ++row) {
        EXPECT_EQ(at(row, 54), kShadow) << row;
        EXPECT_EQ(ch(row, 54), '.');
    }
    EXPECT_TRUE(allAttr(17, 28, 27, kShadow));
    EXPECT_EQ(at(17, 27), 0x07);
    EXPECT_EQ(at(10, 54), 0x07);
    expectFrame(10, 27, 16, 53, kStan); // still on the screen
}

TEST(Dialogs, DisplayConsumesTheKeyOrEndsOnALeftPress) {
    {
        DialogRig r;
        r.term.key("x");
        EXPECT_EQ(M_DISPLAY("message"), 0);
        EXPECT_EQ(LASTKEY(), 'x');
        EXPECT_EQ(INKEY(), 0);
    }
    {
        DialogRig r;
        r.term.then([] {}).mouse(2, 3, host::kRightButton).mouse(2, 3, 0).then([&] {
            expectFrame(10, 29, 16, 51, kStan); // a right press does not end it
        });
        r.term.mouse(0, 0, kLeftButton);
        EXPECT_EQ(M_DISPLAY("message"), 0);
        EXPECT_TRUE(r.term.scriptDone()); // it ended on the left press, not before
    }
}

TEST(Dialogs, DisplayIgnoresTheReleaseOfAPressMadeBeforeIt) {
    DialogRig r;
    r.term.mouse(5, 5, kLeftButton);
    r.m.idle();
    ASSERT_TRUE(ISBUTTON_(0));
    CLS(0x07, ".");
    bool stillOpen = false;
    // The box appears only once the button is up.
    r.term.then([] { EXPECT_EQ(text(10, 0, 80), std::string(80, '.')); });
    r.term.mouse(5, 5, 0).then([&] { stillOpen = true; }).key("Enter");
    M_DISPLAY("message");
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(r.term.scriptDone());
}

TEST(Dialogs, DisplayWorksWithoutAMouse) {
    DialogRig r(false);
    ASSERT_FALSE(ISMOUSE());
    r.term.click(12, 40).key("Esc");
    EXPECT_EQ(M_DISPLAY("message"), 0);
    EXPECT_EQ(LASTKEY(), kEsc);
}

TEST(Dialogs, DisplayHidesTheCursorWhileOpenAndDisp2LeavesIt) {
    DialogRig r;
    CSRON();
    r.term.then([] { EXPECT_FALSE(ISCURSOR()); }).key("Enter");
    M_DISPLAY("message");
    EXPECT_TRUE(ISCURSOR()); // a field edited under the message keeps its cursor
    r.term.then([] { EXPECT_TRUE(ISCURSOR()); }).key("Enter");
    M_DISP2("one", "two");
    EXPECT_TRUE(ISCURSOR());
    CSROFF();
    r.term.key("Enter");
    M_DISPLAY("message");
    EXPECT_FALSE(ISCURSOR());
}

TEST(Dialogs, Disp2CentresTheShorterLineToTheLongerOne) {
    DialogRig r;
    bool checked = false;
    r.term.then([&] {
        checked = true;
        // 20 characters: rows 9-16, columns 27-53; the button one row lower than M_DISPLAY's.
        expectFrame(9, 27, 16, 53, 0x30);
        EXPECT_EQ(text(10, 31, 20), std::string(7, ' ') + "Hello" + std::string(8, ' '));
        EXPECT_EQ(text(11, 31, 20), "A longer second line");
        EXPECT_EQ(ch(13, 38), 213);
        EXPECT_EQ(ch(15, 43), 190);
        EXPECT_EQ(text(14, 39, 4), " OK ");
        EXPECT_EQ(at(10, 31), 0x30);
        EXPECT_EQ(at(14, 39), ROLOC(0x30)); // a given colour: the button in its reverse
    });
    r.term.key("Enter");
    M_DISP2("Hello", "A longer second line", 0x30);
    EXPECT_TRUE(checked);
}

TEST(Dialogs, Disp2FitsBothLinesTogether) {
    DialogRig r;
    // Both short: "ab" is centred to 5 first, then both in 16.
    r.term.then([] {
        expectFrame(9, 29, 16, 51, kStan);
        EXPECT_EQ(text(10, 33, 16), std::string(6, ' ') + "ab" + std::string(8, ' '));
        EXPECT_EQ(text(11, 33, 16), std::string(5, ' ') + "abcde" + std::string(6, ' '));
    }).key("Enter");
    M_DISP2("ab", "abcde");
    // The longer line cut to 70: the shorter is centred in those 70 and stays whole.
    const std::string sixty(60, 'z');
    r.term.then([&] {
        expectFrame(9, 2, 16, 78, kStan);
        EXPECT_EQ(text(10, 6, 70), k100.substr(0, 70));
        EXPECT_EQ(text(11, 6, 70), std::string(5, ' ') + sixty + std::string(5, ' '));
    }).key("Enter");
    M_DISP2(k100, sixty);
}

TEST(Dialogs, MessageDrawsAtOnceWithTheTextAsItIs) {
    DialogRig r;
    M_DATA(kRestoreUnder, 1);
    CLS(0x07, ".");
    EXPECT_TRUE(M_MESSAGE("Working", 0x2E)); // no script: it must not wait
    // 7 characters, not padded: columns 33-46, rows 10-14, the text on the middle row.
    expectFrame(10, 33, 14, 46, 0x2E);
    EXPECT_EQ(text(12, 34, 12), "   Working  ");
    EXPECT_EQ(ch(10, 32), '.');
    EXPECT_EQ(ch(10, 47), '.');
    EXPECT_EQ(at(15, 46), kShadow);
    // Wider than the screen: cut so that the box spans the whole width.
    EXPECT_TRUE(M_MESSAGE(k100));
    expectFrame(10, 0, 14, 79, kStan);
    EXPECT_EQ(text(12, 4, 73), k100.substr(0, 73));
}

// ---------------------------------------------------------------- M_QUERY

// "Exit the program?" (17 characters): box rows 10-16, columns 28-51; Yes at 30-36, No at 44-50.
const std::string kQuestion = "Exit the program?";
constexpr int kYesCol = 30, kNoCol = 44, kButtonRow = 14;

void expectSelected(bool yes) {
    EXPECT_EQ(at(kButtonRow, kYesCol + 1), yes ? kEnh : kStan);
    EXPECT_EQ(at(13, kYesCol), yes ? kEnh : kStan);
    EXPECT_EQ(at(kButtonRow, kNoCol + 1), yes ? kStan : kEnh);
    EXPECT_EQ(at(15, kNoCol + 6), yes ? kStan : kEnh);
}

TEST(Query, DrawsTheQuestionAndBothButtons) {
    DialogRig r;
    bool checked = false;
    r.term.then([&] {
        checked = true;
        expectFrame(10, 28, 16, 51, kStan);
        EXPECT_EQ(text(11, 32, 17), kQuestion);
        EXPECT_EQ(text(kButtonRow, kYesCol + 1, 5), " Yes ");
        EXPECT_EQ(text(kButtonRow, kNoCol + 1, 5), " No  ");
        EXPECT_EQ(ch(13, kYesCol), 213);
        EXPECT_EQ(ch(15, kYesCol + 6), 190);
        EXPECT_EQ(ch(13, kNoCol), 213);
        EXPECT_EQ(ch(15, kNoCol + 6), 190);
        expectSelected(true);
        EXPECT_FALSE(ISCURSOR());
    });
    r.term.key("Enter");
    CSRON();
    EXPECT_TRUE(M_QUERY(kQuestion));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(ISCURSOR()); // back as it was
}

struct KeyCase {
    std::vector<const char*> keys;
    bool answer;
    int lastKey;
};

class QueryKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QueryKeys, AnswersByKey) {
    const KeyCase& c = GetParam();
    DialogRig r;
    for (const char* k : c.keys) r.term.key(k);
    EXPECT_EQ(M_QUERY(kQuestion), c.answer);
    EXPECT_EQ(LASTKEY(), c.lastKey);
    EXPECT_TRUE(r.term.scriptDone());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, QueryKeys,
                         ::testing::Values(KeyCase{{"Enter"}, true, 13}, KeyCase{{"Esc"}, false, 27},
                                           KeyCase{{"y"}, true, 'y'}, KeyCase{{"Y"}, true, 'Y'},
                                           KeyCase{{"n"}, false, 'n'}, KeyCase{{"N"}, false, 'N'},
                                           KeyCase{{"Right", "Enter"}, false, 13},
                                           KeyCase{{"Down", "PgDn"}, false, 3},
                                           KeyCase{{"End", "Left", "PgUp"}, true, 18},
                                           KeyCase{{"Right", "Up", "Enter"}, true, 13},
                                           KeyCase{{"Right", "Home", "Enter"}, true, 13},
                                           KeyCase{{"x", "Tab", "Enter"}, true, 13}));

TEST(Query, SelectionIsRedrawnAsItMoves) {
    DialogRig r;
    r.term.key("Right").then([] { expectSelected(false); });
    r.term.key("Left").then([] { expectSelected(true); });
    r.term.key("Esc");
    EXPECT_FALSE(M_QUERY(kQuestion));
}

TEST(Query, AnswersByClickOnAButton) {
    DialogRig r;
    r.term.then([] {}).click(kButtonRow, kYesCol + 3);
    EXPECT_TRUE(M_QUERY(kQuestion));
    EXPECT_EQ(LASTKEY(), 'Y');
    r.term.then([] {}).mouse(13, kNoCol + 6, kLeftButton); // answered on the press
    EXPECT_FALSE(M_QUERY(kQuestion));
    EXPECT_EQ(LASTKEY(), 'N');
}

// Press and release in one read of terminal input: the button is already up when the question
// looks, and only the driver's press count tells of the click.
TEST(Query, AQuickClickAnswersAsAClickDoes) {
    struct Case {
        const char* what;
        int row, col, register3;
        bool answer;
        int lastKey;
    } cases[] = {
        {"Yes", kButtonRow, kYesCol + 3, 0, true, 'Y'},
        {"No", 13, kNoCol + 6, 0, false, 'N'},
        {"outside, clicks outside count", 2, 2, 1, false, kEsc},
    };
    for (const Case& c : cases) {
        DialogRig r;
        M_DATA(kCloseOnOutsideClick, c.register3);
        r.term.then([] {}).quickClick(c.row, c.col);
        EXPECT_EQ(M_QUERY(kQuestion), c.answer) << c.what;
        EXPECT_EQ(LASTKEY(), c.lastKey) << c.what;
    }
    DialogRig r;
    r.term.then([] {}).quickClick(2, 2).key("Enter");
    EXPECT_TRUE(M_QUERY(kQuestion)) << "outside is ignored unless clicks outside count";
}

TEST(Query, HoverOverNoSelectsIt) {
    DialogRig r;
    r.term.then([] {}).mouse(kButtonRow, kNoCol + 2, 0).then([] { expectSelected(false); });
    r.term.mouse(12, 40, 0).then([] { expectSelected(false); }); // elsewhere in the box: no change
    r.term.key("Enter");
    EXPECT_FALSE(M_QUERY(kQuestion));
}

TEST(Query, PointerRestingOnAButtonDoesNotUndoTheKeys) {
    DialogRig r;
    r.term.mouse(kButtonRow, kYesCol + 2, 0);
    r.m.idle();
    r.term.key("Right").key("Enter"); // the pointer stays on Yes
    EXPECT_FALSE(M_QUERY(kQuestion));
    r.term.then([] {}).mouse(kButtonRow, kNoCol + 2, 0).key("Left").key("Enter");
    EXPECT_TRUE(M_QUERY(kQuestion));
}

TEST(Query, ClickOutsideAnswersNoOnlyWithRegister3) {
    {
        DialogRig r;
        M_DATA(kCloseOnOutsideClick, 1);
        r.term.then([] {}).mouse(2, 2, kLeftButton); // answered on the press
        EXPECT_FALSE(M_QUERY(kQuestion));
        EXPECT_EQ(LASTKEY(), kEsc);
    }
    {
        DialogRig r;
        r.term.then([] {}).click(2, 2).click(12, 40).key("Enter"); // outside, then inside the box
        EXPECT_TRUE(M_QUERY(kQuestion));
        EXPECT_EQ(LASTKEY(), kEnter);
    }
}

TEST(Query, ButtonHeldWhenItOpensDoesNotAnswer) {
    DialogRig r;
    r.term.mouse(kButtonRow, kYesCol + 2, kLeftButton);
    r.m.idle();
    CLS(0x07, ".");
    bool waited = false;
    r.term.then([] { EXPECT_EQ(text(14, 0, 80), std::string(80, '.')); }); // drawn after the release
    r.term.mouse(kButtonRow, kYesCol + 2, 0).then([&] { waited = true; }).key("Esc");
    EXPECT_FALSE(M_QUERY(kQuestion));
    EXPECT_TRUE(waited);
}

// ---------------------------------------------------------------- the saved area

using Dialog = std::function<void(DialogRig&)>;
struct RestoreCase {
    const char* name;
    int shadow;
    Dialog run;
};

class Register22 : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(Register22, PutsBackTheScreenIncludingTheShadowCells) {
    const RestoreCase& c = GetParam();
    DialogRig r;
    M_DATA(kRestoreUnder, 1);
    M_DATA(kShadowPos, c.shadow);
    patternScreen();
    const std::string before = SAVESCREEN();
    bool changed = false;
    r.term.then([&] { changed = SAVESCREEN() != before; });
    c.run(r);
    EXPECT_TRUE(changed);
    EXPECT_EQ(SAVESCREEN(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, Register22,
    ::testing::Values(
        RestoreCase{"display_shadow3", 3, [](DialogRig& r) {
                        r.term.key("Enter");
                        M_DISPLAY("a message");
                    }},
        RestoreCase{"display_shadow7", 7, [](DialogRig& r) {
                        r.term.key("Enter");
                        M_DISPLAY(k100);
                    }},
        RestoreCase{"disp2_shadow1", 1, [](DialogRig& r) {
                        r.term.key("Enter");
                        M_DISP2("one", "two");
                    }},
        RestoreCase{"disp2_solid9", 256 + 9, [](DialogRig& r) {
                        r.term.key("Enter");
                        M_DISP2("one", k100);
                    }},
        RestoreCase{"query_shadow3", 3, [](DialogRig& r) {
                        r.term.key("Right").key("Enter");
                        EXPECT_FALSE(M_QUERY(kQuestion));
                    }},
        RestoreCase{"query_click", 9, [](DialogRig& r) {
                        r.term.then([] {}).mouse(kButtonRow, kNoCol + 1, kLeftButton);
                        EXPECT_FALSE(M_QUERY(kQuestion));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dialogs, SqueakSoundsTwoNotes) {
    DialogRig r;
    const int bells = r.term.bells();
    const std::uint32_t start = r.m.tickCount();
    EXPECT_EQ(M_SQUEAK(), 0);
    EXPECT_GE(r.m.tickCount() - start, 2u); // one tick each
    EXPECT_GT(r.term.bells(), bells);
}

} // namespace
} // namespace qx::testing
