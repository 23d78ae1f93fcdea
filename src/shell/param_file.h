#pragma once
// The parameter file Quillox.prm: one line of 17 fixed-width whole numbers (43 columns) with
// the window positions, the ten colours and the file-manager mode.
#include <optional>
#include <string>
#include <string_view>

namespace qx {

struct ProgramState;

struct Params {
    int TOPR, TOPC, TOPR2, TOPC2;
    int CLOCK_DISP, NORM_DISP, WIN1STAN, WIN1EHAN, WIN2STAN, WIN2EHAN, HOTSTAN, HOTEHAN;
    int TOPRH, TOPCH;
    int VCOLSTAN, VCOLEHAN;
    int VMODEIN;
};

constexpr int kParamLineLength = 43;

Params colourDefaults();
Params monochromeDefaults();

// Reads the fields from their columns. Nothing when the line is not 43 columns of the 17
// fields (each blanks, then at least one digit), or holds a colour above 255 or a mode outside
// 1-4. Window corners are taken as they are: fitCorners fits them to the screen in use.
std::optional<Params> parseParamLine(std::string_view line);
// Moves each window corner up and left, as far as needed, until the smallest window that can
// be shown there fits a screen whose last row and column are lastRow and lastCol: a main menu
// of one option under "Main Menu", a sub-menu of one option under a one-letter title, the
// hot-function menu of the four built-in functions.
void fitCorners(Params& p, int lastRow, int lastCol);
// The 43-column line; values that do not fit their field are clamped into it.
std::string formatParamLine(const Params& p);

Params paramsOf(const ProgramState& s);
void applyParams(ProgramState& s, const Params& p);

} // namespace qx
