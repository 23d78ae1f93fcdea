#pragma once
// What the program does besides the menu: the answers to its command line (--help,
// --version, --scramble, an argument not understood), and the word it leaves when it was
// started by hand rather than through the quillox script.
#include <optional>
#include <string>

#include "platform/settings.h"

namespace qx {

// The status for an argument not understood.
inline constexpr int kUsageExit = 2;

// The name the program goes by: "quillox" when the script started it, else "quillox-menu".
const char* programName(const MachineSettings& settings);

// Answers a command line that asks for something other than the menu, on standard output
// (or standard error for an argument not understood), and returns the exit status; nothing
// when the menu is to run.
std::optional<int> answerCommandLine(const MachineSettings& settings);

// The scrambled form of a password, as it stands after an entry's password mark in the menu
// file, or the reason why the password cannot be used with this key.
struct Scrambled {
    std::string form;
    std::string problem; // empty when the form can be used
};
Scrambled scrambledPassword(const std::string& typed, const std::string& key);

// After a run started by hand (not through the script) that wrote a chosen entry's batch:
// says once, on standard error, that the script runs the batch, naming it.
void tellHandOver(const MachineSettings& settings);

} // namespace qx
