#pragma once
// A line typed at the terminal without being shown (a password): the prompt goes to the
// terminal itself, not to standard output, so that the answer can be taken from there.
#include <optional>
#include <string>

namespace qx::host {

// Writes the prompt to the controlling terminal and reads one line from it with echo off,
// without the line's end. Nothing when there is no terminal or the input ends before a line.
// The terminal's modes are put back afterwards, also when a signal ends the program meanwhile
// (and around a stop with Ctrl-Z).
std::optional<std::string> readSecretLine(const char* prompt);

} // namespace qx::host
