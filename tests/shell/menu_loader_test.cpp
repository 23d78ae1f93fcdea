#include <gtest/gtest.h>

#include <algorithm>

#include "shell/menu_loader.h"
#include "shell/program_state.h"

namespace qx {
namespace {

using Lines = std::vector<std::string>;

const Lines kBuiltInsSorted{"  Change System Colors  ", "  DOS Shell  ", "  Edit Menu Selections  ", "  Files  "};

TEST(MenuLoader, OneMainEntryGivesItPlusHotFunctionsAndTheBuiltIns) {
    ProgramState s;
    EXPECT_TRUE(buildMenuTables(s, Lines{"#1]Editor]edit]"}).empty());
    EXPECT_EQ(s.OPTION1(), (Lines{"  Editor  ", "  Hot Functions  "}));
    EXPECT_EQ(s.LINE_CMD1(), (Lines{"edit]", "@h]"}));
    EXPECT_EQ(s.OPTIONH(), kBuiltInsSorted);
    EXPECT_EQ(s.LINE_CMDH(), (Lines{"^C", "^D", "^M", "^F"}));
    EXPECT_EQ(s.TABNAME, (Lines{"1"}));
}

TEST(MenuLoader, TablesSubMenusAndHotEntries) {
    ProgramState s;
    const Lines file{
        "#1]zeta]z]", "Alpha]@2]", "beta]b1]b2]",
        "#2]Backup]backup c:\\ a: /s]", "Same]first]", "Same]second]",
        "#H]Calendar]cal]",
        "#77x]Restore]restore]", // ids longer than two characters are accepted
    };
    EXPECT_TRUE(buildMenuTables(s, file).empty());
    // Sorted by character codes: capitals first; Hot Functions takes its place among them.
    EXPECT_EQ(s.OPTION1(), (Lines{"  Alpha  ", "  Hot Functions  ", "  beta  ", "  zeta  "}));
    EXPECT_EQ(s.LINE_CMD1(), (Lines{"@2]", "@h]", "b1]b2]", "z]"}));
    EXPECT_EQ(s.TABNAME, (Lines{"1", "2", "77x"}));

    const MenuTable* two = s.menuTable("2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->options, (Lines{"  Backup  ", "  Same  ", "  Same  "}));
    Lines sameCommands{two->commands[1], two->commands[2]};
    std::sort(sameCommands.begin(), sameCommands.end());
    EXPECT_EQ(sameCommands, (Lines{"first]", "second]"}));
    EXPECT_EQ(two->commands[0], "backup c:\\ a: /s]");

    ASSERT_NE(s.menuTable("77x"), nullptr);
    EXPECT_EQ(s.menuTable("77x")->commands, (Lines{"restore]"}));
    EXPECT_EQ(s.menuTable("h"), &s.MENUH);
    EXPECT_EQ(s.OPTIONH().front(), "  Calendar  ");
    EXPECT_EQ(s.LINE_CMDH().front(), "cal]");
    EXPECT_EQ(s.TABLEH(), 5);
}

TEST(MenuLoader, CommandTextIsKeptExactlyAndAHeaderWithoutEntryIsAllCommand) {
    ProgramState s;
    const Lines file{"#1]Word]  cd \\wp] wp ]\xB3\xC1\xC2", "#2]Backup"};
    EXPECT_TRUE(buildMenuTables(s, file).empty());
    EXPECT_EQ(s.LINE_CMD1()[1], "  cd \\wp] wp ]\xB3\xC1\xC2");
    ASSERT_NE(s.menuTable("2"), nullptr);
    EXPECT_EQ(s.menuTable("2")->options, (Lines{"    "}));
    EXPECT_EQ(s.menuTable("2")->commands, (Lines{"Backup"}));
}

TEST(MenuLoader, FaultyLinesAreReportedInFileOrder) {
    struct Case {
        const char* what;
        Lines file;
        Lines reported;
    };
    const Case cases[] = {
        {"a blank line in the middle", {"#1]A]a]", "", "B]b]"}, {""}},
        {"lines without ]", {"#1]A]a]", "no command here", "#2", "B]b]"}, {"no command here", "#2"}},
        {"an entry before the first table", {"Stray]x]", "#1]A]a]"}, {"Stray]x]"}},
        {"a table id in two header lines", {"#1]A]a]", "#2]B]b]", "#2]C]c]", "#1]D]d]"}, {"#2]C]c]", "#1]D]d]"}},
        {"the hot table twice", {"#1]A]a]", "#h]B]b]", "#H]C]c]"}, {"#H]C]c]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramState s;
        EXPECT_EQ(buildMenuTables(s, c.file), c.reported);
        // Slots of faulty lines stay empty texts; every option has its command.
        EXPECT_EQ(s.OPTION1().size(), s.LINE_CMD1().size());
        EXPECT_EQ(std::count(s.OPTION1().begin(), s.OPTION1().end(), "  Hot Functions  "), 1);
    }
}

TEST(MenuLoader, AFileWithoutMainMenuGivesOnlyHotFunctions) {
    ProgramState s;
    EXPECT_TRUE(buildMenuTables(s, Lines{"#2]A]a]"}).empty());
    EXPECT_EQ(s.OPTION1(), (Lines{"  Hot Functions  "}));
    EXPECT_EQ(s.TABNAME, (Lines{"2"}));
}

TEST(MenuLoader, LoadingAgainStartsFromEmptyTables) {
    ProgramState s;
    buildMenuTables(s, Lines{"#1]A]a]", "#2]B]b]"});
    buildMenuTables(s, Lines{"#1]C]c]"});
    EXPECT_EQ(s.OPTION1(), (Lines{"  C  ", "  Hot Functions  "}));
    EXPECT_EQ(s.menuTable("2"), nullptr);
    EXPECT_EQ(s.TABNAME, (Lines{"1"}));
}

} // namespace
} // namespace qx
