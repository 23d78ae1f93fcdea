// The file manager's screen modes from the main menu: refusals by adapter and by terminal
// size, the switches with their mouse messages, the boxes of each size and the start mode put
// back at the end.
#include "manager_rig.h"

#include "console/registers.h"
#include "filemgr/filemgr.h"
#include "shell/program_state.h"

namespace qx::testing {
namespace {

constexpr int kModeItem = 6, kQuitItem = 7, kFilesItem = 3;

// Picks mode n of the mode list.
void chooseMode(ManagerRig& r, int n) { r.bar(kModeItem).pick(n); }

TEST(FileManagerModes, EachAdapterRefusesWhatItCannotShowAndTheScreenStays) {
    struct Case {
        Adapter adapter;
        int mode;
        const char* message;
    };
    const Case cases[] = {
        {Adapter::CGA, 2, "You need an EGA compatible adaptor to display 43 lines"},
        {Adapter::Unrecognised, 2, "You need an EGA compatible adaptor to display 43 lines"},
        {Adapter::EGA, 3, "You need a VGA compatible adaptor for this setting"},
        {Adapter::EGA, 4, "You need a VGA compatible adaptor for this setting"},
        {Adapter::MCGA, 2, "You need an EGA compatible adaptor to display 43 lines"}, // tried, did not take
        {Adapter::VGA, 3, "Your terminal window is too small for 80 x 50"},
        {Adapter::VGA, 4, "Your terminal window is too small for 132 x 43"},
    };
    for (const Case& c : cases) {
        MachineSettings settings;
        settings.adapter = c.adapter;
        ManagerRig r(43, 80, settings);
        r.term.key("Alt-F");
        chooseMode(r, c.mode);
        r.expectOnScreen(c.message);
        r.term.key("Enter").then([&] {
            EXPECT_EQ(r.rows(), 25) << c.message;
            EXPECT_EQ(r.text(0, 2, 5), "Drive") << c.message;
            EXPECT_EQ(r.status().substr(0, 9), "Drive: C:") << c.message;
            EXPECT_EQ(program().VMODEIN, 1) << c.message;
        });
        r.bar(kQuitItem).key("Y");
        r.chooseAlpha();
        r.run();
        EXPECT_EQ(r.savedMode(), 1) << c.message;
    }
}

TEST(FileManagerModes, AMonochromeAdapterRefusesAtEntryAndTheScreenIsStillLaidOut) {
    MachineSettings settings;
    settings.adapter = Adapter::MDA;
    ManagerRig r(25, 80, settings);
    r.term.key("Alt-F");
    r.expectOnScreen("Can't change modes on a Monochrome monitor");
    r.term.key("Enter").then([&] {
        EXPECT_EQ(r.text(0, 2, 5), "Drive");
        EXPECT_EQ(r.status().substr(0, 9), "Drive: C:");
    });
    chooseMode(r, 2);
    r.expectOnScreen("Can't change modes on a Monochrome monitor");
    r.term.key("Enter");
    r.bar(kQuitItem).key("Y");
    r.chooseAlpha();
    r.run();
}

TEST(FileManagerModes, FortyThreeRowsOnEgaReachRowThirtyNineAndLastUntilTheEnd) {
    MachineSettings settings;
    settings.adapter = Adapter::EGA;
    ManagerRig r(43, 80, settings);
    for (int i = 0; i < 60; ++i) r.put("F" + std::to_string(100 + i) + ".TXT", "x");
    r.term.key("Alt-F");
    chooseMode(r, 2);
    r.term.then([&] {
        EXPECT_EQ(r.rows(), 43);
        EXPECT_EQ(r.status().substr(0, 9), "Drive: C:");
        EXPECT_EQ(r.ch(41, 0), '\xCD');
    });
    r.bar(kFilesItem).then([&] {
        EXPECT_EQ(r.ch(1, 19), '\xC9');  // the file list's corners: 1, 19 and R - 3, 50
        EXPECT_EQ(r.ch(39, 19), '\xC8') << r.screen();
    });
    r.key("Esc");
    r.bar(kQuitItem).key("Y").then([&] { EXPECT_EQ(r.rows(), 25); }); // the shell started on 25 rows
    r.chooseAlpha();
    r.run();
    EXPECT_EQ(r.savedMode(), 2);
}

TEST(FileManagerModes, TheNextStartOpensInTheSavedModeOrSaysWhyNot) {
    for (const int terminalRows : {50, 25}) {
        ManagerRig r(terminalRows, 80);
        r.mode(3);
        r.term.key("Alt-F");
        if (terminalRows == 25) {
            r.expectOnScreen("Your terminal window is too small for 80 x 50");
            r.term.key("Enter");
        }
        r.then([&] {
            EXPECT_EQ(r.rows(), terminalRows == 50 ? 50 : 25);
            EXPECT_EQ(r.text(0, 2, 5), "Drive");
        });
        r.bar(kQuitItem).key("Y");
        r.chooseAlpha();
        r.run();
        EXPECT_EQ(r.savedMode(), 3) << "the refused mode is kept for a larger terminal";
    }
}

TEST(FileManagerModes, AModeRefusedAtEntryIsChosenOnceTheWindowIsLargeEnough) {
    ManagerRig r(25, 80);
    r.mode(3);
    r.term.key("Alt-F");
    r.expectOnScreen("Your terminal window is too small for 80 x 50");
    r.term.key("Enter").resize(50, 80);
    chooseMode(r, 3);
    r.then([&] {
        EXPECT_EQ(r.rows(), 50);
        EXPECT_EQ(r.status().substr(0, 9), "Drive: C:");
    });
    chooseMode(r, 3); // now the mode in use: nothing happens
    r.then([&] { EXPECT_EQ(r.rows(), 50); });
    r.bar(kQuitItem).key("Y");
    r.chooseAlpha();
    r.run();
    EXPECT_EQ(r.savedMode(), 3);
}

TEST(FileManagerModes, TheWideModeTurnsTheMouseOffAndBackOn) {
    for (const bool mouse : {true, false}) {
        ManagerRig r(50, 132, {}, mouse);
        r.term.key("Alt-F");
        chooseMode(r, 4);
        if (mouse) {
            r.expectOnScreen("Mouse Support is not possible for this mode");
            r.expectOnScreen("The Mouse will be turned off");
            r.term.key("Enter");
        }
        r.bar(kModeItem).then([&] {
            EXPECT_EQ(r.cols(), 132);
            EXPECT_EQ(r.rows(), 43);
            EXPECT_EQ(r.ch(1, 38), '\xC9') << "the mode list opens under the Mode item\n" << r.screen();
            EXPECT_EQ(r.text(7, 39, 17), "Select Video Mode") << "its own title, whole";
            EXPECT_FALSE(r.screenHas("Mouse Support")) << mouse;
        });
        r.pick(1);
        if (mouse) {
            r.expectOnScreen("The Mouse is Turned Back On");
            r.term.key("Enter");
        }
        r.then([&] {
            EXPECT_EQ(r.cols(), 80);
            EXPECT_FALSE(r.screenHas("The Mouse is Turned Back On"));
        });
        r.bar(kQuitItem).key("Y");
        r.chooseAlpha();
        r.run();
        EXPECT_EQ(r.savedMode(), 1);
    }
}

TEST(FileManagerModes, LeavingTheWideModePutsTheStartModeBack) {
    // The shell starts on 50 rows; the file manager runs in 80 x 25 and then 132 x 43.
    ManagerRig r(50, 132, {}, false);
    r.term.key("Alt-F").then([&] { EXPECT_EQ(r.rows(), 25); });
    chooseMode(r, 4);
    r.bar(kQuitItem).key("Y").then([&] {
        EXPECT_EQ(r.rows(), 50);
        EXPECT_EQ(r.cols(), 80);
        EXPECT_EQ(M_DATA(kLowestRow), 49) << "the registers come back too";
    });
    r.chooseAlpha();
    r.run([](Dos&) { SETMODE(50); });
}

} // namespace
} // namespace qx::testing
