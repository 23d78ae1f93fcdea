// Framed boxes with an optional fill and a shadow on one side, placed like the digits of a
// numeric keypad around the box.
#include <algorithm>
#include <array>

#include "console/console.h"
#include "console/console_state.h"
#include "console/internal.h"
#include "console/screen_internal.h"

namespace qx {

namespace {

enum FramePart { kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft };

// The frame of the previous call; initially single lines.
std::array<std::uint8_t, 8>& lastFrame() { return consoleState().boxFrame; }

constexpr int kSolidShadow = 256;

bool onScreen(int row, int col) { return row >= 0 && col >= 0 && row <= MAXROW() && col <= MAXCOL(); }

// A horizontal run of equal cells, cut to the screen.
void run(int row, int from, int to, std::uint8_t ch, std::uint8_t attr) {
    if (row < 0 || row > MAXROW()) return;
    from = std::max(from, 0);
    to = std::min(to, MAXCOL());
    if (to >= from) screen::storeRun(cellAddress(row, from), to - from + 1, ch, attr);
}

void cell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (onScreen(row, col)) screen::storeCell(cellAddress(row, col), ch, attr);
}

void shadowCell(int row, int col, bool solid, std::uint8_t attr) {
    if (!onScreen(row, col)) return;
    if (solid) screen::storeCell(cellAddress(row, col), ' ', attr);
    else screen::storeAttr(cellAddress(row, col), attr);
}

void shadowColumn(int col, int fromRow, int toRow, bool solid, std::uint8_t attr) {
    for (int r = fromRow; r <= toRow; ++r) shadowCell(r, col, solid, attr);
}

void shadowRow(int row, int fromCol, int toCol, bool solid, std::uint8_t attr) {
    for (int c = fromCol; c <= toCol; ++c) shadowCell(row, c, solid, attr);
}

void drawShadow(int top, int left, int bottom, int right, int position, std::uint8_t attr) {
    const bool solid = position >= kSolidShadow;
    switch (position & 0xFF) {
    case 1:
        shadowColumn(left - 1, top + 1, bottom + 1, solid, attr);
        shadowRow(bottom + 1, left, right - 1, solid, attr);
        break;
    case 2: shadowRow(bottom + 1, left, right, solid, attr); break;
    case 3:
        shadowColumn(right + 1, top + 1, bottom + 1, solid, attr);
        shadowRow(bottom + 1, left + 1, right, solid, attr);
        break;
    case 4: shadowColumn(left - 1, top, bottom, solid, attr); break;
    case 6: shadowColumn(right + 1, top, bottom, solid, attr); break;
    case 7:
        shadowColumn(left - 1, top - 1, bottom - 1, solid, attr);
        shadowRow(top - 1, left, right - 1, solid, attr);
        break;
    case 8: shadowRow(top - 1, left, right, solid, attr); break;
    case 9:
        shadowRow(top - 1, left + 1, right + 1, solid, attr);
        shadowColumn(right + 1, top, bottom - 1, solid, attr);
        break;
    default: break;
    }
}

void drawBox(int top, int left, int bottom, int right, std::optional<std::string_view> frame, int attr,
             std::optional<std::pair<int, int>> shadow) {
    const std::uint8_t a = screen::attrOrCurrent(attr);
    bool hasFill = true;
    std::uint8_t fill = ' ';
    if (frame && !frame->empty()) {
        const std::size_t n = std::min<std::size_t>(frame->size(), lastFrame().size());
        for (std::size_t i = 0; i < n; ++i) lastFrame()[i] = static_cast<std::uint8_t>((*frame)[i]);
        if (frame->size() > lastFrame().size()) fill = static_cast<std::uint8_t>((*frame)[lastFrame().size()]);
        else hasFill = false;
    }
    if (top >= bottom) bottom = top;
    if (left >= right) right = left;
    if (shadow) drawShadow(top, left, bottom, right, shadow->first, static_cast<std::uint8_t>(shadow->second & 0xFF));

    const auto& f = lastFrame();
    cell(top, left, f[kTopLeft], a);
    run(top, left + 1, right - 1, f[kTop], a);
    cell(top, right, f[kTopRight], a);
    if (top == bottom) return;
    for (int r = top + 1; r < bottom; ++r) {
        cell(r, left, f[kLeft], a);
        if (hasFill) run(r, left + 1, right - 1, fill, a);
        cell(r, right, f[kRight], a);
    }
    cell(bottom, left, f[kBottomLeft], a);
    run(bottom, left + 1, right - 1, f[kBottom], a);
    cell(bottom, right, f[kBottomRight], a);
}

} // namespace

namespace screen {
} // namespace screen

void BOX(int top, int left, int bottom, int right, std::optional<std::string_view> frame, int attr) {
    drawBox(top, left, bottom, right, frame, attr, std::nullopt);
}

void BOX(int top, int left, int bottom, int right, std::optional<std::string_view> frame, int attr, int shadowPos,
         int shadowAttr) {
    drawBox(top, left, bottom, right, frame, attr, std::make_pair(shadowPos, shadowAttr));
}

} // namespace qx
