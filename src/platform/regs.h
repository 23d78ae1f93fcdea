/*
 * Holds the 16-bit registers and the carry flag of an interrupt call as plain values, and reads or
 * writes the high and low bytes of AX to DX. The byte accessors work on the whole register at each
 * call, so no byte is stored a second time and the two views can't disagree.
 */
#pragma once
// The processor registers a software interrupt is called with and returns in.
#include <cstdint>

namespace qx {

struct Regs {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, ds = 0, es = 0;
    bool carry = false;

    std::uint8_t ah() const { return hi(ax); }
    std::uint8_t al() const { return lo(ax); }
    std::uint8_t bh() const { return hi(bx); }
    std::uint8_t bl() const { return lo(bx); }
    std::uint8_t ch() const { return hi(cx); }
    std::uint8_t cl() const { return lo(cx); }
    std::uint8_t dh() const { return hi(dx); }
    std::uint8_t dl() const { return lo(dx); }
    void setAh(std::uint8_t v) { setHi(ax, v); }
    void setAl(std::uint8_t v) { setLo(ax, v); }
    void setBh(std::uint8_t v) { setHi(bx, v); }
    void setBl(std::uint8_t v) { setLo(bx, v); }
    void setCh(std::uint8_t v) { setHi(cx, v); }
    void setCl(std::uint8_t v) { setLo(cx, v); }
    void setDh(std::uint8_t v) { setHi(dx, v); }
    void setDl(std::uint8_t v) { setLo(dx, v); }

private:
    static std::uint8_t hi(std::uint16_t w) { return static_cast<std::uint8_t>(w >> 8); }
    static std::uint8_t lo(std::uint16_t w) { return static_cast<std::uint8_t>(w & 0xFF); }
    // Masks out the old high byte and keeps the low one: 1234h with v = ABh becomes AB34h.
    static void setHi(std::uint16_t& w, std::uint8_t v) { w = static_cast<std::uint16_t>((w & 0x00FF) | (v << 8)); }
    static void setLo(std::uint16_t& w, std::uint8_t v) { w = static_cast<std::uint16_t>((w & 0xFF00) | v); }
};

} // namespace qx
