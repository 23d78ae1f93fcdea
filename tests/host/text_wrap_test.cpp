// Messages broken into lines of a window's width.
#include "platform/host/curses/text_wrap.h"

#include <gtest/gtest.h>

namespace qx::host {
namespace {

// The rest of a split word still shares its line: at width 4, "ij" and "k" join as "ij k", exactly
// 4 wide. Runs of blanks shrink to one and outer blanks vanish. Empty text or a width of 0 gives
// no lines.
TEST(TextWrap, BreaksAtBlanksAndSplitsOnlyWordsLongerThanALine) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        int width;
        Lines lines;
    } cases[] = {
        {"at least 80 x 25", 40, {"at least 80 x 25"}},
        {"at least 80 x 25", 8, {"at least", "80 x 25"}},
        {"at least 80 x 25", 9, {"at least", "80 x 25"}},
        {"characters (it is 30 x 10).", 12, {"characters", "(it is 30 x", "10)."}},
        {"abcdefghij k", 4, {"abcd", "efgh", "ij k"}},
        {"  two   blanks  ", 20, {"two blanks"}},
        {"", 10, {}},
        {"text", 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapText(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

} // namespace
} // namespace qx::host
