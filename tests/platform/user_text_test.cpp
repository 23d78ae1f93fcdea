// The user's text at the boundary: which coding a field is read in, how it is shown, how it
// is stepped through by characters and what typed characters store.
#include <gtest/gtest.h>

#include "platform/user_text.h"

namespace qx::usertext {
namespace {

const std::string kNone(1, kNoGlyph);

TEST(UserText, AFieldIsShownOneCellACharacterWhenItIsUtf8AndByteForByteOtherwise) {
    const struct {
        const char* name;
        std::string bytes, shown;
        Coding coding;
    } cases[] = {
        {"plain", "plain text\t1", "plain text\t1", Coding::Utf8},
        {"accents", "Caf\xC3\xA9 cr\xC3\xA8me", "Caf\x82 cr\x8Ame", Coding::Utf8},
        {"box drawing", "\xE2\x94\x80\xE2\x95\x90\xE2\x94\x82", "\xC4\xCD\xB3", Coding::Utf8},
        {"no glyph", "\xE2\x82\xAC 5", kNone + " 5", Coding::Utf8}, // the euro sign
        {"four bytes", "\xF0\x9F\x98\x80!", kNone + "!", Coding::Utf8},
        {"a question mark", "?\xC3\xA9", "?\x82", Coding::Utf8},
        {"cp437", "Caf\x82 Men\x81", "Caf\x82 Men\x81", Coding::Cp437},
        {"latin-1", "caf\xE9 ok", "caf\xE9 ok", Coding::Cp437},
        {"overlong", "\xC0\xAF x", "\xC0\xAF x", Coding::Cp437},
        {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80", Coding::Cp437},
        {"cut short", "ab\xE2\x94", "ab\xE2\x94", Coding::Cp437},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codingOf(c.bytes), c.coding) << c.name;
        EXPECT_EQ(shown(c.bytes), c.shown) << c.name;
        EXPECT_EQ(cellCount(c.bytes, codingOf(c.bytes)), c.shown.size()) << c.name;
    }
    EXPECT_EQ(codingOf("plain", Coding::Cp437), Coding::Cp437) << "ASCII takes its file's coding";
}

TEST(UserText, APieceReadThroughAWindowKeepsTheCharactersTheWindowCut) {
    const struct {
        const char* name;
        std::string bytes, shown;
    } cases[] = {
        {"cut at the end", "ab\xE2\x94", "ab" + kNone},
        {"cut at the start", "\x94\x80" "ab\xC3\xA9", kNone + "ab\x82"},
        {"whole", "\xC3\xA9t\xC3\xA9", "\x82t\x82"},
        {"not UTF-8", "\xC3(", "\xC3("},
        {"not UTF-8 after a cut", "\x94\x80\xFF", "\x94\x80\xFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(shownPiece(c.bytes), c.shown) << c.name;
}

TEST(UserText, CharactersAreSteppedThroughWhole) {
    const std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"; // a é € 😀 z
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); i += charLength(s, i, Coding::Utf8)) starts.push_back(i);
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, 1, 3, 6, 10}));
    std::vector<std::size_t> back;
    for (std::size_t i = s.size(); i > 0; i = charStart(s, i, Coding::Utf8)) back.push_back(charStart(s, i, Coding::Utf8));
    EXPECT_EQ(back, (std::vector<std::size_t>{10, 6, 3, 1, 0}));
    EXPECT_EQ(glyphAt(s, 1, Coding::Utf8), 0x82);
    EXPECT_EQ(glyphAt(s, 1, Coding::Cp437), 0xC3);
    EXPECT_EQ(charLength(s, 1, Coding::Cp437), 1u);
    EXPECT_EQ(charStart(s, 3, Coding::Cp437), 2u);
}

TEST(UserText, TypedCharactersAreStoredInTheFieldsCoding) {
    EXPECT_EQ(typed(0x82, Coding::Utf8), "\xC3\xA9");
    EXPECT_EQ(typed(0x80, Coding::Utf8), "\xC3\x87"); // Ç
    EXPECT_EQ(typed(0xB3, Coding::Utf8), "\xE2\x94\x82");
    EXPECT_EQ(typed(0x82, Coding::Cp437), "\x82");
    EXPECT_EQ(typed('a', Coding::Utf8), "a");
    EXPECT_EQ(cp437ToUtf8("CAF\x90.TXT"), "CAF\xC3\x89.TXT");
    for (int b = 0x80; b < 0x100; ++b) {
        const std::string stored = typed(static_cast<unsigned char>(b), Coding::Utf8);
        EXPECT_EQ(shown(stored), std::string(1, static_cast<char>(b))) << "every PC character comes back, " << b;
    }
}

TEST(UserText, AFileTakesCp437OnlyWhenEveryFieldPastAsciiIsCp437) {
    const struct {
        const char* name;
        std::vector<std::string> fields;
        Coding coding;
    } cases[] = {
        {"new", {}, Coding::Utf8},
        {"ascii", {"edit]", "Editor"}, Coding::Utf8},
        {"utf-8", {"Caf\xC3\xA9", "x"}, Coding::Utf8},
        {"cp437", {"Caf\x82", "x"}, Coding::Cp437},
        {"mixed", {"Caf\x82", "Caf\xC3\xA9"}, Coding::Utf8},
    };
    for (const auto& c : cases) {
        CodingVote vote;
        for (const std::string& f : c.fields) vote.add(f);
        EXPECT_EQ(vote.coding(), c.coding) << c.name;
    }
    CodingVote marked;
    marked.add("Caf\x82");
    marked.sawByteOrderMark();
    EXPECT_EQ(marked.coding(), Coding::Utf8);
}

TEST(UserText, ThePasswordMarkIsNeverTheEndOfAUtf8Character) {
    const struct {
        const char* name;
        std::string command;
        std::size_t mark;
    } cases[] = {
        {"none", "edit]", std::string::npos},
        {"password", "edit]\xB3\xC1\xC2", 5},
        {"an o with acute", "echo Informaci\xC3\xB3n]", std::string::npos},
        {"an o with acute and a password", "echo \xC3\xB3]\xB3\xC1", 8},
        {"a cp437 command", "dir \xFF\xC3\xB3]", 6},
        {"at the start", "\xB3\xC1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(passwordMark(c.command), c.mark) << c.name;
        EXPECT_EQ(withoutPassword(c.command), c.command.substr(0, std::min(c.mark, c.command.size()))) << c.name;
    }
}

TEST(UserText, ShortenedNamesKeepBothEndsOrTheRightEnd) {
    EXPECT_EQ(shortenMiddle("file00001.txt", 20), "file00001.txt");
    EXPECT_EQ(shortenMiddle("a-very-long-name.txt", 11), "a-ve....txt");
    EXPECT_EQ(shortenMiddle("a-very-long-name.txt", 12), "a-ver....txt");
    EXPECT_EQ(shortenLeft("/home/ann/.local/share/quillox/Quillox.dat", 20), "...illox/Quillox.dat");
    EXPECT_EQ(shortenLeft("/home/ann", 20), "/home/ann");
    EXPECT_EQ(shortenMiddle("abcdef", 2), "ab");
}

} // namespace
} // namespace qx::usertext
