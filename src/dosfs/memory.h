#pragma once
// The DOS memory arena as the program sees it, and the machine DOS runs on.
#include <cstdint>

namespace qx {

class Machine;

// The largest block the arena could still give, in paragraphs of 16 bytes; 0 without DOS.
std::uint32_t largestFreeParagraphs();
// The machine the booted DOS runs on, for a DOS program that reaches the PC below DOS (the
// swap engine); null when no DOS is booted.
Machine* dosMachine();

} // namespace qx
