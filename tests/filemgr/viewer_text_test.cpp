// Linux text in the viewer: UTF-8 lines as the PC's characters, any other bytes as they are.
#include "filemgr_rig.h"

#include "filemgr/viewer.h"
#include "filemgr/viewer_text.h"

namespace qx::testing {
namespace {

using viewer::kNoGlyph;
using viewer::shownText;

TEST(ViewerText, UtfEightBecomesThePcsCharactersAndOtherBytesStay) {
    const std::string none(1, kNoGlyph);
    const struct {
        const char* name;
        std::string bytes, shown;
    } cases[] = {
        {"plain", "plain text\t1", "plain text\t1"},
        {"accents", "caf\xC3\xA9 \xC3\xBC" "ber", "caf\x82 \x81" "ber"},
        {"box drawing", "\xE2\x94\x80\xE2\x95\x90\xE2\x94\x82", "\xC4\xCD\xB3"},
        {"no glyph", "\xE2\x82\xAC 5", none + " 5"}, // the euro sign
        {"four bytes", "\xF0\x9F\x98\x80!", none + "!"},
        {"a question mark", "?\xC3\xA9", "?\x82"},
        {"latin-1", "caf\xE9 ok", "caf\xE9 ok"},
        {"overlong", "\xC0\xAF x", "\xC0\xAF x"},
        {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"bad continuation", "\xC3(", "\xC3("},
        {"cut at the end", "ab\xE2\x94", "ab" + none},
        {"cut at the start", "\x94\x80" "ab\xC3\xA9", none + "ab\x82"},
    };
    for (const auto& c : cases) EXPECT_EQ(shownText(c.bytes), c.shown) << c.name;
}

TEST(ViewerText, TheHorizontalOffsetCountsShownCharacters) {
    FileRig r;
    std::string line;
    for (int i = 0; i < 30; ++i) line += "\xC3\xA9"; // 30 characters in 60 bytes
    r.tree.write("d/UTF.TXT", line + "END\r\n\xE2\x94\x80\tx\r\n");
    r.term.then([&] {
        EXPECT_EQ(r.text(2, 1, 34), std::string(30, '\x82') + "END ");
        EXPECT_EQ(r.text(3, 1, 5), "\xC4  x ") << "tabs count shown characters too";
    });
    r.term.key("Right").then([&] { EXPECT_EQ(r.text(2, 1, 26), std::string(22, '\x82') + "END "); });
    r.term.key("Esc");
    int top = 1, left = 0, bottom = 23, right = 79;
    MAXVIEW(top, left, bottom, right, std::string("D:\\UTF.TXT"));
}

} // namespace
} // namespace qx::testing
