#include <gtest/gtest.h>

#include "console/internal.h"
#include "console_rig.h"
#include "platform/bda.h"
#include "platform/video_bios.h"

namespace qx {
namespace {

using testing::ConsoleRig;

MachineSettings on(Adapter a, bool snow = false) {
    MachineSettings s;
    s.adapter = a;
    s.snow_avoidance = snow;
    return s;
}

TEST(VideoState, AdapterDetectionAndGeometry) {
    struct Case {
        Adapter adapter;
        int type;
        std::uint16_t segment, colour, charHeight;
    } cases[] = {
        {Adapter::VGA, 3, 0xB800, 1, 16},  {Adapter::EGA, 2, 0xB800, 1, 14},
        {Adapter::CGA, 1, 0xB800, 1, 8},   {Adapter::MDA, 0, 0xB000, 0, 14},
        {Adapter::MCGA, 4, 0xB800, 1, 16}, {Adapter::Unrecognised, -1, 0xB800, 1, 16},
    };
    for (const auto& c : cases) {
        ConsoleRig r(on(c.adapter));
        const VideoState& v = videoState();
        EXPECT_EQ(VIDTYPE(), c.type);
        EXPECT_EQ(v.segment, c.segment) << c.type;
        EXPECT_EQ(v.colour, c.colour) << c.type;
        EXPECT_EQ(v.char_height, c.charHeight) << c.type;
        EXPECT_EQ(MAXROW(), 24) << c.type;
        EXPECT_EQ(MAXCOL(), 79) << c.type;
        EXPECT_EQ(v.page_bytes, 4000) << c.type;
        EXPECT_EQ(v.mouse_cell_width, 8) << c.type;
        // Drawing lands in the adapter's own video buffer.
        PRINT(0, 0, "m");
        EXPECT_EQ(r.m.rb(linear(c.segment, 0)), 'm') << c.type;
    }
}

TEST(SetMode, SwitchesOnlyWhatTheAdapterCanShow) {
    struct Case {
        Adapter adapter;
        int mode;
        int maxRow, maxCol;
    } cases[] = {
        {Adapter::VGA, 43, 42, 79},  {Adapter::VGA, 50, 49, 79},   {Adapter::VGA, 84, 42, 131},
        {Adapter::VGA, 256 + 43, 42, 79}, // only the low byte counts
        {Adapter::EGA, 43, 42, 79},  {Adapter::EGA, 50, 24, 79},   {Adapter::CGA, 43, 24, 79},
        {Adapter::CGA, 50, 24, 79},  {Adapter::MDA, 3, 24, 79},    {Adapter::MDA, 43, 24, 79},
    };
    for (const auto& c : cases) {
        ConsoleRig r(on(c.adapter));
        PRINT(0, 0, "keep");
        SETMODE(c.mode);
        EXPECT_EQ(MAXROW(), c.maxRow) << c.mode;
        EXPECT_EQ(MAXCOL(), c.maxCol) << c.mode;
        EXPECT_EQ(M_DATA(kLowestRow), c.maxRow) << c.mode;
        EXPECT_EQ(M_DATA(kRightmostCol), c.maxCol) << c.mode;
        const bool changed = c.maxRow != 24;
        EXPECT_EQ(r.text(0, 0, 4) == "keep", !changed) << c.mode;
    }
}

TEST(SetMode, ResetsCursorAndMousePointerAndTheWideModesMouseCells) {
    ConsoleRig r;
    CSRPUT(5, 5);
    CSROFF();
    M_CSRON();
    SETMODE(84);
    EXPECT_EQ(CSRROW(), 0);
    EXPECT_EQ(CSRCOL(), 0);
    EXPECT_TRUE(ISCURSOR());
    EXPECT_EQ(CSRTOP(), 6);
    EXPECT_EQ(CSRBOT(), 7);
    EXPECT_FALSE(M_ISCURSOR());
    EXPECT_EQ(videoState().mouse_cell_width, 16);
    SETMODE(50);
    EXPECT_EQ(videoState().mouse_cell_width, 8);
    EXPECT_EQ(videoState().page_bytes, 8000);
}

TEST(SetMode, EgaWithMoreThan25RowsGetsItsOwnCursorShape) {
    ConsoleRig r(on(Adapter::EGA));
    SETMODE(43);
    EXPECT_EQ(CSRTOP(), 6);
    EXPECT_EQ(CSRBOT(), 0);
    EXPECT_EQ(r.m.rb(bda::kEgaMisc) & 1, 0); // cursor emulation put back
    SETMODE(3);
    EXPECT_EQ(CSRBOT(), 7);
}

TEST(BlinkBit, ThroughTheBiosOrTheModeControlPort) {
    for (Adapter a : {Adapter::VGA, Adapter::EGA, Adapter::CGA, Adapter::MDA}) {
        ConsoleRig r(on(a));
        BLINKBIT(false);
        EXPECT_FALSE(r.m.video().blink());
        EXPECT_EQ(r.m.rb(bda::kModeSelect) & 0x20, 0);
        BLINKBIT(true);
        EXPECT_TRUE(r.m.video().blink());
        EXPECT_EQ(r.m.rb(bda::kModeSelect) & 0x20, 0x20);
    }
}

TEST(Snow, OnlyOnColourDisplaysAndScrollingKeepsTheBlinkSetting) {
    {
        ConsoleRig mono(on(Adapter::MDA, true));
        EXPECT_EQ(videoState().snow, 0);
    }
    {
        ConsoleRig off(on(Adapter::CGA, false));
        EXPECT_EQ(videoState().snow, 0);
    }
    ConsoleRig r(on(Adapter::CGA, true));
    EXPECT_EQ(videoState().snow, 1);
    BLINKBIT(false);
    PRINT(0, 0, "abc", 0x9E);
    BOX(3, 3, 6, 9, std::nullopt, 0x1F, 3, 8);
    SCROLL(0, 0, 1, 79, -1);
    EXPECT_EQ(r.text(1, 0, 3), "abc");
    EXPECT_EQ(r.attr(1, 0), 0x9E);
    EXPECT_EQ(r.ch(3, 3), 0xDA);
    EXPECT_EQ(r.attr(7, 10), 8);
    // The display went off and on for the move; bit 7 still means a bright background.
    EXPECT_FALSE(r.m.video().blink());
}

TEST(Cursor, HideShowAndShape) {
    ConsoleRig r;
    EXPECT_TRUE(ISCURSOR());
    CSRSET(2, 5);
    EXPECT_EQ(CSRTOP(), 2);
    EXPECT_EQ(CSRBOT(), 5);
    CSROFF();
    EXPECT_FALSE(ISCURSOR());
    EXPECT_EQ(CSRTOP(), 2 | 0x20);
    r.m.render();
    EXPECT_EQ(r.term.lastFrame().cursor_start & 0x20, 0x20);
    CSRON();
    EXPECT_TRUE(ISCURSOR());
    EXPECT_EQ(CSRTOP(), 2);
    CSRPUT(7, 9);
    EXPECT_EQ(CSRROW(), 7);
    EXPECT_EQ(CSRCOL(), 9);
}

} // namespace
} // namespace qx
