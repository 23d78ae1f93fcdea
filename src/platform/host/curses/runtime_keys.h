#pragma once
// The key sequences of the current terminal type, from its terminfo entry, over the decoder's
// built-in forms. Needs the curses screen to exist.
#include "platform/host/curses/key_decoder.h"

namespace qx::host {

// linuxConsole: the Linux console's keymap sends F11..F20 for Shift-F1..Shift-F10.
void addTerminfoKeys(KeyDecoder& decoder, bool linuxConsole);

} // namespace qx::host
