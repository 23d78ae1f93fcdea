#pragma once
// How a PC attribute byte looks on a terminal. Pure, so that every attribute can be checked
// without a terminal.
#include <cstdint>

namespace qx::host {

// What the terminal can show: no colours; 8, bright text as bold; 8 on the Linux console, which
// draws blinking text on a bright background, so blink stands in for one; at least 16.
enum class Palette { None, Eight, EightBlinkBright, Sixteen };

struct CellStyle {
    int fg = 7, bg = 0; // ANSI colour numbers (0-15; 0-7 with the 8-colour palette)
    bool bold = false, blink = false, underline = false, reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// PC colour numbers are BGR, ANSI numbers RGB.
int ansiColour(int pc);

// blinkMode: bit 7 means blink (true) or bright background (false). mono: the attribute is an
// MDA attribute (normal, bright, underline, reverse, invisible).
CellStyle styleOf(std::uint8_t attr, bool blinkMode, bool mono, Palette palette);

// The colour pair a style is drawn with: 1 + fg * 16 + bg with 16 colours; with 8 colours
// pair 0 (the terminal's own white on black) serves white on black and black on black takes
// its number, since 8-colour terminals offer only 64 pairs. 0 without colours.
int pairOf(const CellStyle& s, Palette palette);

} // namespace qx::host
