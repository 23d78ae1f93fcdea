#include "platform/host/curses/frame_output.h"

#include <algorithm>
#include <array>

#include "platform/host/cp437.h"
#include "platform/host/curses/screen_diff.h"

namespace qx::host {

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The UTF-8 bytes of each CP437 character (NUL shows as a blank), made once.
struct Glyphs {
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<std::uint8_t, 256> length{};
    Glyphs() {
        for (int c = 0; c < 256; ++c) {
            std::string u;
            const char32_t g = cp437ToUnicode(static_cast<unsigned char>(c));
            appendUtf8(u, g == 0 ? U' ' : g);
            length[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(u.size());
            std::copy(u.begin(), u.end(), bytes[static_cast<std::size_t>(c)].begin());
        }
    }
};
const Glyphs& glyphs() {
    static const Glyphs g;
    return g;
}

} // namespace

void FrameOutput::moveTo(std::string& out, int row, int col) {
    if (row == row_ && col == col_) return;
    out += s_.move(row, col);
    row_ = row, col_ = col;
}

void FrameOutput::setStyle(std::string& out, const CellStyle& want, Palette palette) {
    const bool colours = palette != Palette::None;
    // An attribute to switch off takes all of them off (terminals have no one-by-one "off"
    // in terminfo's common strings): then only what is wanted goes on again.
    if (!style_ || (style_->bold && !want.bold) || (style_->blink && !want.blink) ||
        (style_->underline && !want.underline) || (style_->reverse && !want.reverse)) {
        out += s_.reset;
        style_ = CellStyle{-1, -1, false, false, false, false};
    }
    CellStyle& now = *style_;
    if (want.bold && !now.bold) out += s_.bold;
    if (want.blink && !now.blink) out += s_.blink;
    if (want.underline && !now.underline) out += s_.underline;
    if (want.reverse && !now.reverse) out += s_.reverse;
    now.bold = want.bold, now.blink = want.blink, now.underline = want.underline, now.reverse = want.reverse;
    if (colours && now.fg != want.fg && s_.foreground) out += s_.foreground(want.fg);
    if (colours && now.bg != want.bg && s_.background) out += s_.background(want.bg);
    now.fg = want.fg, now.bg = want.bg;
}

void FrameOutput::run(std::string& out, int row, int col, const std::uint32_t* words, int n, int windowCols,
                      const Look& look) {
    moveTo(out, row, col);
    const Glyphs& g = glyphs();
    int lastAttr = -1; // the attribute of the cell before in the run: its style is set already
    for (int i = 0; i < n; ++i) {
        const int attr = static_cast<int>((words[i] >> 8) & 0xFF);
        if (attr != lastAttr)
            setStyle(out, styleOf(static_cast<std::uint8_t>(attr), look.blinkMode, look.mono, look.palette), look.palette);
        lastAttr = attr;
        const auto c = static_cast<std::size_t>(words[i] & 0xFF);
        out.append(g.bytes[c].data(), g.length[c]);
    }
    col_ += n;
    // At the window's last column terminals differ in where the cursor stands.
    if (col_ >= windowCols) row_ = col_ = -1;
}

void FrameOutput::cells(std::string& out, std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& wanted,
                        int rows, int cols, ScreenPlace place, int windowCols, const Look& look) {
    for (const CellRun& r : changedRuns(shown, wanted, rows, cols)) {
        const std::size_t first = static_cast<std::size_t>(r.row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(r.col);
        run(out, place.top + r.row, place.left + r.col, wanted.data() + first, r.length, windowCols, look);
    }
    shown = wanted;
}

void FrameOutput::margin(std::string& out, int windowRows, int windowCols, int rows, int cols, ScreenPlace place,
                         const Look& look) {
    const std::vector<std::uint32_t> black(static_cast<std::size_t>(windowCols), ' ');
    for (int r = 0; r < windowRows; ++r) {
        if (r < place.top || r >= place.top + rows) {
            run(out, r, 0, black.data(), windowCols, windowCols, look);
            continue;
        }
        if (place.left > 0) run(out, r, 0, black.data(), place.left, windowCols, look);
        const int right = place.left + cols;
        if (right < windowCols) run(out, r, right, black.data(), windowCols - right, windowCols, look);
    }
}

void FrameOutput::cursor(std::string& out, std::optional<std::pair<int, int>> at) {
    const bool shown = at.has_value();
    if (cursorShown_ != shown) {
        out += shown ? s_.showCursor : s_.hideCursor;
        cursorShown_ = shown;
    }
    if (at) moveTo(out, at->first, at->second);
}

void FrameOutput::plain(std::string& out) {
    if (!style_ || *style_ != CellStyle{-1, -1, false, false, false, false}) {
        out += s_.reset;
        style_ = CellStyle{-1, -1, false, false, false, false};
    }
}

void FrameOutput::release(std::string& out) {
    plain(out);
    if (cursorShown_ != true) out += s_.showCursor;
    cursorShown_ = true;
}

} // namespace qx::host
