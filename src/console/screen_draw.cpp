// Text, scrolling, clearing, attribute regions and vertical copies, written straight into
// the active page of video memory.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "console/internal.h"
#include "console/screen_internal.h"
#include "platform/machine.h"

namespace qx {

namespace {

std::uint8_t firstOr(std::string_view text, char fallback) {
    return static_cast<std::uint8_t>(text.empty() ? fallback : text.front());
}

std::uint32_t cellAt(long index) { return screen::pageBase() + 2u * static_cast<std::uint32_t>(index); }

void clearRows(int top, int left, int bottom, int right, std::uint8_t ch, std::uint8_t attr, bool wait) {
    Machine& m = machine();
    for (int r = top; r <= bottom; ++r) {
        // A row's cells lie side by side: written straight into memory unless they must wait
        // for the retrace or wrap around the end of memory.
        const std::uint32_t first = cellAddress(r, left);
        const auto n = static_cast<std::uint32_t>(right - left + 1);
        if (!wait && right >= left && first + 2 * n <= Machine::kMemorySize) {
            std::uint8_t* p = m.ptr(first);
            for (std::uint32_t i = 0; i < n; ++i) p[2 * i] = ch, p[2 * i + 1] = attr;
            continue;
        }
        for (int c = left; c <= right; ++c) {
            const std::uint32_t a = cellAddress(r, c);
            if (wait) {
                screen::storeCell(a, ch, attr);
            } else {
                m.wb(a, ch);
                m.wb(a + 1, attr);
            }
        }
    }
}

} // namespace

void PRINT(int row, int col, std::string_view text, int attr, int count) {
    const std::uint8_t a = screen::attrOrCurrent(attr);
    const long n = count < 0 ? static_cast<long>(text.size()) : count;
    // A zero byte ends the text; the rest of the count is blank.
    const std::string_view shown = text.substr(0, std::min(text.find('\0'), text.size()));
    const long start = static_cast<long>(row) * screen::columns() + col;
    const long cells = screen::pageCells();
    const long first = std::max(start, 0L), end = std::min(start + n, cells);
    if (first >= end) return;
    const std::uint32_t at = cellAt(first);
    const auto charAt = [&](long c) {
        const auto i = static_cast<std::size_t>(c - start);
        return static_cast<std::uint8_t>(i < shown.size() ? shown[i] : ' ');
    };
    // Straight into video memory, unless each store waits for a retrace or the cells wrap
    // around the end of memory.
    if (!screen::storesWait() && at + 2 * static_cast<std::uint32_t>(end - first) <= Machine::kMemorySize) {
        std::uint8_t* p = machine().ptr(at);
        for (long c = first; c < end; ++c, p += 2) p[0] = charAt(c), p[1] = a;
        return;
    }
    for (long c = first; c < end; ++c) screen::storeCell(cellAt(c), charAt(c), a);
}

void SCROLL() { SCROLL(0, 0, MAXROW(), MAXCOL()); }

void SCROLL(int top, int left, int bottom, int right, int lines, int attr, std::string_view fill) {
    if (bottom < top || right < left || top < 0 || left < 0 || bottom > MAXROW() || right > MAXCOL()) return;
    const std::uint8_t a = screen::attrOrCurrent(attr);
    const std::uint8_t ch = firstOr(fill, ' ');
    const int height = bottom - top + 1;
    const std::size_t rowBytes = 2u * static_cast<std::size_t>(right - left + 1);
    if (std::abs(lines) >= height) lines = 0;
    const bool snow = videoState().snow != 0;
    Machine& m = machine();
    // The block move with the display off instead of a wait per cell.
    if (snow) screen::displayOff();
    if (lines == 0) {
        clearRows(top, left, bottom, right, ch, a, false);
    } else if (lines > 0) {
        for (int r = top; r + lines <= bottom; ++r)
            std::memmove(m.ptr(cellAddress(r, left)), m.ptr(cellAddress(r + lines, left)), rowBytes);
        clearRows(bottom - lines + 1, left, bottom, right, ch, a, false);
    } else {
        const int n = -lines;
        for (int r = bottom; r - n >= top; --r)
            std::memmove(m.ptr(cellAddress(r, left)), m.ptr(cellAddress(r - n, left)), rowBytes);
        clearRows(top, left, top + n - 1, right, ch, a, false);
    }
    if (snow) screen::displayOn();
}

void CLS(int attr, std::string_view fill) { SCROLL(0, 0, MAXROW(), MAXCOL(), 0, attr, fill); }

void SETATTR(int top, int left, int bottom, int right, int attr, std::string_view ch) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, MAXROW());
    right = std::min(right, MAXCOL());
    if (bottom < top || right < left) return;
    const std::uint8_t a = screen::attrOrCurrent(attr);
    const std::uint8_t c = firstOr(ch, '\0');
    for (int r = top; r <= bottom; ++r)
        for (int col = left; col <= right; ++col) {
            if (c != 0) screen::storeCell(cellAddress(r, col), c, a);
            else screen::storeAttr(cellAddress(r, col), a);
        }
}

void VREPLICATE(int row, int col, std::string_view text, int count, int attr) {
    const std::uint8_t a = screen::attrOrCurrent(attr);
    const int step = count > 0 ? -1 : 1;
    const long cells = screen::pageCells();
    for (int k = 0; k < std::abs(count); ++k) {
        const long start = static_cast<long>(row + k * step) * screen::columns() + col;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const long c = start + static_cast<long>(i);
            if (c < 0 || c >= cells) return;
            screen::storeCell(cellAt(c), static_cast<std::uint8_t>(text[i]), a);
        }
    }
}

} // namespace qx
