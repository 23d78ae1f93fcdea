#pragma once
// The end of the program. Whatever ends it (the shell's CLOSIT, the swap engine's fatal ends)
// throws a ShellEnd; SHELLB catches it, so everything on the way out is unwound and the
// terminal restored before `code` becomes the program's exit status. It lives this low so
// that every folder may end the program.
#include <string>
#include <string_view>

namespace qx {

struct ShellEnd {
    int code = 0;
};

// The exit status of every end that reports a failure.
inline constexpr int kFailureExit = 1;

// Why a run that ends with a failure ended, for the one line the program writes to stderr
// once the terminal is given back ("/home/ann/.local/share/quillox/Quillox.dat line 12: Menu
// Item without a command"). The first reason told in a run stands; a run starts with none.
void tellEndReason(std::string_view reason);
std::string endReason();
void clearEndReason();

} // namespace qx
