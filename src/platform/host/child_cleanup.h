#pragma once
// What a program ended by a signal or by a fatal error must not leave behind: the child it
// runs, whatever that child runs in the terminal's foreground, and the memory file that holds
// the program while the child runs. Kept in fixed storage, so that a signal handler can act.
#include <string>

namespace qx::host {

// The child's process (the leader of its own process group) and the terminal it was given
// (-1 when none), from its start; then its end, with the terminal's foreground group as the
// child left it.
void childStarted(int pid, int tty);
void childEnded(int leftForeground);
// A file to remove should the program end that way; an empty path forgets it.
void removeAtFatalEnd(const std::string& path);
bool removedAtFatalEnd(const std::string& path);

// Hangs up, as a hang-up of the terminal would, the running child's process group and the
// terminal's foreground group when it is not the program's own (an interactive shell runs
// each command in a group of its own); with `afterEnd`, the group of the child that has just
// ended and the foreground group it left instead. They get SIGHUP and SIGCONT, and SIGKILL
// after a short grace; the terminal is then the program's again. The jobs a running child
// has in the background get SIGHUP and SIGCONT too, as its shell would give them on a
// hang-up (one started with nohup goes on). The recorded file is removed.
// Async-signal-safe. True when a child was running.
bool hangUpChildren(bool afterEnd = false);

} // namespace qx::host
