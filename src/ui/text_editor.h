#pragma once
// The multi-line text editor: a text shown in a window of the screen, moved through with the
// cursor keys and edited by typing, and left when its key-handling function says so (by
// default Ctrl-W saves, Esc abandons). Keys are read through the console's key poll, so hot
// keys and mouse traps work while it waits.
//
// The PC's own texts (help) are bytes, one screen cell a byte. The user's text (`userText`) is
// read line by line by the text rule (platform/user_text.h): a UTF-8 line is one cell, one
// cursor step and one Del a character, shown through the PC's glyphs, and takes typed
// characters as UTF-8; any other line is bytes, as the PC's. Every byte not edited comes back
// as it was. A line longer than the line length is wrapped at its last blank (or cut, when it
// has none) with a soft break. The editor keeps its soft breaks apart from the text's own
// bytes, so the bytes 8Dh 0Ah of the text itself (UTF-8 "\xC5\x8D" before a line end) are never
// taken for one. A line break typed with Enter is `typedBreak`; the text's own line ends (CR
// LF, LF or CR) stay as they were.
//
// Usage:
//   // Editing, with a key-handling function (the command-list and file editors):
//   TextEditOptions o;
//   o.keyFunc = [&](int mode, int line, int col) { return MFUNC(mode, line, col); };
//   o.lineLength = 256;
//   std::string edited = MEMOEDIT(text, 4, 11, bottom, 69, o); // soft breaks as 8Dh 0Ah
//   // The same, for a caller that writes the text back byte for byte:
//   TextEditResult r = EDITTEXT(text, 2, 1, bottom, right, o);
//   if (r.saved) write(r.plain);                               // soft breaks left out
//   // Display-only (help): lays the text out in the window, wrapping at the window width,
//   // and returns at once without reading keys; lines beyond the window are not shown.
//   MEMOSHOW(memo, 3, 7, 20, 72);
//
// The key-handling function is called as f(mode, line, col), line counted from 1 (every
// window line, wrapped ones too), col from 0:
//   mode 3 once at the start, mode 0 whenever no key is waiting (before the editor waits; what
//   the function draws then should lie outside the window, which is drawn before each key),
//   mode 1 (text unchanged so far) or 2 (text changed) for a key the editor leaves to it:
//   Ctrl-W (23), Esc (27) and every key the editor has no use for (function keys, Alt keys,
//   unused control keys; with editing not allowed also the keys that would change the text).
//   The key itself is LASTKEY(). Answers: 0 do the default (Ctrl-W saves, Esc abandons, any
//   other key does nothing), 23 save and leave, 27 abandon and leave, 32 ignore the key; any
//   other answer is taken as 0.
//
// Keys: the arrows, Home, End, PgUp, PgDn, Ctrl-Left and Ctrl-Right (word), Ctrl-Home (top
// of the window), Ctrl-PgUp and Ctrl-PgDn (start and end of the text); Enter breaks the line,
// Backspace, Del, Ctrl-Y (the line), Ctrl-T (to the next word), Tab (a tab character, shown
// up to the next tab stop), Ins toggles insert mode. Insert mode is the one the editors share
// (INSMODE()), kept in the BIOS Insert flag, so the status indicators (KEYSTAT) show it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/user_text.h"

namespace qx {

// Modes of the key-handling function.
inline constexpr int kEditIdle = 0;
inline constexpr int kEditKeyUnchanged = 1;
inline constexpr int kEditKeyChanged = 2;
inline constexpr int kEditStart = 3;
// Its answers.
inline constexpr int kEditDefault = 0;
inline constexpr int kEditSave = 23;
inline constexpr int kEditAbandon = 27;
inline constexpr int kEditIgnore = 32;

using EditKeyFunc = std::function<int(int mode, int line, int col)>;

struct TextEditOptions {
    bool editing = true;        // false: the cursor moves, the text never changes
    EditKeyFunc keyFunc;        // none: every key the editor leaves gets the default
    int lineLength = 0;         // wrap width in columns; 0 or less: the window's width
    int tabWidth = 4;
    int line = 1, col = 0;      // the cursor's start: text line from 1, column from 0
    int winRow = 0, winCol = 0; // where that is inside the window
    std::string typedBreak = "\r\n"; // the bytes of a line break typed with Enter
    bool textSoftBreaks = false;     // 8Dh 0Ah in the given text are soft breaks (memo texts)
    int attr = -1;                   // the text's colour; -1: the standard attribute
    // The user's text: each line read by the text rule, plain ASCII (and new) lines in this
    // coding. None: the PC's own text, one byte a cell.
    std::optional<usertext::Coding> userText;
};

struct TextEditResult {
    bool saved = false;   // left with "save": text and plain are the edited text
    bool changed = false; // an edit was made in this run
    std::string text;     // the editor's soft breaks as 8Dh 0Ah; the given text when not saved
    std::string plain;    // the same bytes without the editor's soft breaks
    int line = 1, col = 0; // where the cursor was when the editor was left
    int winRow = 0, winCol = 0; // and where that was inside the window
};

// Runs the editor over the window (top, left, bottom, right: inclusive screen corners).
TextEditResult EDITTEXT(std::string_view text, int top, int left, int bottom, int right,
                        const TextEditOptions& options = {});
// The same, returning the edited text on "save" and the given text on "abandon".
std::string MEMOEDIT(std::string_view text, int top, int left, int bottom, int right,
                     const TextEditOptions& options = {});
// The display-only form: lays out and draws the text, reads no key. Soft breaks in the text
// (8Dh 0Ah) break the line where they stand, as the help texts are stored.
void MEMOSHOW(std::string_view text, int top, int left, int bottom, int right, int attr = -1,
              bool textSoftBreaks = true, int tabWidth = 4);

// The line end a typed break should use in a text: LF for a text whose lines end in LF alone,
// CR LF otherwise (and for a text without line ends).
std::string_view TEXTLINEEND(std::string_view text);

} // namespace qx
