#pragma once
// The one-line input field: a fixed-width text edited in place at a screen position. It is
// left only with Enter or Esc (or, where the caller asks, a cursor key), never by typing past
// its end, and leaves the key that ended it as LASTKEY(). Keys are read through the console's
// key poll, so hot keys and mouse traps work while it waits.
#include <string>
#include <string_view>

#include "platform/user_text.h"

namespace qx {

struct FieldOptions {
    bool masked = false;       // shows one "*" per character typed instead of the text
    bool cursorKeysEnd = false; // Up, Down, PgUp, PgDn, Ctrl-Home and Ctrl-End also end the field
    int attr = -1;             // the field's colour; -1: the enhanced attribute
    // How the text is read and typed characters stored: one byte a cell (the PC's own
    // texts), or the user's text in its coding, one character a cell.
    usertext::Coding coding = usertext::Coding::Cp437;
};

// Edits text (cut or padded with blanks to width characters) and returns the edited text,
// width characters long. Esc gives back the text as it was given (cut or padded). Characters
// not edited keep their bytes.
std::string GETFIELD(int row, int col, int width, std::string_view text, const FieldOptions& options = {});
// The text as a field of that width holds it: cut or padded to width characters.
std::string fieldText(std::string_view text, int width, usertext::Coding coding);

} // namespace qx
