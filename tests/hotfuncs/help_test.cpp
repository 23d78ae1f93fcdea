// HELP (F1): the help table's text for the screen in use, the fallback record, the cut after
// 18 lines, the tone and message for a help table that cannot be read, and what HELP leaves
// behind (bindings, cursors, registers, the mouse trap and the keys typed to close it).
#include <filesystem>

#include "console/key_codes.h"
#include "console/registers.h"
#include "dosfs/drives.h"
#include "hot_rig.h"
#include "menuedit/menuedit.h"
#include "platform/table/table_writer.h"
#include "shell/program_state.h"

namespace qx::testing {
namespace {

std::string lines(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += (i > from ? "\r\n" : "") + std::string("line ") + (i < 10 ? "0" : "") + std::to_string(i);
    return s;
}

// Writes the help table for these records into a home directory.
void putHelp(const fs::path& dir, const std::vector<table::MemoRecord>& records) {
    const auto img = table::writeMemoTable(table::MemoTableLayout{}, records);
    ASSERT_TRUE(img);
    std::ofstream(dir / "menuhlp.dbf", std::ios::binary).write(reinterpret_cast<const char*>(img->dbf.data()), static_cast<std::streamsize>(img->dbf.size()));
    std::ofstream(dir / "menuhlp.dbt", std::ios::binary).write(reinterpret_cast<const char*>(img->dbt.data()), static_cast<std::streamsize>(img->dbt.size()));
    std::ofstream(dir / "menuhlp.ntx", std::ios::binary).write(reinterpret_cast<const char*>(img->ntx.data()), static_cast<std::streamsize>(img->ntx.size()));
}

const std::vector<table::MemoRecord> kHelp = {
    {999, "Fallback help"},
    {1, "Main menu help\r\nsecond line"},
    {2, lines(1, 25)},
};
const char kCaption[] = "[Help is here. Press Any Key to return to Quillox]";
const char kCorrupted[] = "Help Files Corrupted. Please Re-load Help Files";

struct MenuHelpRig : HotRig {
    MenuHelpRig() { menu({"#1]Alpha]alpha]", "Beta]beta]"}); }
};

TEST(Help, F1InTheMainMenuShowsRecord1AndTheKeyOrClickThatClosesItIsNotPassedOn) {
    struct Closer {
        const char* what;
        std::function<void(host::HeadlessTerminal&)> close;
    };
    const std::vector<Closer> closers = {
        {"Down", [](host::HeadlessTerminal& t) { t.key("Down"); }},
        // On the menu's second entry: passed on, the click would choose Beta.
        {"click", [](host::HeadlessTerminal& t) { t.click(6, 26); }},
    };
    for (const Closer& c : closers) {
        SCOPED_TRACE(c.what);
        MenuHelpRig r;
        putHelp(r.home.dir(), kHelp);
        std::string before;
        r.term.waitTicks(2).then([&] { before = r.cells(); });
        r.term.key("F1").waitTicks(1).then([&] {
            EXPECT_EQ(r.text(3, 7, 14), "Main menu help");
            EXPECT_EQ(r.text(4, 7, 11), "second line");
            EXPECT_TRUE(r.row(21).find(kCaption) != std::string::npos) << r.screen();
            EXPECT_EQ(r.attr(3, 7), program().NORM_DISP);
        });
        c.close(r.term);
        r.term.waitTicks(1).then([&] { EXPECT_EQ(r.cells(), before) << r.screen(); });
        r.term.key("Enter");
        r.run();
        EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
    }
}

TEST(Help, ANumberWithoutARecordShowsRecord999AndLeavesHelpNumbe999) {
    MenuHelpRig r;
    putHelp(r.home.dir(), {{999, "Fallback help"}, {2, "two"}});
    r.term.waitTicks(1).key("F1").waitTicks(1).then([&] { EXPECT_EQ(r.text(3, 7, 13), "Fallback help"); });
    r.term.key("Esc").waitTicks(1).then([&] {
        EXPECT_EQ(program().HELP_NUMBE, 999);
        EXPECT_FALSE(r.screenHas("Fallback help"));
    });
    r.term.key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

TEST(Help, ATextLongerThanThePanelShowsItsFirst18Lines) {
    MenuHelpRig r;
    putHelp(r.home.dir(), kHelp);
    r.term.waitTicks(1).then([&] { program().HELP_NUMBE = 2; });
    r.term.key("F1").waitTicks(1).then([&] {
        for (int row = 3; row <= 20; ++row) EXPECT_EQ(r.text(row, 7, 7), lines(row - 2, row - 2)) << row;
        EXPECT_FALSE(r.screenHas("line 19")) << r.screen();
    });
    r.term.key("Esc").key("Enter");
    r.run();
}

TEST(Help, AHelpTableThatCannotBeReadSoundsTheToneAndSaysSo) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"no record 1 and no record 999", [](const fs::path& d) { putHelp(d, {{2, "two"}}); }},
        {"a damaged index",
         [](const fs::path& d) {
             putHelp(d, kHelp);
             std::ofstream(d / "menuhlp.ntx", std::ios::binary) << "not an index";
         }},
        {"the memo file removed after start-up", [](const fs::path& d) { putHelp(d, kHelp); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuHelpRig r;
        c.spoil(r.home.dir());
        int bells = 0;
        r.term.waitTicks(1).then([&] {
            bells = r.term.bells();
            if (std::string(c.what).find("removed") != std::string::npos) fs::remove(r.home.dir() / "menuhlp.dbt");
        });
        // The check comes at the message's wait, after the tone.
        r.term.key("F1").waitTicks(40).then([&] {
            EXPECT_TRUE(r.screenHas(kCorrupted)) << r.screen();
            EXPECT_GT(r.term.bells(), bells);
            EXPECT_FALSE(program().NOHELP);
        });
        r.term.key("Enter").waitTicks(1).then([&] { EXPECT_FALSE(r.screenHas(kCorrupted)); });
        r.term.key("Enter");
        r.run();
        EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
    }
}

TEST(Help, WithoutHelpFilesAtStartUpF1DoesNothing) {
    MenuHelpRig r;
    r.term.waitTicks(1).key("F1").waitTicks(1).then([&] {
        EXPECT_TRUE(program().NOHELP);
        EXPECT_FALSE(r.screenHas("Help is here"));
    });
    r.term.key("Down").key("Enter");
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "beta\r\n");
}

// HELP called on its own, as a hot key inside a screen's wait.
struct HelpRig : MachineRig {
    TempTree home;
    std::optional<DosScope> dos;
    std::optional<ConsoleScope> console;
    ProgramStateScope state;
    explicit HelpRig(bool readable = true) {
        putHelp(home.dir(), readable ? kHelp : std::vector<table::MemoRecord>{{2, "two"}});
        DosConfig c;
        c.home = home.dir().string();
        c.startDirectory = home.dir().string();
        dos.emplace(m, c);
        console.emplace(m);
        const std::string program = PROGRAM();
        state.state().WHERAT = program.substr(0, program.rfind('\\') + 1);
    }
    bool panelShown() const {
        std::string row;
        for (int c = 0; c < 80; ++c) row += static_cast<char>(m.rb(0xB8000 + (21 * 80 + c) * 2));
        return row.find(kCaption) != std::string::npos;
    }
};

TEST(Help, PutsBackBindingsCursorsIndicatorsAndRegistersAsItFoundThem) {
    HelpRig r;
    int f10 = 0, altF10 = 0;
    SETKEY(kF10, [&](const std::string&, int, const std::string&) { ++f10; });
    SETKEY(kAltF10, [&](const std::string&, int, const std::string&) { ++altF10; });
    SETKEY(kAltX, {}); // taken away by the screen in use: it must stay away
    M_DATA(kCloseOnOutsideClick, 0);
    M_DATA(kRestoreUnder, 0);
    CSRON();
    KEYSTAT(true);
    bool shown = false;
    r.term.key("Alt-F10").waitTicks(1).then([&] {
        shown = r.panelShown();
        EXPECT_FALSE(ISCURSOR());
        EXPECT_FALSE(KEYSTAT());
    });
    r.term.key("F10"); // unbound while the panel is up: an ordinary key, which closes it
    HELP();
    EXPECT_TRUE(shown);
    EXPECT_EQ(f10, 0);
    EXPECT_EQ(altF10, 1); // not one of help's keys: it runs inside the panel's wait
    EXPECT_FALSE(GETKEY(kAltX));
    ASSERT_TRUE(GETKEY(kF10));
    GETKEY(kF10)("", 0, "");
    EXPECT_EQ(f10, 1);
    EXPECT_EQ(M_DATA(kCloseOnOutsideClick), 0);
    EXPECT_EQ(M_DATA(kRestoreUnder), 0);
    EXPECT_TRUE(ISCURSOR());
    EXPECT_TRUE(KEYSTAT());
}

TEST(Help, AMouseTrapBelowIsHeldOffAndTheClosingClickDeliversNoKey) {
    // The panel, and the message of a help table without the records.
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable);
        HelpRig r(readable);
        // As an editor below has it: a left press gives Alt-= and Alt-= runs its click handler.
        int clicks = 0;
        SETKEY(kAltEquals, [&](const std::string&, int, const std::string&) { ++clicks; });
        M_TRAPNEW();
        MOUSETRAP(0, kAltEquals);
        M_TRAPSET();
        r.term.waitTicks(40).click(10, 10);
        HELP();
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(INKEY(), 0);
        // The trap works again once the panel has closed.
        r.term.click(10, 10).waitTicks(1);
        WAITKEY(3);
        EXPECT_EQ(clicks, 1);
        M_TRAPFREE();
    }
}

