#pragma once
// Keys whose sequences differ between terminal types: looked up in terminfo by capability
// name, and common sequences that a terminal sends although its terminfo entry does not
// describe them (xterm keys inside tmux, ...). Needs the ncurses screen to exist.
#include "platform/host/curses/key_decoder.h"

namespace qx::host {

void addRuntimeKeys(KeyDecoder& decoder);

} // namespace qx::host
