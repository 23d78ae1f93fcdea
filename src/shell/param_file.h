#pragma once
// The parameter file Quillox.prm: one line of 17 fixed-width whole numbers (43 columns) with
// the window positions, the ten colours and the file-manager mode.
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

// Reads the fields from their columns; a missing or non-numeric field gives 0.
Params parseParamLine(std::string_view line);
// The 43-column line; values that do not fit their field are clamped into it.
std::string formatParamLine(const Params& p);

Params paramsOf(const ProgramState& s);
void applyParams(ProgramState& s, const Params& p);

} // namespace qx
