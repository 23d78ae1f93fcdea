// Screen save buffers: the cells of a region row by row, character then attribute, with no
// header, so a buffer is restored with the corners it was saved with.
#include <algorithm>
#include <new>

#include "console/console.h"
#include "console/internal.h"
#include "console/screen_internal.h"
#include "platform/machine.h"

namespace qx {

namespace {

struct Region {
    int top, left, bottom, right;
    bool empty() const { return bottom < top || right < left; }
    std::size_t bytes() const {
        return 2u * static_cast<std::size_t>(bottom - top + 1) * static_cast<std::size_t>(right - left + 1);
    }
};

Region clamped(int top, int left, int bottom, int right) {
    return {std::max(top, 0), std::max(left, 0), std::min(bottom, MAXROW()), std::min(right, MAXCOL())};
}

// Copies the region out of a source laid out as the screen (rows of the screen's width).
template <typename ByteAt>
std::string cut(const Region& r, ByteAt byteAt) {
    if (r.empty()) return {};
    std::string out;
    try {
        out.reserve(r.bytes());
    } catch (const std::bad_alloc&) {
        return {};
    }
    const std::size_t rowBytes = 2u * static_cast<std::size_t>(MAXCOL() + 1);
    for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col) {
            const std::size_t off = static_cast<std::size_t>(row) * rowBytes + 2u * static_cast<std::size_t>(col);
            out += static_cast<char>(byteAt(off));
            out += static_cast<char>(byteAt(off + 1));
        }
    return out;
}

} // namespace

std::string SAVESCREEN() { return SAVESCREEN(0, 0, MAXROW(), MAXCOL()); }

std::string SAVESCREEN(int top, int left, int bottom, int right) {
    Machine& m = machine();
    const std::uint32_t base = screen::pageBase();
    const Region r = clamped(top, left, bottom, right);
    const std::size_t rowBytes = 2u * static_cast<std::size_t>(MAXCOL() + 1);
    const std::size_t width = 2u * static_cast<std::size_t>(r.right - r.left + 1);
    // A row's cells lie side by side in video memory: copied a row at a time, unless the
    // region wraps around the end of memory.
    if (!r.empty() && base + static_cast<std::size_t>(r.bottom) * rowBytes + 2u * static_cast<std::size_t>(r.right) + 2 <=
                          Machine::kMemorySize) {
        std::string out;
        try {
            out.reserve(r.bytes());
        } catch (const std::bad_alloc&) {
            return {};
        }
        for (int row = r.top; row <= r.bottom; ++row) {
            const auto* p = m.ptr(base + static_cast<std::uint32_t>(static_cast<std::size_t>(row) * rowBytes +
                                                                    2u * static_cast<std::size_t>(r.left)));
            out.append(reinterpret_cast<const char*>(p), width);
        }
        return out;
    }
    return cut(r, [&](std::size_t off) { return m.rb(base + static_cast<std::uint32_t>(off)); });
}

std::string SAVESCREEN(int top, int left, int bottom, int right, const std::string& image) {
    // Cells the image does not reach read as blanks.
    return cut(clamped(top, left, bottom, right), [&](std::size_t off) -> std::uint8_t {
        if (off < image.size()) return static_cast<std::uint8_t>(image[off]);
        return off % 2 == 0 ? ' ' : 0x07;
    });
}

void RESTSCREEN(const std::string& buffer) { RESTSCREEN(0, 0, MAXROW(), MAXCOL(), buffer); }

void RESTSCREEN(int top, int left, int bottom, int right, const std::string& buffer) {
    const Region r = clamped(top, left, bottom, right);
    if (r.empty()) return;
    // A short buffer restores as many cells as it holds.
    std::size_t at = 0;
    const std::size_t width = 2u * static_cast<std::size_t>(r.right - r.left + 1);
    for (int row = r.top; row <= r.bottom; ++row) {
        // Whole rows straight into video memory where no store waits for a retrace.
        const std::uint32_t first = cellAddress(row, r.left);
        if (!screen::storesWait() && at + width < buffer.size() + 1 && first + width <= Machine::kMemorySize) {
            std::copy_n(buffer.data() + at, width, reinterpret_cast<char*>(machine().ptr(first)));
            at += width;
            continue;
        }
        for (int col = r.left; col <= r.right; ++col) {
            if (at + 1 >= buffer.size()) return;
            screen::storeCell(cellAddress(row, col), static_cast<std::uint8_t>(buffer[at]),
                              static_cast<std::uint8_t>(buffer[at + 1]));
            at += 2;
        }
    }
}

} // namespace qx
