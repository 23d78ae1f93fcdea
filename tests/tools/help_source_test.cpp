// The help source: records, soft-wrapped lines, the panel limits, and the source we ship.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/help_source.h"

namespace qx::tools {
namespace {

// The rows a text lays out in: hard and soft line ends both end a row.
std::vector<std::string> rows(const std::string& text) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((text[i] == '\r' || text[i] == '\x8D') && i + 1 < text.size() && text[i + 1] == '\n') {
            out.emplace_back();
            ++i;
        } else {
            out.back().push_back(text[i]);
        }
    }
    return out;
}

TEST(HelpSourceTest, SoftWrapBreaksAfterTheLastBlankThatFits) {
    struct Case {
        std::string line;
        int width;
        std::string wrapped;
    };
    for (const Case& c : std::vector<Case>{
             {"short", 10, "short"},
             {"exactly10!", 10, "exactly10!"},
             {"one two three", 8, "one two \x8D\nthree"},
             {"abcdefghijkl", 5, "abcde\x8D\nfghij\x8D\nkl"},
             {"a bcdefghij", 5, "a \x8D\nbcdef\x8D\nghij"},
             {" leading", 4, " lea\x8D\nding"},
         })
        EXPECT_EQ(softWrap(c.line, c.width), c.wrapped) << c.line;
}

TEST(HelpSourceTest, RecordsTakeTheirLinesJoinedByLineEndsInThePcCharacterSet) {
    std::string error;
    const auto r = parseHelpSource("# about\n\n@@ 7 seven\nfirst\r\n  caf\xC3\xA9 \xE2\x95\x94\n\n\n@@ 12\n@@ 3 three\n" +
                                       std::string(70, 'w') + "\n",
                                   &error);
    ASSERT_TRUE(r) << error;
    ASSERT_EQ(r->size(), 3u);
    EXPECT_EQ((*r)[0].number, 7);
    EXPECT_EQ((*r)[0].text, "first\r\n  caf\x82 \xC9"); // trailing blank lines dropped
    EXPECT_EQ((*r)[1].number, 12);
    EXPECT_EQ((*r)[1].text, "");
    EXPECT_EQ((*r)[2].text, std::string(66, 'w') + "\x8D\nwwww");
}

TEST(HelpSourceTest, MalformedSourcesAreRefusedWithTheirLine) {
    const std::string tooLong = "@@ 1\n" + std::string(18 * 66 + 1, 'x') + "\n";
    std::string nineteen = "@@ 1\n";
    for (int i = 0; i < 19; ++i) nineteen += "line\n";
    for (const auto& [source, error] : std::vector<std::pair<std::string, std::string>>{
             {"", "line 0: no records"},
             {"text\n@@ 1\n", "line 1: text before the first record"},
             {"@@ one\n", "line 1: a record starts with @@ and its number"},
             {"@@1x\n", "line 1: a record starts with @@ and its number"},
             {"@@ 1\na\n@@ 1\n", "line 3: number 1 is there twice"},
             {"@@ 1\ntab\there\n", "line 2: a character the PC cannot show"},
             {"@@ 1\n\xE2\x82\n", "line 2: a character the PC cannot show"},
             {"@@ 1\n\xE4\xB8\x80\n", "line 2: a character the PC cannot show"},
             {nineteen, "line 1: the text is longer than the help panel"},
             {tooLong, "line 1: the text is longer than the help panel"},
             {"@@ 1\nok\n" + nineteen.replace(0, 4, "@@ 2"), "line 3: the text is longer than the help panel"},
         }) {
        std::string got;
        EXPECT_FALSE(parseHelpSource(source, &got)) << source;
        EXPECT_EQ(got, error) << source;
    }
    std::string eighteen = "@@ 1\n";
    for (int i = 0; i < 18; ++i) eighteen += std::string(66, 'y') + "\n";
    EXPECT_TRUE(parseHelpSource(eighteen, nullptr));
}

TEST(HelpSourceTest, TheShippedHelpHasEveryScreenAndFitsThePanel) {
    std::ifstream in(QX_HELP_SOURCE, std::ios::binary);
    ASSERT_TRUE(in) << QX_HELP_SOURCE;
    std::stringstream s;
    s << in.rdbuf();
    std::string error;
    const auto records = parseHelpSource(s.str(), &error);
    ASSERT_TRUE(records) << error;
    std::vector<long> numbers;
    for (const auto& r : *records) {
        numbers.push_back(r.number);
        const auto shown = rows(r.text);
        EXPECT_LE(shown.size(), 18u) << r.number;
        EXPECT_FALSE(r.text.empty()) << r.number;
        for (const std::string& row : shown) EXPECT_LE(row.size(), 66u) << r.number << ": " << row;
    }
    EXPECT_EQ(numbers, (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 999}));
}

} // namespace
} // namespace qx::tools
