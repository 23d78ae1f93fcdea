#pragma once
// The swap-and-run engine: runs the DOS command processor (interactively, or for one
// command) with nearly all of the program's memory saved to expanded memory or a memory
// file and given to DOS, and puts everything back afterwards.
#include <optional>
#include <string>
#include <variant>

namespace qx {

using SwapArg = std::variant<std::monostate, int, std::string>;

// Argument 1: the memory-file location list (a string) or the kilobytes to free (a number);
// argument 2: the kilobytes to free (a number) or the command (a string); argument 3: the
// command. Returns the result code: 0 after a run, 17 when a watched vector changed, 19 or
// DOS's error code when the command processor could not start, or the code of an earlier
// failure. A failure to read the memory back ends the program: ShellEnd with exit code 2
// or 9 unwinds to the program's entry.
int ZUVUZACL(SwapArg a1 = {}, SwapArg a2 = {}, SwapArg a3 = {});

// The engine's settings, for other callers: non-zero is on, no argument the default.
void ZUVUSERVER(std::optional<int> on = std::nullopt); // ask the resident vector server (on)
void ZUVUOVERWR(std::optional<int> on = std::nullopt); // overwrite a named memory file (off)
void ZUVURESDIR(std::optional<int> on = std::nullopt); // restore drive and directory (off)
void ZUVURESCUR(std::optional<int> on = std::nullopt); // restore page and cursor (off)
void ZUVUUSEEMS(std::optional<int> on = std::nullopt); // try expanded memory first (on)
// The exit code of the last program the command processor ran, or -1.
int ZUVUEXITCD();
// Sets the configuration bits (0-63) of a vector's action table entry (0-255); false when
// an argument is missing or negative.
bool ZUVUVECSET(std::optional<int> vector, std::optional<int> bits);
// The next vector (0-254) whose watched value the command processor changed, its mark
// cleared; -1 when none.
int ZUVUVECNXT();

} // namespace qx
