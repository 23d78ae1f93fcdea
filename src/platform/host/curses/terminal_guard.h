#pragma once
// Gives the terminal back on every way out. What undoes the program's terminal modes is worked
// out in advance (termios as found, and the bytes that switch off mouse reporting, the
// alternate screen and the hidden cursor), so that a signal handler can restore the terminal
// with write() and tcsetattr() alone before the process dies of the signal.
#include <termios.h>

#include <string>

namespace qx::host::guard {

// Takes charge of the terminal on fd: installs the handlers for fatal and stopping signals
// and an exit hook. restoreBytes is written on the way out, then termios saved is set again.
void arm(int fd, const termios& saved, const std::string& restoreBytes);
// True while a terminal is in charge (there is one at a time).
bool armed();
// Replaces the bytes written on the way out (for example after a resize).
void setRestoreBytes(const std::string& restoreBytes);
// While the terminal is handed to a child, a fatal signal must not write to it.
void setActive(bool active);
// The terminal is given back in order: the handlers go and nothing is written any more.
void disarm();
// Restores now, as a signal handler would (async-signal-safe).
void restoreNow();

// Readable when a signal asked the program to look at the terminal again: a byte 'W' after a
// window size change, 'C' after the process was stopped and continued. -1 when not armed.
int wakeFd();
// Reads the pending wake bytes; returns them.
std::string takeWakeBytes();

} // namespace qx::host::guard
