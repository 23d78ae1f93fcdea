#pragma once
// The key sequences of the current terminal type, from its terminfo entry, over the decoder's
// built-in forms. Needs the curses screen to exist.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/host/curses/key_decoder.h"

namespace qx::host {

// linuxConsole: the Linux console's keymap sends F11..F20 for Shift-F1..Shift-F10.
void addTerminfoKeys(KeyDecoder& decoder, bool linuxConsole);

// Every string capability the current terminal type has whose name begins with `prefix`, by
// name, extended ones included: read from its description in one pass, as tigetstr gives them
// one by one.
std::unordered_map<std::string, std::string> terminfoStrings(std::string_view prefix = {});

} // namespace qx::host
