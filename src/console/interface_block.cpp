// The interface state block(): registers 1 to 31, the mouse cell width, the window title and
// the frame string, kept in the exact byte layout that M_DATASAVE hands out.
#include "console/interface_block.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/console.h"
#include "console/console_state.h"
#include "console/internal.h"

namespace qx {

namespace {

std::array<std::uint8_t, iface::kBlockSize>& block() { return consoleState().block; }

constexpr int kNoValue = -999;

// Registers 1 to 30 in order; 10 and 11 are filled from the screen.
constexpr std::array<std::int16_t, 30> kDefaults = {
    1, 1, 0, 0, 0, 0, 0, 0, 0, 0,          // 1-10
    0, 1, 0, 0, 0, 1, 8, 1, -999, 1,       // 11-20
    1, 0, 1, 0, 0, 0, 0, 0, 0, -999,       // 21-30
};
constexpr std::array<std::uint8_t, 8> kDefaultFrame = {213, 205, 184, 179, 190, 205, 212, 179};

std::int16_t readWord(int off) { return static_cast<std::int16_t>(block()[off] | (block()[off + 1] << 8)); }
void writeWord(int off, std::uint16_t v) {
    block()[off] = static_cast<std::uint8_t>(v & 0xFF);
    block()[off + 1] = static_cast<std::uint8_t>(v >> 8);
}
std::int32_t readRegister31() {
    const std::uint32_t lo = static_cast<std::uint16_t>(readWord(iface::kRegister31Offset));
    const std::uint32_t hi = static_cast<std::uint16_t>(readWord(iface::kRegister31Offset + 2));
    return static_cast<std::int32_t>(lo | (hi << 16));
}

// A text stops at its first zero byte, as the block()'s strings do.
std::string_view untilZero(std::string_view text) {
    const auto z = text.find('\0');
    return z == std::string_view::npos ? text : text.substr(0, z);
}

std::string readZeroTerminated(int off, int max) {
    std::string s;
    for (int i = 0; i < max && block()[off + i] != 0; ++i) s += static_cast<char>(block()[off + i]);
    return s;
}

} // namespace

namespace iface {

void resetBlock() {
    block().fill(0);
    for (int n = 1; n <= 30; ++n) writeWord((n - 1) * 2, static_cast<std::uint16_t>(kDefaults[n - 1]));
    const VideoState& v = videoState();
    // A monochrome display has no darker colour to shade with.
    if (v.adapter == 0 || v.colour == 0) writeWord((17 - 1) * 2, 0);
    setScreenLimits(v.max_row, v.max_col, v.mouse_cell_width);
    std::copy(kDefaultFrame.begin(), kDefaultFrame.end(), block().begin() + kFrameOffset);
}

void setScreenLimits(int maxRow, int maxCol, int mouseCellWidth) {
    writeWord((10 - 1) * 2, static_cast<std::uint16_t>(maxRow));
    writeWord((11 - 1) * 2, static_cast<std::uint16_t>(maxCol));
    writeWord(kCellWidthOffset, static_cast<std::uint16_t>(mouseCellWidth));
}

} // namespace iface

int M_DATA(int n) {
    if (n < 1 || n > iface::kRegisters) return kNoValue;
    if (n == 31) return readRegister31();
    return readWord((n - 1) * 2);
}

int M_DATA(int n, int value) {
    if (n < 1 || n > iface::kRegisters) return kNoValue;
    const auto v = static_cast<std::uint32_t>(value);
    if (n == 31) {
        writeWord(iface::kRegister31Offset, static_cast<std::uint16_t>(v & 0xFFFF));
        writeWord(iface::kRegister31Offset + 2, static_cast<std::uint16_t>(v >> 16));
    } else {
        writeWord((n - 1) * 2, static_cast<std::uint16_t>(v & 0xFFFF));
    }
    return M_DATA(n);
}

std::string M_DATASAVE() { return std::string(block().begin(), block().end()); }

void M_DATAREST(const std::string& saved) {
    const std::size_t n = std::min<std::size_t>(saved.size(), block().size());
    std::memcpy(block().data(), saved.data(), n);
}

std::string M_TITLE() { return readZeroTerminated(iface::kTitleOffset, iface::kTitleArea); }

std::string M_TITLE(std::string_view text) {
    const std::string_view t = untilZero(text).substr(0, iface::kTitleMax);
    std::fill_n(block().begin() + iface::kTitleOffset, iface::kTitleMax + 1, 0);
    std::copy(t.begin(), t.end(), block().begin() + iface::kTitleOffset);
    return M_TITLE();
}

std::string M_FRAME() { return readZeroTerminated(iface::kFrameOffset, iface::kFrameLength); }

std::string M_FRAME(std::string_view text) {
    // Copies over the old frame: a shorter text replaces only the first characters.
    const std::string_view t = untilZero(text).substr(0, iface::kFrameLength);
    std::copy(t.begin(), t.end(), block().begin() + iface::kFrameOffset);
    block()[iface::kFrameOffset + iface::kFrameLength] = 0;
    return M_FRAME();
}

} // namespace qx
