#include "platform/host/curses/cell_style.h"

#include <gtest/gtest.h>

#include <set>

namespace qx::host {
namespace {

CellStyle style(int fg, int bg, bool bold = false, bool blink = false, bool underline = false, bool reverse = false) {
    CellStyle s;
    s.fg = fg, s.bg = bg, s.bold = bold, s.blink = blink, s.underline = underline, s.reverse = reverse;
    return s;
}

TEST(CellStyle, PcColoursOnTerminals) {
    // ANSI numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
    struct Case {
        int attr;
        bool blink, mono;
        Palette palette;
        CellStyle expected;
    } cases[] = {
        {0x07, false, false, Palette::Sixteen, style(7, 0)},
        {0x1F, false, false, Palette::Sixteen, style(15, 4)},
        {0x4E, false, false, Palette::Sixteen, style(11, 1)},  // yellow on red
        {0x31, false, false, Palette::Sixteen, style(4, 6)},   // blue on cyan
        {0xF1, false, false, Palette::Sixteen, style(4, 15)},  // bright background
        {0xF1, true, false, Palette::Sixteen, style(4, 7, false, true)},
        {0xF1, false, false, Palette::Eight, style(4, 7)},            // bright background: its plain colour
        {0xF1, true, false, Palette::Eight, style(4, 7, false, true)}, // blinking: blink
        {0xF1, false, false, Palette::EightBlinkBright, style(4, 7, false, true)},
        {0x1E, true, false, Palette::Eight, style(3, 4, true)},
        {0x1E, true, false, Palette::EightBlinkBright, style(3, 4, true)},
        {0x70, false, false, Palette::None, style(7, 0, false, false, false, true)},
        {0x1F, false, false, Palette::None, style(7, 0, true)},
        // monochrome adapter attributes
        {0x07, false, true, Palette::Sixteen, style(7, 0)},
        {0x0F, false, true, Palette::Sixteen, style(15, 0)},
        {0x01, false, true, Palette::Sixteen, style(7, 0, false, false, true)},
        {0x09, false, true, Palette::Sixteen, style(15, 0, false, false, true)},
        {0x70, false, true, Palette::Sixteen, style(0, 7)},
        {0x00, false, true, Palette::Sixteen, style(0, 0)},
        {0x87, true, true, Palette::Sixteen, style(7, 0, false, true)},
        {0x1F, false, true, Palette::Sixteen, style(15, 0)}, // colour attributes read as normal text
        {0x0F, false, true, Palette::Eight, style(7, 0, true)},
        {0xF0, false, true, Palette::Eight, style(0, 7)},                       // reverse, bright
        {0xF0, false, true, Palette::EightBlinkBright, style(0, 7, false, true)},
        {0x70, false, true, Palette::None, style(7, 0, false, false, false, true)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(styleOf(static_cast<std::uint8_t>(c.attr), c.blink, c.mono, c.palette), c.expected)
            << std::hex << c.attr << " blink " << c.blink << " mono " << c.mono << " palette " << int(c.palette);
}

TEST(CellStyle, EveryColourCombinationHasItsOwnPair) {
    std::set<int> sixteen, eight, console;
    for (int a = 0; a < 256; ++a) {
        const auto s16 = styleOf(static_cast<std::uint8_t>(a), false, false, Palette::Sixteen);
        sixteen.insert(pairOf(s16, Palette::Sixteen));
        for (const Palette eights : {Palette::Eight, Palette::EightBlinkBright}) {
            const int p = pairOf(styleOf(static_cast<std::uint8_t>(a), false, false, eights), eights);
            EXPECT_GE(p, 0);
            EXPECT_LT(p, 64); // 8-colour terminals offer pairs 0..63
            (eights == Palette::Eight ? eight : console).insert(p);
        }
    }
    EXPECT_EQ(sixteen.size(), 256u);
    EXPECT_EQ(*sixteen.begin(), 1);
    EXPECT_EQ(eight.size(), 64u);
    EXPECT_EQ(console.size(), 64u);
    EXPECT_EQ(pairOf(style(7, 0), Palette::Eight), 0); // the terminal's own pair
}

} // namespace
} // namespace qx::host
