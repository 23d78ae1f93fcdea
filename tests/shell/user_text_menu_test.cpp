// The user's menu texts: a UTF-8 menu file shows its names as letters, measures and sorts them
// by characters, finds them by their first letter and launches its commands byte for byte;
// a byte-order mark is no part of the first line.
#include "shell_rig.h"

#include "shell/menu_loader.h"
#include "shell/menu_text.h"

namespace qx::testing {
namespace {

using Lines = std::vector<std::string>;

// Café crème, Grüße aus Köln, Zürich und Genève, Étoile: UTF-8 as an editor writes them.
const char kCafe[] = "Caf\xC3\xA9 cr\xC3\xA8me";
const char kLong[] = "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, Z\xC3\xBCrich und Gen\xC3\xA8ve";

TEST(UserTextMenu, UtfEightNamesShowAsLettersAndTheWindowFitsTheirCharacters) {
    ShellRig r;
    r.menu({std::string("#1]") + kCafe + "]@2]", std::string(kLong) + "]echo gr\xC3\xBC\xC3\x9F" "e]",
            "#2]Alpha]alpha]", "\xC3\x89toile]echo \xC3\xA9toile \xE2\x82\xAC]"});
    r.term.then([&] {
        // Main window at (4, 22): "  Café crème  ", "  Grüße aus Köln, ...", "  Hot Functions  ".
        EXPECT_EQ(r.text(5, 23, 14), "  Caf\x82 cr\x8Ame  ");
        EXPECT_EQ(r.text(6, 23, 37), "  Gr\x81\xE1" "e aus K\x94ln, Z\x81rich und Gen\x8Ave  ");
        // 37 characters wide inside: the right frame stands at 22 + 37 + 1.
        EXPECT_EQ(r.ch(4, 60), '\xBB');
    });
    r.term.key("Enter"); // Café crème opens sub-menu 2
    r.term.then([&] {
        EXPECT_TRUE(r.screenHas("Caf\x82 cr\x8Ame")) << "the sub-menu's title";
        EXPECT_EQ(r.text(7, 25, 10), "  \x90toile  ");
    });
    r.term.type("\x90").key("Enter"); // É finds Étoile by its first letter
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "echo \xC3\xA9toile \xE2\x82\xAC\r\n") << "launched as written";
}

TEST(UserTextMenu, AnOWithAcuteIsNoPasswordButAPasswordPartAfterItIs) {
    // "ó" ends in the byte of the password mark; the password "pw" is scrambled with A0h-A5h.
    for (const bool withPassword : {false, true}) {
        SCOPED_TRACE(withPassword ? "password" : "none");
        ShellRig r;
        const std::string command = std::string("echo informaci\xC3\xB3n]") + (withPassword ? "\xB3\xD0\xD6" : "");
        r.menu({"#1]Informaci\xC3\xB3n]" + command});
        r.term.key("Down").key("Enter"); // after "  Hot Functions  "
        if (withPassword) r.expectOnScreen("Enter Password:").term.type("pw").key("Enter");
        r.run();
        EXPECT_EQ(r.get("thetemp.bat"), "echo informaci\xC3\xB3n\r\n");
    }
}

TEST(UserTextMenu, TheLoaderSkipsAByteOrderMarkAndSortsByCharacters) {
    ProgramState s;
    // Sorted by the PC codes of the characters: z (7Ah), ü (81h), é (82h), É (90h).
    const Lines file{"\xEF\xBB\xBF#1]\xC3\xA9t\xC3\xA9]e]", "\xC3\x89t\xC3\xA9]E]", "zeta]z]", "\xC3\xBC" "ber]u]"};
    EXPECT_TRUE(buildMenuTables(s, file).empty());
    EXPECT_TRUE(s.menuByteOrderMark);
    EXPECT_EQ(s.LINE_CMD1(), (Lines{"@h]", "z]", "u]", "e]", "E]"}));
    EXPECT_EQ(s.TABNAME, (Lines{"1"}));

    ProgramState plain;
    EXPECT_TRUE(buildMenuTables(plain, Lines{"#1]a]a]"}).empty());
    EXPECT_FALSE(plain.menuByteOrderMark);
}

TEST(UserTextMenu, AMenuTakesCp437ForTypedTextOnlyWhenAllItsTextPastAsciiIs) {
    const struct {
        const char* what;
        Lines file;
        usertext::Coding coding;
    } cases[] = {
        {"ascii", {"#1]a]a]"}, usertext::Coding::Utf8},
        {"utf-8 name", {"#1]Caf\xC3\xA9]a]"}, usertext::Coding::Utf8},
        {"utf-8 command", {"#1]a]echo \xC3\xA9]"}, usertext::Coding::Utf8},
        {"cp437", {"#1]Caf\x82]a]", "b]echo \x82]"}, usertext::Coding::Cp437},
        {"a password is no text", {"#1]Caf\xC3\xA9]a]\xB3\xD0\xD6"}, usertext::Coding::Utf8},
        {"cp437 beside a password", {"#1]Caf\x82]a]\xB3\xD0\xD6"}, usertext::Coding::Cp437},
    };
    for (const auto& c : cases) {
        ProgramState s;
        EXPECT_TRUE(buildMenuTables(s, c.file).empty()) << c.what;
        EXPECT_EQ(menuCoding(s), c.coding) << c.what;
    }
}

} // namespace
} // namespace qx::testing
