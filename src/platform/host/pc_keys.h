#pragma once
// Named PC keys as a 101-key keyboard with a non-enhanced BIOS delivers them: scan code,
// character and the modifiers that produce them. The terminal backends and test scripts both
// describe keys through these, so a scripted "Alt-X" is exactly what a terminal's Alt-X becomes.
#include <cstdint>
#include <string_view>

#include "platform/host/terminal.h"

namespace qx::host::pckey {

KeyInput ch(char c);               // a printable character or a control character (1-31)
KeyInput ctrl(char letter);        // Ctrl-A .. Ctrl-Z, and Ctrl-[ \ ] ^ _
KeyInput alt(char c);              // Alt-letter, Alt-digit, Alt-minus, Alt-equals
KeyInput fn(int n);                // F1..F10 (F11 and F12 are not delivered by this BIOS)
KeyInput shiftFn(int n);           // Shift-F1..F10
KeyInput ctrlFn(int n);            // Ctrl-F1..F10
KeyInput altFn(int n);             // Alt-F1..F10
KeyInput enter();
KeyInput esc();
KeyInput backspace();
KeyInput tab();
KeyInput shiftTab();
KeyInput scrollLock();             // toggles Scroll Lock; stores no keystroke

enum class Pad { Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del };
KeyInput pad(Pad k);               // the cursor block
KeyInput ctrlPad(Pad k);           // Ctrl with the cursor block (Left, Right, Home, End, PgUp, PgDn)
KeyInput shiftPad(Pad k);          // Shift with the cursor block: the keypad's digits

// Parses names such as "F1", "Shift-F3", "Alt-X", "Ctrl-Left", "Home", "Enter", "Esc", "a".
// Returns false for an unknown name.
bool byName(std::string_view name, KeyInput& out);

} // namespace qx::host::pckey
