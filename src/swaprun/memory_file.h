#pragma once
// Choosing and creating the memory file from a list of candidate locations.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "swaprun/resident.h"
#include "swaprun/swaprun.h"

namespace qx::swaprun {

constexpr int kNameTries = 100;

// The candidates of a location list: split at ";", line ends in front of a candidate
// skipped, one inside a candidate ending it. An empty list is one empty candidate (the
// current directory of the current drive).
std::vector<std::string> splitLocations(std::string_view list);

// The eight hexadecimal digits for a time of day: seconds, hundredths, hours, minutes.
std::string memoryFileName(int hour, int minute, int second, int hundredths);

// Creates the memory file in the first candidate that can take `bytes`; its path goes into
// the resident part and its drive letter into the disk prompt. Ran with the open handle, or
// the last candidate's reason: BadLocation, NoSuchDrive, NoSpace, FileExists, or DOS's error
// code when a file cannot be created in a directory.
SwapResult chooseMemoryFile(Resident& r, std::uint32_t bytes, const std::vector<std::string>& candidates, int& handle);

// Writes a text at the cursor through DOS (function 09h).
void writeDosText(Resident& r, std::string_view text);

} // namespace qx::swaprun
