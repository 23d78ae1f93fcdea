#pragma once
// Gives the terminal back on every way out. What undoes the program's terminal modes is worked
// out in advance (termios as found, and the bytes that switch off mouse reporting, the
// alternate screen and the hidden cursor), so that a signal handler can restore the terminal
// with write() and tcsetattr() alone before the process dies of the signal.
#include <string>

namespace qx::host::guard {

// Takes charge of the terminal: installs the handlers for fatal and stopping signals and an
// exit hook, before the curses library starts, which then leaves those signals to us. On the
// way out restoreBytes is written to outFd, and the terminal modes that outFd and inFd have
// now are set again, each on its own descriptor. A fatal signal is then passed to the handler
// installed before, or ends the process as it would have; a signal ignored at arming stays
// ignored.
void arm(int outFd, int inFd, const std::string& restoreBytes);
// Wakes the program on a window size change (wakeFd), then passes the signal on to the
// handler installed before: called once the curses library has set up its own.
void chainWindowChange();
// True while a terminal is in charge (there is one at a time).
bool armed();
// Replaces the bytes written on the way out (for example after a resize).
void setRestoreBytes(const std::string& restoreBytes);
// While the terminal is handed to a child, a fatal signal must not write to it.
void setActive(bool active);
// The terminal is given back in order: nothing is written any more, and each handler of ours
// gives way to the one it replaced, unless another has been installed over it since.
void disarm();
// Restores now, as a signal handler would (async-signal-safe).
void restoreNow();

// Readable when a signal asked the program to look at the terminal again: a byte 'W' after a
// window size change, 'C' after the process was stopped and continued. -1 when not armed.
int wakeFd();
// Reads the pending wake bytes; returns them.
std::string takeWakeBytes();

} // namespace qx::host::guard
