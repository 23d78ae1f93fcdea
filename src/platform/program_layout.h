#pragma once
// How the program's own memory block is laid out, in paragraphs from its PSP segment. The
// swap engine's resident part comes first, directly after the PSP, so that everything above
// it can be saved away while a DOS shell runs; the native handlers of the shell's own hooks
// (the clock and the lock indicators on the timer tick) lie above it, where the vector
// analysis finds them in memory that will be saved.
#include <cstdint>

namespace qx::layout {

constexpr std::uint16_t kPspParagraphs = 0x10;    // 256 bytes
constexpr std::uint16_t kResidentStart = 0x10;    // start of the load image: the resident part
// The PSP with the resident part stays under 8 KB: the resident part ends below this.
constexpr std::uint16_t kResidentEnd = 0x200;
constexpr std::uint16_t kCodeStart = 0x200;       // the program's code segment: hook handlers
constexpr std::uint16_t kCodeParagraphs = 0x100;  // 4 KB of handler stubs
constexpr std::uint16_t kDataStart = kCodeStart + kCodeParagraphs; // the program's data area

} // namespace qx::layout
