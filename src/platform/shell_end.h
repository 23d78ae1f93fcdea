#pragma once
// The end of the program. Whatever ends it (the shell's CLOSIT, the swap engine's fatal ends)
// throws a ShellEnd; SHELLB catches it, so everything on the way out is unwound and the
// terminal restored before `code` becomes the program's exit status. It lives this low so
// that every folder may end the program.
namespace qx {

struct ShellEnd {
    int code = 0;
};

// The exit status of every end that reports a failure.
inline constexpr int kFailureExit = 1;

} // namespace qx
