// Loading the menu data file: a file that cannot be read, faulty lines, blank lines, tabs.
#include "shell_rig.h"

#include <random>

namespace qx::testing {
namespace {

TEST(Loading, AFileThatCannotBeReadEndsAtOnceAndLeavesTheBatchAlone) {
    for (const bool blankOnly : {false, true}) {
        SCOPED_TRACE(blankOnly ? "only blank lines" : "no file");
        ShellRig r;
        if (blankOnly) r.put("Quillox.dat", "  \r\n\r\n");
        r.put("Quillox.prm", std::string(kColourLine) + "\r\n");
        r.put("thetemp.bat", "previous]\r\n");
        r.term.then([&] {
            // The file by its Linux path (shortened from the left when it is long).
            EXPECT_TRUE(r.screenHas("Trouble reading Menu Table - ")) << r.screen();
            EXPECT_TRUE(r.screenHas("/Quillox.dat"));
            EXPECT_FALSE(r.screenHas("C:\\"));
            EXPECT_TRUE(r.screenHas("Quillox Abended"));
        });
        r.term.key("Enter");
        r.run();
        EXPECT_EQ(r.get("thetemp.bat"), "previous]\r\n");
    }
}

TEST(Loading, EachFaultyLineIsReportedThenTheProgramEndsWithCls) {
    ShellRig r;
    r.menu({"#1]Alpha]a]", "no bracket here", "", "Beta]b]", "", "   "}); // blank lines at the end are dropped
    r.expectOnScreen("Quillox.dat line 2: Menu Item without a command");
    r.expectOnScreen("no bracket here");
    r.term.key("Enter");
    r.term.then([&] {
        EXPECT_TRUE(r.screenHas("Quillox.dat line 3: Menu Item without a command"));
        EXPECT_FALSE(r.screenHas("no bracket here")) << r.screen();
    });
    r.term.key("Enter");
    // No third box: the program ends without entering the main loop.
    r.run();
    EXPECT_TRUE(r.term.scriptDone());
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
}

TEST(Loading, ATableStartedTwiceIsNamedInItsReport) {
    ShellRig r;
    r.menu({"#1]Alpha]a]", "#2]Sub]s]", "#1]Again]b]", "#h]Hot]h]", "#H]More]m]"});
    r.expectOnScreen("Menu table 1 defined twice").expectOnScreen("#1]Again]b]");
    r.term.key("Enter");
    r.term.then([&] {
        EXPECT_TRUE(r.screenHas("Menu table H defined twice")) << r.screen();
        EXPECT_FALSE(r.screenHas("without a command"));
    });
    r.term.key("Enter");
    EXPECT_EQ(r.run(), 1);
    EXPECT_TRUE(r.term.scriptDone());
}

TEST(Loading, AFaultyLineIsNamedByItsNumberAndShownAsWritten) {
    ShellRig r;
    // A line too long to read whole is still one line of the file; the UTF-8 line after it
    // shows its letters.
    r.menu({"#1]Alpha]a]", "Long]" + std::string(600, 'x') + "]", "Gr\xC3\xBC\xC3\x9F" "e ohne Klammer"});
    r.expectOnScreen("Quillox.dat line 2: Menu line longer than 511 bytes");
    r.term.key("Enter");
    r.expectOnScreen("Quillox.dat line 3: Menu Item without a command").expectOnScreen("Gr\x81\xE1" "e ohne Klammer");
    r.term.key("Enter");
    EXPECT_EQ(r.run(), 1);
    EXPECT_EQ(endReason(), (fs::canonical(r.home.dir()) / "Quillox.dat").string() +
                               " line 2: Menu line longer than 511 bytes (and 1 more faulty line)");
}

TEST(Loading, EscInAFaultsBoxStopsTheReporting) {
    ShellRig r;
    r.menu({"#1]Alpha]a]", "first fault", "second fault", "third fault"});
    r.expectOnScreen("first fault");
    r.term.key("Enter");
    r.expectOnScreen("second fault");
    r.term.key("Esc"); // no box for the third
    EXPECT_EQ(r.run(), 1);
    EXPECT_TRUE(r.term.scriptDone());
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
}

TEST(Loading, ALineTooLongToReadIsReportedOnceWithItsStart) {
    // Its first 70 characters: in a UTF-8 line whole letters, however many bytes they take.
    std::string accents, glyphs;
    for (int i = 0; i < 65; ++i) accents += "\xC3\xA9", glyphs += "\x82";
    struct Case {
        const char* what;
        std::string start, shown;
    };
    const Case cases[] = {
        {"ASCII", "Long]" + std::string(60, 'x') + "12345", "Long]" + std::string(60, 'x') + "12345"},
        {"UTF-8", "Lang]" + accents, "Lang]" + glyphs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRig r;
        r.menu({"#1]Alpha]a]", c.start + "TAIL" + std::string(2000, 'y') + "]", "Beta]b]"});
        r.term.then([&] {
            EXPECT_TRUE(r.screenHas("Menu line longer than 511 bytes")) << r.screen();
            EXPECT_TRUE(r.screenHas(c.shown + " ")) << r.screen();
        });
        r.term.key("Enter"); // the only box: the rest of the line is no line of its own
        EXPECT_EQ(r.run(), 1);
        EXPECT_TRUE(r.term.scriptDone());
        EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    }
}

TEST(Loading, AFileOfRandomBytesEndsOnTheFirstEsc) {
    ShellRig r;
    std::mt19937 random(8);
    std::string bytes = "#1]Alpha]a]\r\n";
    bytes.reserve(5 << 20);
    while (bytes.size() < (5u << 20)) bytes.push_back(static_cast<char>(random()));
    r.put("Quillox.dat", bytes);
    r.put("Quillox.prm", std::string(kColourLine) + "\r\n");
    r.term.then([&] {
        EXPECT_TRUE(r.screenHas("Menu Item without a command") || r.screenHas("Menu line longer than 511 bytes") ||
                    r.screenHas(" defined twice"))
            << r.screen();
    });
    r.term.key("Esc");
    EXPECT_EQ(r.run(), 1);
    EXPECT_TRUE(r.term.scriptDone());
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
}

TEST(Loading, AReadOnlyMenuFileLoads) {
    ShellRig r;
    r.menu({"#1]Alpha]a]"});
    fs::permissions(r.home.dir() / "Quillox.dat", fs::perms::owner_read | fs::perms::group_read);
    r.term.key("Enter");
    EXPECT_EQ(r.run(), 0);
    EXPECT_EQ(r.get("thetemp.bat"), "a\r\n");
}

TEST(Loading, ATabInAnOptionIsShownAsBlanksToTheNextStop) {
    ShellRig r;
    r.menu({"#1]\tTab]t]"});
    r.term.then([&] {
        // The tab at column 3 of the line runs to column 8: five blanks, then two in front.
        EXPECT_EQ(r.text(5, 23, 12), "       Tab  ") << r.screen();
    });
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "t\r\n");
}

TEST(Loading, LinuxLineEndsReadLikeDosOnes) {
    ShellRig r;
    r.put("Quillox.dat", "#1]Alpha]a]\nBeta]b]\n");
    r.put("Quillox.prm", std::string(kColourLine) + "\n");
    r.term.key("Down").key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "b\r\n");
}

} // namespace
} // namespace qx::testing
