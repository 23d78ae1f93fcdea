#pragma once
// The bytes that bring a terminal from the picture it shows to the next: each run of changed
// cells reached by one cursor move (none where the last run left the cursor), its colours
// and attributes set only where they change, its characters in UTF-8. Pure: the terminal's
// control strings come in, bytes go out, so every case can be checked without a terminal.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/curses/cell_style.h"
#include "platform/host/curses/screen_place.h"

namespace qx::host {

// The terminal's control strings (terminfo's sgr0, bold, blink, smul, rev, setaf, setab, cup,
// civis and cnorm); an empty one is a capability the terminal lacks.
struct TerminalStrings {
    std::string reset, bold, blink, underline, reverse, hideCursor, showCursor;
    std::function<std::string(int colour)> foreground, background;
    std::function<std::string(int row, int col)> move; // 0-based window cells
};

class FrameOutput {
public:
    explicit FrameOutput(TerminalStrings strings) : s_(std::move(strings)) {}

    struct Look {
        bool blinkMode = false, mono = false;
        Palette palette = Palette::Sixteen;
    };
    // Appends what draws the cells of `wanted` that differ from `shown` (rows x cols words,
    // attribute << 8 | character, kUnknownCell where the terminal's cell is not known), the
    // screen standing at `place` in a window `windowCols` wide; `shown` becomes `wanted`.
    void cells(std::string& out, std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& wanted, int rows,
               int cols, ScreenPlace place, int windowCols, const Look& look);
    // Appends black blanks over the window outside a rows x cols screen at `place`.
    void margin(std::string& out, int windowRows, int windowCols, int rows, int cols, ScreenPlace place,
                const Look& look);
    // Appends the cursor's state: shown at a window cell, or hidden (nullopt).
    void cursor(std::string& out, std::optional<std::pair<int, int>> at);
    // Appends what leaves the terminal in its plain attributes, as output by others (the
    // curses library, a child) expects to find it.
    void plain(std::string& out);
    // The same, and the cursor shown again: for handing the terminal to others.
    void release(std::string& out);
    // The terminal's state is not known (a child ran, the screen was cleared by others).
    void forget() {
        style_.reset();
        row_ = col_ = -1;
        cursorShown_.reset();
    }

private:
    void moveTo(std::string& out, int row, int col);
    void setStyle(std::string& out, const CellStyle& s, Palette palette);
    void run(std::string& out, int row, int col, const std::uint32_t* words, int n, int windowCols, const Look& look);

    TerminalStrings s_;
    std::optional<CellStyle> style_;    // the terminal's current attributes, when known
    int row_ = -1, col_ = -1;           // the terminal's cursor, when known
    std::optional<bool> cursorShown_;   // as last set
};

} // namespace qx::host
