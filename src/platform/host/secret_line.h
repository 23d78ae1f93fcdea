#pragma once
// A line typed at the terminal without being shown (a password): the prompt goes to the
// terminal itself, not to standard output, so that the answer can be taken from there.
#include <string>

namespace qx::host {

// How reading the line ended: a line typed (Enter, or the input's end after some text), no
// terminal to read from, or the input's end (Ctrl-D) before anything was typed.
enum class SecretEnd { Typed, NoTerminal, InputEnded };
struct SecretLine {
    SecretEnd end = SecretEnd::NoTerminal;
    std::string text; // without the line's end
};

// Writes the prompt to the controlling terminal and reads one line from it with echo off.
// The terminal's modes are put back afterwards, also when a signal ends the program meanwhile
// (a signal the program was started to ignore stays ignored), and around a stop with Ctrl-Z:
// continued, it shows the prompt again and drops what was typed before the stop.
SecretLine readSecretLine(const char* prompt);

} // namespace qx::host
