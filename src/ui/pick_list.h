#pragma once
// The pick list: an array of texts in a framed window, chosen from with the keyboard or the
// mouse; the window can be scrolled sideways, searched by first letter, moved and resized.
// Look and behaviour come from the interface state block (frame, title, shadow, usable area,
// click-outside, choose-on-letter, restore-screen and resume registers); results go back there.
#include <optional>
#include <string>
#include <vector>

#include "ui/pick_rows.h"

namespace qx {

// Rows and columns the shadow adds around a window, from the shadow position (a keypad digit).
struct ShadowExtents {
    int up = 0, right = 0, down = 0, left = 0;
};
ShadowExtents shadowExtents(int position);

// Shows options in the window (top, left, bottom, right) and returns the chosen index (from 1),
// 0 for Esc or the close symbol, -2 for a click outside (register 3 = 1), -3 for no options,
// -6 for a window outside the usable area. Without colour the standard and enhanced attributes
// are used, with it the colour and its reverse.
//
// When the user moved or resized the window (kMoved = 1), the corners that writeBack names
// receive its final place; the others keep what the caller passed.
enum class WriteBack { AllCorners, TopLeft };
int MAXCHOICE(int& top, int& left, int& bottom, int& right, const std::vector<std::string>& options,
              std::optional<int> colour = std::nullopt, WriteBack writeBack = WriteBack::AllCorners);
// The same over rows asked for as they are shown.
int MAXCHOICE(int& top, int& left, int& bottom, int& right, const PickRows& options,
              std::optional<int> colour = std::nullopt, WriteBack writeBack = WriteBack::AllCorners);

// A window whose caller keeps no corners: MAXCHOICE(PickCorners{2, 10, 12, 40}, options).
struct PickCorners {
    int top, left, bottom, right;
};
int MAXCHOICE(PickCorners at, const std::vector<std::string>& options, std::optional<int> colour = std::nullopt);

// The move interaction: drags the reversed frame of the rectangle with the right button, or
// with the cursor keys (Alt-T/B/L/R) while Alt is held or Scroll Lock is on, keeping the
// rectangle and its shadow inside the usable area. The corners and the pointer cell receive
// the final place; background (the screen without the window) is left to the caller, which
// repaints from it afterwards.
// MAXMOV_ is _MAXMOV.
void MAXMOV_(int& top, int& left, int& bottom, int& right, int& mouseRow, int& mouseCol,
             const ShadowExtents& shadow, const std::string& background, const int& colour);

// Repaints the four bands of the screen around the rectangle (rows above, columns left, columns
// right, rows below) from a whole-screen image; empty bands are skipped.
// DONUT_ is _DONUT.
void DONUT_(const std::string& background, int top, int left, int bottom, int right);

} // namespace qx
