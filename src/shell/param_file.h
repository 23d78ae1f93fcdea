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

// The two schemes the answer to "Do you have a color Monitor?" chooses, window places and the
// file-manager mode included; a fresh program state holds the colour scheme.
inline constexpr Params kColourDefaults{.TOPR = 4, .TOPC = 22, .TOPR2 = 5, .TOPC2 = 24,
                                        .CLOCK_DISP = 79, .NORM_DISP = 31, .WIN1STAN = 241, .WIN1EHAN = 30,
                                        .WIN2STAN = 31, .WIN2EHAN = 78, .HOTSTAN = 176, .HOTEHAN = 252,
                                        .TOPRH = 7, .TOPCH = 19, .VCOLSTAN = 31, .VCOLEHAN = 188, .VMODEIN = 1};
inline constexpr Params kMonochromeDefaults{.TOPR = 4, .TOPC = 22, .TOPR2 = 5, .TOPC2 = 24,
                                            .CLOCK_DISP = 112, .NORM_DISP = 7, .WIN1STAN = 240, .WIN1EHAN = 15,
                                            .WIN2STAN = 15, .WIN2EHAN = 112, .HOTSTAN = 112, .HOTEHAN = 7,
                                            .TOPRH = 7, .TOPCH = 19, .VCOLSTAN = 15, .VCOLEHAN = 112, .VMODEIN = 1};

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
