#pragma once
// The parts of a run, for the engine and its tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "swaprun/resident.h"
#include "swaprun/swaprun.h"

namespace qx::swaprun {

constexpr std::size_t kMaxLocation = 254;
constexpr std::size_t kMaxCommandChars = 123;

struct Request {
    std::string location; // the location list as given (trimmed)
    std::uint32_t kilobytes = 0;
    std::string command; // trimmed
};
Request parseArguments(const SwapArg& a1, const SwapArg& a2, const SwapArg& a3);

// The resident part of the running program (PSP + 10h), with its defaults laid down and its
// handlers in place.
Resident residentOf(Machine& m);

// The command tail for a command: "/c command" or empty for an interactive run. Ran, or
// CommandTooLong when the command is longer than the tail can hold.
SwapResult buildTail(Resident& r, std::string_view command);
// COMSPEC from the environment block, else "C:\COMMAND.COM"; Ran, or NoCommandProcessor
// when it is too long or names no file.
SwapResult findCommandProcessor(Resident& r, std::uint16_t environment);

// Candidates for the memory file when no location is given: TEMP from the environment block,
// then the current directory.
std::vector<std::string> defaultLocations(Machine& m, std::uint16_t environment);

// The whole run; a failure to read back ends the program through DOS.
SwapResult run(Machine& m, const Request& request);

// The end after a failed read-back (MemoryFileLost or EmsLost): messages, the vectors, DOS's
// terminate call.
[[noreturn]] void fatalEnd(Resident& r, SwapResult code);

} // namespace qx::swaprun
