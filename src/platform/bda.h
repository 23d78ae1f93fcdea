#pragma once
// Addresses in the BIOS data area (segment 0040h) that the emulated BIOS keeps and the
// services read.
#include <cstdint>

namespace qx::bda {

constexpr std::uint32_t kBase = 0x400;
constexpr std::uint32_t kEquipment = kBase + 0x10;   // word: equipment list
constexpr std::uint32_t kShiftFlags = kBase + 0x17;  // byte: shift-state byte
constexpr std::uint32_t kShiftFlags2 = kBase + 0x18; // byte: keys held down
constexpr std::uint32_t kKbdHead = kBase + 0x1A;     // word: offset of the next key to read
constexpr std::uint32_t kKbdTail = kBase + 0x1C;     // word: offset of the next free slot
constexpr std::uint16_t kKbdBufStart = 0x1E;         // buffer offsets within segment 0040h
constexpr std::uint16_t kKbdBufEnd = 0x3E;
constexpr std::uint32_t kVideoMode = kBase + 0x49;   // byte
constexpr std::uint32_t kColumns = kBase + 0x4A;     // word
constexpr std::uint32_t kPageSize = kBase + 0x4C;    // word
constexpr std::uint32_t kPageOffset = kBase + 0x4E;  // word
constexpr std::uint32_t kCursorPos = kBase + 0x50;   // 8 words: column (low) and row (high)
constexpr std::uint32_t kCursorEnd = kBase + 0x60;   // byte: cursor end scan line
constexpr std::uint32_t kCursorStart = kBase + 0x61; // byte: cursor start scan line
constexpr std::uint32_t kActivePage = kBase + 0x62;  // byte
constexpr std::uint32_t kCrtcBase = kBase + 0x63;    // word: 3D4h colour, 3B4h mono
constexpr std::uint32_t kModeSelect = kBase + 0x65;  // byte: CGA/MDA mode control value
constexpr std::uint32_t kTicks = kBase + 0x6C;       // dword: timer ticks since midnight
constexpr std::uint32_t kMidnight = kBase + 0x70;    // byte: day rolled over
constexpr std::uint32_t kRowsMinus1 = kBase + 0x84;  // byte (EGA and later)
constexpr std::uint32_t kCharHeight = kBase + 0x85;  // word (EGA and later)
constexpr std::uint32_t kEgaMisc = kBase + 0x87;     // byte: bit 0 cursor emulation off
constexpr std::uint32_t kEgaSwitches = kBase + 0x88; // byte

constexpr std::uint32_t kTicksPerDay = 0x1800B0;     // the count wraps here at midnight

} // namespace qx::bda
