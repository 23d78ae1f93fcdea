#pragma once
// The swap-and-run engine: runs the DOS command processor (interactively, or for one
// command) with nearly all of the program's memory saved to expanded memory or a memory
// file and given to DOS, and puts everything back afterwards.
#include <optional>
#include <string>
#include <variant>

namespace qx {

using SwapArg = std::variant<std::monostate, int, std::string>;

// The result codes of a run. Beside these a run returns DOS's own error code when the
// command processor could not start or a memory file could not be created in a directory
// (dosError), and VectorRefused + 256 × n for vector n (vectorRefused).
enum class SwapResult : int {
    Ran = 0,                   // the command processor ran and the memory is back
    MemoryFileLost = 2,        // fatal: the memory file could not be opened, read or closed
    NoCommandProcessor = 6,    // COMSPEC names no file, or a longer path than the engine holds
    DamagedChain = 7,          // a control block signature other than 'M' or 'Z'
    EmsLost = 9,               // fatal: expanded memory could not be read back
    NoSpace = 10,              // the last candidate's drive has too little free space
    NoSuchDrive = 11,          // the last candidate's drive does not exist
    CommandTooLong = 11,       // a command longer than the command tail holds
    WriteFailed = 12,          // a write, or the closing, of the memory file failed
    VectorRefused = 13,        // a vector into the saved memory may not be replaced
    TooManyHandles = 14,       // the PSP's handle count exceeds 255
    BadLocation = 15,          // a candidate is too long or cannot be a file location
    FileExists = 16,           // the last candidate names an existing file
    WatchedVectorChanged = 17, // the command processor changed a watched vector
    TooManyBlocks = 18,        // 80 or more control blocks from the program's own
    NoMemoryToRun = 19,        // DOS had too little memory to start the command processor
};
constexpr int resultCode(SwapResult r) { return static_cast<int>(r); }
constexpr SwapResult dosError(int error) { return static_cast<SwapResult>(error); }
constexpr SwapResult vectorRefused(int n) { return static_cast<SwapResult>(resultCode(SwapResult::VectorRefused) + 256 * n); }

// Argument 1: the memory-file location list (a string) or the kilobytes to free (a number);
// argument 2: the kilobytes to free (a number) or the command (a string); argument 3: the
// command. Returns the result code (SwapResult): Ran after a run, WatchedVectorChanged,
// NoMemoryToRun or DOS's error code when the command processor could not start, or the code
// of an earlier failure. A failure to read the memory back ends the program: ShellEnd with
// exit code MemoryFileLost or EmsLost unwinds to the program's entry.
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
