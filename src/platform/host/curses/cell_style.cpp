#include "platform/host/curses/cell_style.h"

namespace qx::host {

int ansiColour(int pc) {
    static constexpr int kBgrToRgb[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kBgrToRgb[pc & 7] + (pc & 8);
}

namespace {

// MDA: background 7 with foreground 0 is reverse video, foreground and background 0 is
// invisible, foreground 1 on 0 is underlined; everything else is normal text. Bit 3 is
// intensity, bit 7 blink or (blink off) an intense background.
CellStyle monoStyle(std::uint8_t attr, bool blinkMode, Palette palette) {
    const int fg = attr & 7, bg = (attr >> 4) & 7;
    const bool bright = attr & 0x08, high = attr & 0x80;
    CellStyle s;
    if (bg == 7 && fg == 0) {
        s.fg = bright ? 8 : 0;
        s.bg = high && !blinkMode ? 15 : 7;
        s.reverse = palette == Palette::None;
    } else if (bg == 0 && fg == 0) {
        s.fg = 0, s.bg = 0;
    } else {
        s.fg = bright ? 15 : 7;
        s.bg = 0;
        s.underline = fg == 1 && bg == 0;
    }
    s.blink = high && blinkMode;
    if (palette == Palette::Eight || palette == Palette::EightBlinkBright) {
        s.bold = s.fg >= 8;
        s.fg &= 7;
        if (s.bg >= 8 && palette == Palette::EightBlinkBright) s.blink = true;
        s.bg &= 7;
    }
    if (palette == Palette::None) {
        s.bold = bright;
        if (s.reverse) s.fg = 7, s.bg = 0;
    }
    return s;
}

} // namespace

CellStyle styleOf(std::uint8_t attr, bool blinkMode, bool mono, Palette palette) {
    if (mono) return monoStyle(attr, blinkMode, palette);
    CellStyle s;
    const bool high = attr & 0x80;
    s.fg = ansiColour(attr & 0x0F);
    s.bg = ansiColour((attr >> 4) & 0x07);
    switch (palette) {
    case Palette::Sixteen:
        if (high && !blinkMode) s.bg += 8;
        s.blink = high && blinkMode;
        break;
    case Palette::Eight:
    case Palette::EightBlinkBright:
        // Terminals with 8 colours show bright foregrounds as bold. A bright background is
        // shown in its plain colour, except where blink draws it (the Linux console); a whole
        // window of blinking text elsewhere would be worse than the darker colour.
        s.bold = s.fg >= 8;
        s.fg &= 7;
        s.blink = palette == Palette::EightBlinkBright ? high : high && blinkMode;
        break;
    case Palette::None:
        s.bold = s.fg >= 8;
        s.blink = high && blinkMode;
        s.reverse = (attr & 0x70) != 0 && (attr & 0x70) >= ((attr & 0x07) << 4);
        s.fg = 7, s.bg = 0;
        break;
    }
    return s;
}

int pairOf(const CellStyle& s, Palette palette) {
    switch (palette) {
    case Palette::Sixteen: return 1 + s.fg * 16 + s.bg;
    case Palette::Eight:
    case Palette::EightBlinkBright: {
        const int n = (s.fg & 7) * 8 + (s.bg & 7);
        constexpr int kWhiteOnBlack = 7 * 8;
        return n == kWhiteOnBlack ? 0 : n == 0 ? kWhiteOnBlack : n;
    }
    case Palette::None: break;
    }
    return 0;
}

} // namespace qx::host
