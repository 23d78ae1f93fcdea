#pragma once
// The on-screen clock's eight-character time text, and what the idle module shares with it.
#include <array>
#include <cstdint>

namespace qx::clock12 {

// The time of a BIOS tick count (ticks since midnight) in 12-hour form: hour (leading zero as
// a space), separator, two-digit minutes, a space, "am" or "pm".
std::array<char, 8> timeText(std::uint32_t ticks, char separator);

void startup();  // stopped, with its handler ready to hook in
void shutdown(); // out of the tick chain if it still can be, and its handler gone

} // namespace qx::clock12
