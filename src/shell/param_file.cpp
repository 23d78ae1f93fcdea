#include "shell/param_file.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "shell/program_state.h"

namespace qx {

namespace {

struct Field {
    int width, lo, hi;
    int Params::*member;
};

// The columns in file order: positions 2 wide, colours 3 wide, the mode 1 wide.
constexpr std::array<Field, 17> kFields{{
    {2, 0, 99, &Params::TOPR},       {2, 0, 99, &Params::TOPC},
    {2, 0, 99, &Params::TOPR2},      {2, 0, 99, &Params::TOPC2},
    {3, 0, 255, &Params::CLOCK_DISP}, {3, 0, 255, &Params::NORM_DISP},
    {3, 0, 255, &Params::WIN1STAN},  {3, 0, 255, &Params::WIN1EHAN},
    {3, 0, 255, &Params::WIN2STAN},  {3, 0, 255, &Params::WIN2EHAN},
    {3, 0, 255, &Params::HOTSTAN},   {3, 0, 255, &Params::HOTEHAN},
    {2, 0, 99, &Params::TOPRH},      {2, 0, 99, &Params::TOPCH},
    {3, 0, 255, &Params::VCOLSTAN},  {3, 0, 255, &Params::VCOLEHAN},
    {1, 0, 9, &Params::VMODEIN},
}};

// The value of a field written as blanks and then digits; nothing for any other text.
std::optional<int> fieldValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return std::nullopt;
    int v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// The smallest window WINSET makes at a corner: the rows from the top frame to the bottom
// frame (options + 3) and the columns from the left frame to the right one (width + 1, the
// width being the longest option or the title's length + 11, whichever is larger).
struct SmallestWindow {
    int rows, cols;
};
constexpr SmallestWindow kMainMenu{1 + 3, 20 + 1};        // "Main Menu" makes 9 + 11
constexpr SmallestWindow kSubMenu{1 + 3, 12 + 1};         // a title of one letter makes 1 + 11
constexpr SmallestWindow kHotFunctions{4 + 3, 24 + 1};    // "  Change System Colors  " and "Hot Functions"

// WINSET keeps the bottom row above the lowest usable row (two above the last screen row)
// and the right column before the last screen column.
void fit(int& top, int& left, SmallestWindow w, int lastRow, int lastCol) {
    const int lowestBottom = lastRow - 2 - 1, rightmost = lastCol - 1;
    top = std::clamp(top, 0, std::max(lowestBottom - w.rows, 0));
    left = std::clamp(left, 0, std::max(rightmost - w.cols, 0));
}

} // namespace

void fitCorners(Params& p, int lastRow, int lastCol) {
    fit(p.TOPR, p.TOPC, kMainMenu, lastRow, lastCol);
    fit(p.TOPR2, p.TOPC2, kSubMenu, lastRow, lastCol);
    fit(p.TOPRH, p.TOPCH, kHotFunctions, lastRow, lastCol);
}

std::optional<Params> parseParamLine(std::string_view line) {
    if (line.size() != kParamLineLength) return std::nullopt;
    Params p{};
    std::size_t at = 0;
    for (const Field& f : kFields) {
        const auto v = fieldValue(line.substr(at, f.width));
        if (!v || *v > f.hi) return std::nullopt;
        p.*f.member = *v;
        at += f.width;
    }
    if (p.VMODEIN < 1 || p.VMODEIN > 4) return std::nullopt;
    return p;
}

std::string formatParamLine(const Params& p) {
    std::string line;
    line.reserve(kParamLineLength);
    for (const Field& f : kFields) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%*d", f.width, std::clamp(p.*f.member, f.lo, f.hi));
        line += buf;
    }
    return line;
}

Params paramsOf(const ProgramState& s) {
    return {s.TOPR,     s.TOPC,     s.TOPR2,    s.TOPC2,    s.CLOCK_DISP, s.NORM_DISP,
            s.WIN1STAN, s.WIN1EHAN, s.WIN2STAN, s.WIN2EHAN, s.HOTSTAN,    s.HOTEHAN,
            s.TOPRH,    s.TOPCH,    s.VCOLSTAN, s.VCOLEHAN, s.VMODEIN};
}

void applyParams(ProgramState& s, const Params& p) {
    s.TOPR = p.TOPR, s.TOPC = p.TOPC, s.TOPR2 = p.TOPR2, s.TOPC2 = p.TOPC2;
    s.CLOCK_DISP = p.CLOCK_DISP, s.NORM_DISP = p.NORM_DISP;
    s.WIN1STAN = p.WIN1STAN, s.WIN1EHAN = p.WIN1EHAN, s.WIN2STAN = p.WIN2STAN, s.WIN2EHAN = p.WIN2EHAN;
    s.HOTSTAN = p.HOTSTAN, s.HOTEHAN = p.HOTEHAN, s.TOPRH = p.TOPRH, s.TOPCH = p.TOPCH;
    s.VCOLSTAN = p.VCOLSTAN, s.VCOLEHAN = p.VCOLEHAN, s.VMODEIN = p.VMODEIN;
}

} // namespace qx
