// Linux text in the viewer: UTF-8 lines as the PC's characters, any other bytes as they are.
#include "filemgr_rig.h"

#include "filemgr/viewer.h"

namespace qx::testing {
namespace {

TEST(ViewerText, ATypedAccentedTextIsFoundInUtf8AndInCp437) {
    FileRig r;
    // "brûlée" in UTF-8 on line 40, in CP437 on line 70; typed as the keyboard gives it.
    std::string s;
    for (int i = 1; i <= 80; ++i)
        s += (i == 40 ? "cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e " : i == 70 ? "cr\x8Ame br\x96l\x82" "e " : "hay ") +
             std::to_string(i) + "\n";
    r.tree.write("d/MENU.TXT", s);
    r.term.key("Alt-S").type("BR\x96L\x82" "E").key("Enter"); // capitals fold for ASCII letters only
    r.term.then([&] { EXPECT_EQ(r.text(2, 1, 15), "cr\x8Ame br\x96l\x82" "e 40"); });
    r.term.key("Alt-A");
    r.term.then([&] { EXPECT_EQ(r.text(2, 1, 15), "cr\x8Ame br\x96l\x82" "e 70"); });
    r.term.key("Esc");
    int top = 1, left = 0, bottom = 23, right = 79;
    MAXVIEW(top, left, bottom, right, std::string("D:\\MENU.TXT"));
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
