// The memory display and the colour set-up.
#include "hot_rig.h"

#include "platform/dos/dos.h"
#include "shell/program_state.h"
#include "console_rig.h"

namespace qx::testing {
namespace {

// Leaves exactly `kb` kilobytes as the arena's largest free block.
void leaveFree(Dos& dos, int kb) {
    std::uint16_t error = 0, largest = 0;
    dos.memory().allocate(0xFFFF, dos.psp(), error, largest);
    const auto rest = static_cast<std::uint16_t>(largest - kb * 64 - 1); // one paragraph for its MCB
    ASSERT_NE(dos.memory().allocate(rest, dos.psp(), error, largest), 0);
    ASSERT_EQ(dos.memory().largestFree(), kb * 64);
}

TEST(MemoryList, ShowsTheLargestFreeBlockInThreeColumnsAndPutsTheScreenBack) {
    for (const int kb : {5, 123}) {
        HotRig r;
        r.menu({"#1]Alpha]alpha]"});
        std::string before;
        r.term.waitTicks(2).then([&] { before = r.row(10); });
        r.term.key("Alt-F10");
        const std::string expected = (kb < 10 ? "  " : "") + std::to_string(kb) + "K Bytes Available.";
        r.expectOnScreen(expected);
        r.term.key("Enter").waitTicks(1);
        r.term.then([&] {
            EXPECT_FALSE(r.screenHas("Bytes Available"));
            EXPECT_EQ(r.row(10), before);
        });
        r.term.key("Enter");
        r.run([kb](Dos& dos) { leaveFree(dos, kb); });
        EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n"); // the Enter that closed the box was not passed on
    }
}

// CHGCLRS on its own, on a fresh console with the default colours.
struct ColourRig : ConsoleRig {
    ProgramStateScope state;
    ColourRig() { program().MODEIN = 24; }
    char ch(int row, int col) const { return MachineRig::ch(row, col); }
};

TEST(ColourSetUp, SixteenStepsComeBackToTheStartAndReportNoChange) {
    ColourRig r;
    for (int i = 0; i < 16; ++i) r.term.key("Up");
    r.term.key("Esc");
    int standard = 241, enhanced = 30;
    EXPECT_FALSE(CHGCLRS(0, standard, enhanced, "Main Menu"));
    EXPECT_EQ(standard, 241);
    EXPECT_EQ(enhanced, 30);
}

TEST(ColourSetUp, EachArrowStepsItsHalfAndTheSampleShowsIt) {
    struct Case {
        const char* key;
        int standard, enhanced;
    };
    const Case cases[] = {
        {"Down", 1, 30},     // 241 blue on bright white: the background wraps 15 -> 0
        {"Up", 242, 30},     // foreground 1 -> 2
        {"Right", 241, 31},  // selected foreground 14 -> 15
        {"Left", 241, 46},   // selected background 1 -> 2
    };
    for (const Case& c : cases) {
        ColourRig r;
        r.term.key(c.key).waitTicks(1);
        r.term.then([&] {
            EXPECT_EQ(r.attr(6, 30), c.standard) << c.key; // "Window Text Colors"
            EXPECT_EQ(r.attr(9, 29), c.enhanced) << c.key; // "Selected Text Colors"
        });
        r.term.key("Esc");
        int standard = 241, enhanced = 30;
        EXPECT_TRUE(CHGCLRS(0, standard, enhanced, "Main Menu")) << c.key;
        EXPECT_EQ(standard, c.standard) << c.key;
        EXPECT_EQ(enhanced, c.enhanced) << c.key;
    }
}

TEST(ColourSetUp, TheFirstCallDrawsTheFrameAndLaterSamplesCascade) {
    ColourRig r;
    r.term.key("Esc").key("Esc");
    int a = 241, b = 30, c = 31, d = 78;
    CHGCLRS(0, a, b, "Main Menu");
    EXPECT_EQ(std::string(1, r.ch(1, 2)), "P"); // "Press Escape when Done"
    EXPECT_EQ(r.ch(18, 7), '\x18');             // the Up box caption, one row into its box
    EXPECT_EQ(r.ch(4, 22), '\xDA');
    CHGCLRS(1, c, d, "Alt Menu Window");
    EXPECT_EQ(r.ch(5, 23), '\xDA'); // one row and one column further
    EXPECT_EQ(r.attr(7, 31), 31);
    EXPECT_EQ(r.attr(4, 22), 241); // the first sample's corner is still there underneath
}

TEST(ColourSetUp, EachClickOnAKeyBoxStepsOnce) {
    ColourRig r;
    // Two clicks on the "Change Window Background" box (rows 21-23, columns 5-34), each held
    // over several polls, then a press on the Escape box, which leaves at once.
    for (int i = 0; i < 2; ++i) r.term.mouse(22, 10, host::kLeftButton).waitTicks(3).mouse(22, 10, 0).waitTicks(1);
    r.term.mouse(1, 3, host::kLeftButton);
    int standard = 241, enhanced = 30;
    EXPECT_TRUE(CHGCLRS(0, standard, enhanced, "Main Menu"));
    EXPECT_EQ(standard, 1 + 16 * 1); // background 15 -> 0 -> 1
    EXPECT_EQ(enhanced, 30);
}

} // namespace
} // namespace qx::testing
