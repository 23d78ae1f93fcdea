#pragma once
// The text mode in use, as SETMODE takes it: a screen left for a while (a DOS run, the file
// manager's modes) can be put back exactly as it was.
namespace qx {

// 84 on a 132-column screen, 43 or 50 on a screen of that many rows, else 7 on a monochrome
// adapter and 3 on any other.
int currentTextMode();

// Rows and columns a SETMODE value gives.
struct TextModeSize {
    int rows, cols;
};
TextModeSize textModeSize(int mode);

} // namespace qx
