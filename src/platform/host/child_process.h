#pragma once
// Starting a program on the host for DOS load-and-execute: the child gets the host's
// environment, the terminal's foreground and the default actions for the terminal's signals,
// while Quillox waits with those signals ignored and takes the terminal back afterwards.
#include <string>
#include <vector>

namespace qx::host {

struct ChildRequest {
    std::string program;           // host path of the program file
    std::vector<std::string> args; // after the program name
    std::string directory;         // host directory to start in
};

struct ChildOutcome {
    enum Kind { Exited, Signalled, NotStarted } kind = Exited;
    int status = 0; // exit status, or the number of the signal that ended the child
    int error = 0;  // errno when the child could not be started
};

// Runs the child to its end. A child that is stopped (Ctrl-Z) is continued: DOS has no
// stopped programs, and Quillox must not wait for one for ever. One stopped for using a
// terminal that cannot be handed to it is ended instead.
ChildOutcome runChild(const ChildRequest& request);

} // namespace qx::host
