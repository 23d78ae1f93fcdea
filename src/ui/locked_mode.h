#pragma once
// Locked mode: a menu put in front of people who must not reach a shell or change the menus
// (a kiosk, a login shell). The ways to a shell, to the menu editor, to the colour set-up and
// to editing or deleting files are refused there; the menu's own entries stay.
#include <string_view>

namespace qx {

inline constexpr std::string_view kNotAvailable = "Not available in this menu";

// True when the machine runs locked.
bool LOCKED();
// When locked: tells the user the way is closed, in a box (colour as M_DISPLAY takes it) that
// gives back the screen and the pointer under it, and returns true. Otherwise false at once.
bool refusedWhenLocked(int colour = -1);

} // namespace qx
