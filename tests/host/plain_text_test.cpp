// The screen's text as a program started from the menu finds it on the terminal.
#include "platform/host/curses/plain_text.h"

#include <gtest/gtest.h>

namespace qx::host {
namespace {

// A grid of rows given as text, the rest of each row blank, all in one colour.
std::vector<std::uint32_t> grid(const std::vector<std::string>& rows, int cols) {
    std::vector<std::uint32_t> cells;
    for (const std::string& r : rows)
        for (int c = 0; c < cols; ++c)
            cells.push_back(0x1700u | static_cast<unsigned char>(c < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(c)] : ' '));
    return cells;
}

TEST(PlainScreenText, LinesUpToTheLastTextWithoutTrailingBlanks) {
    struct Case {
        std::vector<std::string> rows;
        std::string text;
    } cases[] = {
        {{"", "", ""}, ""},
        {{"Type EXIT", "", ""}, "Type EXIT\r\n"},
        {{"", " a  ", "", "b", ""}, "\r\n a\r\n\r\nb\r\n"},
        {{"\xC9\xCD\xBB", std::string("\0x", 2)}, "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\r\n x\r\n"}, // box corners; NUL as blank
    };
    for (const Case& c : cases) EXPECT_EQ(plainScreenText(grid(c.rows, 10), static_cast<int>(c.rows.size()), 10), c.text);
    EXPECT_EQ(plainScreenText(grid({"ab"}, 6), 2, 6), "") << "a grid smaller than its size";
}

} // namespace
} // namespace qx::host
