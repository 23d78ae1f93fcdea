#include <gtest/gtest.h>


#include "dosfs/helper_screen.h"
#include "dosfs/strings.h"
#include "platform/dos/dos.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"
#include "platform/video_bios.h"
#include "machine_rig.h"
#include "settings_with.h"

namespace qx {
namespace {

TEST(Trim, AlltrimRemovesBlanksButNotTabs) {
    EXPECT_EQ(ALLTRIM("  \t  "), "\t");
    EXPECT_EQ(ALLTRIM("   "), "");
    EXPECT_EQ(ALLTRIM(""), "");
    EXPECT_EQ(ALLTRIM("  a b  "), "a b");
}

TEST(Trim, UntrimCutsOrFillsToExactLength) {
    struct Case { std::string_view s; int n; std::string_view fill; std::string want; };
    const Case cases[] = {
        {"Drive: C", 10, " ", "Drive: C  "},
        {"Drive: C", 3, " ", "Dri"},
        {"ab", 5, "*x", "ab***"},
        {"ab", 4, "", "ab  "},
        {"ab", -1, " ", ""},
        {"ab", 0, " ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UNTRIM(c.s, c.n, c.fill), c.want) << c.s << " " << c.n;
}

TEST(Trim, LeftAndRightClampTheCount) {
    EXPECT_EQ(LEFT("abc", 2), "ab");
    EXPECT_EQ(LEFT("abc", 9), "abc");
    EXPECT_EQ(LEFT("abc", -2), "");
    EXPECT_EQ(RIGHT("abc", 2), "bc");
    EXPECT_EQ(RIGHT("abc", 9), "abc");
    EXPECT_EQ(RIGHT("abc", -1), "");
}

TEST(Trim, StrcenterPadsOrTakesTheMiddle) {
    EXPECT_EQ(STRCENTER("OK", 16), std::string(7, ' ') + "OK" + std::string(7, ' '));
    EXPECT_EQ(STRCENTER("abcdef", 4), "bcde");
    EXPECT_EQ(STRCENTER("abc", 6, "-"), "-abc--"); // the odd fill goes to the right
    EXPECT_EQ(STRCENTER("abcde", 2), "bc");
    EXPECT_EQ(STRCENTER("x", 3, ""), " x ");
    EXPECT_EQ(STRCENTER("abc", -3), "");
}

TEST(Chars, CountFindSwapAndLast) {
    EXPECT_EQ(CHRCOUNT(']', "cd \\wp]wp]"), 2);
    EXPECT_EQ(CHRCOUNT("]x", "]]]"), 3);
    EXPECT_EQ(CHRCOUNT("", "abc"), 0);
    EXPECT_TRUE(CHRFOUND("ba", "abc"));
    EXPECT_FALSE(CHRFOUND("bd", "abc"));
    EXPECT_FALSE(CHRFOUND("", "abc"));
    EXPECT_FALSE(CHRFOUND("a", ""));
    EXPECT_EQ(CHRSWAP("a]b]", "]"), "ab");
    EXPECT_EQ(CHRSWAP("a]b]", "]", "/"), "a/b/");
    EXPECT_EQ(CHRSWAP("a]b]", "", "/"), "a]b]");
    EXPECT_EQ(ATLAST("\\", "C:\\UTIL\\MENU\\PROG.EXE"), 13);
    EXPECT_EQ(ATLAST('x', "abc"), 0);
    EXPECT_EQ(ATLAST("x", ""), 0);
    EXPECT_EQ(ATLAST("\xB3", "cmd]\xB3pw"), 5);
}

TEST(Chars, OccurenceCountsOverlaps) {
    EXPECT_EQ(OCCURENCE("aa", "aaa"), 2);
    EXPECT_EQ(OCCURENCE("ab", "abxab"), 2);
    EXPECT_EQ(OCCURENCE("", "abc"), 0);
    EXPECT_EQ(OCCURENCE("abcd", "abc"), 0);
}

TEST(Fields, StrextractWithOneDelimiter) {
    const std::string cmd = "cd \\wp]wp]";
    EXPECT_EQ(STREXTRACT(cmd, "]", 1), "cd \\wp");
    EXPECT_EQ(STREXTRACT(cmd, "]", 2), "wp");
    EXPECT_EQ(STREXTRACT(cmd, "]", 3), "");
    EXPECT_EQ(STREXTRACT(cmd, "]", 4), "");
    EXPECT_EQ(STREXTRACT(cmd, "]", 0), "");
    EXPECT_EQ(STREXTRACT("a,,c", ",", 2), "");
    EXPECT_EQ(STREXTRACT("a,,c", ",", 3), "c");
    EXPECT_EQ(STREXTRACT("abc", ",", 1), "abc");
}

TEST(Fields, StrextractBetweenTwoDifferentDelimiters) {
    EXPECT_EQ(STREXTRACT("x[one] y[two]", "[]", 1), "one");
    EXPECT_EQ(STREXTRACT("x[one] y[two]", "[]", 2), "two");
    EXPECT_EQ(STREXTRACT("x[one] y[two", "[]", 2), "two"); // no closing: to the end
    EXPECT_EQ(STREXTRACT("x[one]", "[]", 2), "");
}

TEST(Fields, StrextractEnclosedInPairs) {
    EXPECT_EQ(STREXTRACT("|a||b||c|", "||", 1), "a");
    EXPECT_EQ(STREXTRACT("|a||b||c|", "||", 3), "c");
    EXPECT_EQ(STREXTRACT("a||b|", "||", 2), "b"); // the first opening may be left out
    EXPECT_EQ(STREXTRACT("\"x\" \"y\"", "\"\"", 2), "y");
    EXPECT_EQ(STREXTRACT("|a|", "||", 2), "");
}

TEST(Fields, CommaGroupsTheDigitRunBeforeThePoint) {
    struct Case { std::string_view in, want; };
    const Case cases[] = {
        {"1234.5", "1,234.5"}, {"999", "999"},         {"-1234", "1,234"},
        {"  12345678", "12,345,678"}, {"1000000", "1,000,000"}, {".25", ".25"},
        {"", ""},              {"12a3456", "3,456"},   {"123456.789", "123,456.789"},
    };
    for (const auto& c : cases) EXPECT_EQ(COMMA(c.in), c.want) << c.in;
}

TEST(Fields, BitTestIsABitwiseAnd) {
    EXPECT_TRUE((TEST)(6, 2));
    EXPECT_FALSE((TEST)(4, 3));
    EXPECT_FALSE((TEST)(0, 0));
}

TEST(Fields, GetnumWalksAList) {
    std::string list = "3/1/2";
    EXPECT_EQ(GETNUM(list), "3");
    EXPECT_EQ(list, "1/2");
    EXPECT_EQ(GETNUM(list), "1");
    EXPECT_EQ(GETNUM(list), "2");
    EXPECT_EQ(list, "");
    EXPECT_EQ(GETNUM(list), "");

    std::string plus = "a/b+c";
    EXPECT_EQ(GETNUM(plus), "a/b"); // "+" wins over "/" when present
    EXPECT_EQ(plus, "c");
    std::string bar = "x+y|z";
    EXPECT_EQ(GETNUM(bar, true), "x+y");
    EXPECT_EQ(bar, "z");
}

TEST(Values, StrvalueOfEachType) {
    EXPECT_EQ(STRVALUE("abc"), "abc");
    EXPECT_EQ(STRVALUE(std::string("x y")), "x y");
    EXPECT_EQ(STRVALUE(true), "True");
    EXPECT_EQ(STRVALUE(false), "False");
    EXPECT_EQ(STRVALUE(12345678), "  12345678");
    EXPECT_EQ(COMMA(STRVALUE(12345678)), "12,345,678");
    EXPECT_EQ(STRVALUE(-5), "        -5");
    EXPECT_EQ(STRVALUE(2.5), "         2.50");
    EXPECT_EQ(STRVALUE(CalendarDate{2001, 3, 7, 3}), "03/07/01");
    EXPECT_EQ(STRVALUE(Memo{"long text"}), " ");
}

TEST(Arrays, MaximaAndTests) {
    EXPECT_EQ(AMAX(std::vector<int>{}), 0);
    EXPECT_EQ(AMAX(std::vector<int>{-3, 7, 2}), 7);
    EXPECT_EQ(AMAX(std::vector<int>{-3, -7}), -3);
    EXPECT_EQ(AMAXSTRLEN({}), 0);
    EXPECT_EQ(AMAXSTRLEN({"a", "abcd", ""}), 4);

    const std::vector<std::string> items = {"  Alpha", "  beta", "Beta", ""};
    EXPECT_EQ(ATEST("b", items), 2);
    EXPECT_EQ(ATEST('B', items, 3), 3);
    EXPECT_EQ(ATEST("a", items, 2), 0);
    EXPECT_EQ(ATEST("", items), 0);
    EXPECT_EQ(ATEST("b", items, 9), 0);
    EXPECT_EQ(ATEST(" ", items), 0); // blanks are skipped, never matched
}

TEST(Arrays, MarrysortKeepsPartnersTogether) {
    std::vector<std::string> options = {"zeta", "Alpha", "beta"};
    std::vector<std::string> commands = {"1", "2", "3"};
    EXPECT_TRUE(MARRYSORT(options, commands));
    EXPECT_EQ(options, (std::vector<std::string>{"Alpha", "beta", "zeta"}));
    EXPECT_EQ(commands, (std::vector<std::string>{"2", "3", "1"}));

    // Character codes: a start of a longer text first; bytes above 127 after ASCII.
    std::vector<std::string> a = {"\x82x", "ab", "a", "B"};
    std::vector<int> b = {1, 2, 3, 4};
    std::vector<std::string> c = {"p", "q", "r", "s"};
    std::vector<int> d = {10, 20, 30, 40};
    EXPECT_TRUE(MARRYSORT(a, b, c, d));
    EXPECT_EQ(a, (std::vector<std::string>{"B", "a", "ab", "\x82x"}));
    EXPECT_EQ(b, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(c, (std::vector<std::string>{"s", "r", "q", "p"}));
    EXPECT_EQ(d, (std::vector<int>{40, 30, 20, 10}));

    std::vector<int> nums = {3, -1, 2};
    EXPECT_TRUE(MARRYSORT(nums));
    EXPECT_EQ(nums, (std::vector<int>{-1, 2, 3}));
}

TEST(Arrays, MarrysortRefusesArraysOfUnequalLength) {
    std::vector<std::string> a = {"b", "a"};
    std::vector<std::string> b = {"1"};
    EXPECT_FALSE(MARRYSORT(a, b));
    EXPECT_EQ(a, (std::vector<std::string>{"b", "a"}));
}

TEST(Scramble, DecryptIsItsOwnInverse) {
    EXPECT_EQ(DECRYPT(DECRYPT("secret", "k3y"), "k3y"), "secret");
    EXPECT_EQ(DECRYPT("secret", ""), "secret");
    EXPECT_EQ(DECRYPT("", "key"), "");
    // Key positions count from 0 and the key repeats.
    EXPECT_EQ(DECRYPT(std::string("\x01\x02\x03", 3), std::string("\x01\x02", 2)), std::string("\x00\x00\x02", 3));
}

TEST(Scramble, DefaultKeyNeverMakesSeparatorsOrControls) {
    EXPECT_EQ(defaultScrambleKey(), "\xA0\xA1\xA2\xA3\xA4\xA5");
    std::string all;
    for (int c = 32; c < 127; ++c) all += std::string(6, static_cast<char>(c));
    const std::string scrambled = DECRYPT(all);
    for (char ch : scrambled) {
        const auto b = static_cast<unsigned char>(ch);
        EXPECT_GE(b, 0x80); // no blank, no control character, no "]"
        EXPECT_FALSE(b >= 0xA0 && b <= 0xBF) << int(b); // the range that holds B3h
    }
    EXPECT_EQ(DECRYPT(scrambled), all);
}

TEST(Scramble, TheBootedMachinesKeySettingScrambles) {
    testing::MachineRig r(testing::settingsWith({{"QUILLOX_KEY", "abcdef"}}));
    {
        DosScope dos(r.m);
        EXPECT_EQ(defaultScrambleKey(), "abcdef");
        EXPECT_EQ(DECRYPT("ab"), std::string("\0\0", 2));
    }
    EXPECT_EQ(defaultScrambleKey(), "\xA0\xA1\xA2\xA3\xA4\xA5"); // no DOS: the default
}

struct Screen : testing::MachineRig {
    HelperScreenScope helpers{m, [] { return 0x1E; }};
    std::string chars(int row, int col, int n) const { return text(row, col, n); }
};

TEST(Screen, AreplicateForwardsAndBackwards) {
    Screen s;
    AREPLICATE(2, 10, "ab", 3, 0x4F);
    EXPECT_EQ(s.chars(2, 10, 6), "ababab");
    EXPECT_EQ(s.attr(2, 15), 0x4F);
    AREPLICATE(3, 10, "xy", -2); // ends at the starting cell, reading left to right
    EXPECT_EQ(s.chars(3, 7, 4), "xyxy");
    EXPECT_EQ(s.attr(3, 10), 0x1E); // the current colour
    EXPECT_EQ(s.attr(3, 11), 0x07);
}

TEST(Screen, AreplicateStopsAtTheBufferEnds) {
    Screen s;
    const std::uint8_t after = s.m.rb(0xB8000 + 80 * 25 * 2);
    AREPLICATE(24, 78, "z", 10, 0x70);
    EXPECT_EQ(s.chars(24, 78, 2), "zz");
    EXPECT_EQ(s.m.rb(0xB8000 + 80 * 25 * 2), after);
    AREPLICATE(0, 1, "q", -10, 0x70);
    EXPECT_EQ(s.chars(0, 0, 2), "qq");
    EXPECT_EQ(s.attr(0, 0), 0x70);
}

TEST(Screen, StrcenterDefaultsToTheScreenWidth) {
    Screen s;
    EXPECT_EQ(STRCENTER("OK").size(), 80u);
    s.m.video().setMode(3);
    EXPECT_EQ(STRCENTER("OK", 0).size(), static_cast<std::size_t>(s.m.video().columns()));
}

} // namespace
} // namespace qx
