// Entries with a password: the prompt, the comparison, and the batch without the password.
#include "shell_rig.h"

#include "dosfs/dosfs.h"

namespace qx::testing {
namespace {

void answer(ShellRig& r, const std::string& typed, bool esc) {
    r.term.type(typed);
    r.term.key(esc ? "Esc" : "Enter");
}

TEST(Password, TheTypedTextMustMatchExactlyApartFromBlanks) {
    struct Case {
        const char* what;
        std::string stored;
        std::string typed;
        bool esc;
        bool accepted;
    };
    const Case cases[] = {
        {"exact", "Secret", "Secret", false, true},
        {"blanks around", "Secret", "  Secret", false, true},
        {"other case", "Secret", "secret", false, false},
        {"shorter", "Secret", "Secre", false, false},
        {"Esc after typing", "Secret", "Secret", true, false},
        {"empty password, Enter", "", "", false, true},
        {"empty password, Esc", "", "abc", true, true},
        {"empty password, typed", "", "x", false, false},
        {"longer than the field", "elevenchars", "elevenchars", false, false},
        // The keyboard gives ü as the PC's 81h: a password scrambled in CP437 or in UTF-8.
        {"accented, stored as the PC's", "\x81" "ber", "\x81" "ber", false, true},
        {"accented, stored in UTF-8", "\xC3\xBC" "ber", "\x81" "ber", false, true},
        {"accented, another letter", "\xC3\xBC" "ber", "\x82" "ber", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRig r;
        r.menu({"#1]Backup]backup a:]copy b:]" + std::string("\xB3") + DECRYPT(c.stored)});
        r.term.key("Enter");
        r.term.then([&] {
            EXPECT_EQ(r.text(12, 28, 15), "Enter Password:");
            EXPECT_EQ(r.attr(12, 28), 31);
        });
        answer(r, c.typed, c.esc);
        if (c.accepted) {
            r.run();
            EXPECT_EQ(r.get("thetemp.bat"), "backup a:\r\ncopy b:\r\n");
        } else {
            r.expectOnScreen("Invalid Password. Item not Selected");
            r.term.key("Enter");
            r.term.then([&] { EXPECT_FALSE(r.screenHas("Enter Password:")); });
            r.term.key("Esc").key("Enter");
            r.run();
            EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
        }
    }
}

TEST(Password, TheFieldShowsAStarPerCharacterAndTheRegionComesBack) {
    ShellRig r;
    r.menu({"#1]Backup]backup a:]\xB3" + DECRYPT("pw")});
    std::string before;
    r.term.then([&] { before = r.cells(); }).key("Enter");
    r.term.type("pw");
    r.term.then([&] {
        EXPECT_EQ(r.text(12, 44, 10), "**        ");
        EXPECT_FALSE(r.screenHas("pw"));
    });
    r.term.key("Backspace").key("Backspace").type("wrong").key("Enter");
    r.term.then([&] { EXPECT_TRUE(r.screenHas("Invalid Password. Item not Selected")); });
    r.term.key("Enter");
    r.term.then([&] {
        // The prompt's region (rows 11-14, columns 26-55) is as it was before the prompt.
        const std::string now = r.cells();
        for (int row = 11; row <= 14; ++row)
            EXPECT_EQ(now.substr((row * 80 + 26) * 2, 60), before.substr((row * 80 + 26) * 2, 60)) << "row " << row;
    });
    r.term.key("Esc").key("Enter");
    r.run();
}

TEST(Password, ASubMenuEntryAsksToo) {
    ShellRig r;
    r.menu({"#1]Utilities]@2]", "#2]Backup]backup a:]" + std::string("\xB3") + DECRYPT("pw")});
    r.term.key("Down").key("Enter").key("Enter");
    r.expectOnScreen("Enter Password:");
    r.term.type("pw").key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "backup a:\r\n");
}

} // namespace
} // namespace qx::testing