TEST(Help, OpensTheTableInTheHomeWhateverTheCurrentDirectory) {
    HelpRig r;
    ASSERT_EQ(r.dos->dos().changeDirectory("\\"), 0);
    bool shown = false;
    r.term.waitTicks(1).then([&] { shown = r.panelShown(); });
    r.term.key("Esc");
    HELP();
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace qx::testing

namespace qx::testing {
namespace {

// F1 over the command-list editor, whose mouse trap makes a left press its click handler's
// key: the click that closes the help lies on the editor's Save caption, and must neither
// save nor abandon the edit.
TEST(Help, OverAnEditorWithAMouseTrapTheClosingClickLeavesTheEditAlone) {
    HelpRig r;
    ProgramState& s = program();
    s.MENU1 = {{"  Run  "}, {"run]"}};
    SETKEY(kF1, [](const std::string&, int, const std::string&) { HELP(); });
    SETINSMODE(true);
    M_DATA(kLowestRow, 23);
    bool shown = false;
    r.term.type("x").key("F1").waitTicks(1).then([&] { shown = r.panelShown(); });
    r.term.click(s.MODEIN - 3, 20).waitTicks(2);
    // Still editing: the edit is abandoned only when asked, and only after the question.
    r.term.key("Esc").waitTicks(1).then([&] {
        EXPECT_TRUE(r.screenHas("Changes have been made. Abandon Edit?"));
    });
    r.term.key("Enter");
    EXPECT_FALSE(MEDITIT(s.LINE_CMD1(), 1, s.OPTION1()));
    EXPECT_TRUE(shown);
    EXPECT_EQ(s.LINE_CMD1()[0], "run]");
    EXPECT_TRUE(r.term.scriptDone());
}

} // namespace
} // namespace qx::testing
