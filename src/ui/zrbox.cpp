// Framed panels in nine frame styles, with a shadow, a divider across the third row and titles.
#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "dosfs/strings.h"
#include "ui/dialogs.h"

namespace qx {
namespace {

std::string chars(std::initializer_list<int> codes) {
    std::string s;
    for (const int c : codes) s.push_back(static_cast<char>(c));
    return s;
}

const std::string& frameOf(int style) {
    static const std::array<std::string, 11> frames = {
        std::string(8, ' '),                                 // no visible frame
        chars({218, 196, 191, 179, 217, 196, 192, 179}),     // 1 single line
        chars({201, 205, 187, 186, 188, 205, 200, 186}),     // 2 double line
        chars({218, 196, 191, 179, 217, 196, 192, 179}),     // 3 single, single divider
        chars({218, 196, 191, 179, 217, 196, 192, 179}),     // 4 single, double divider
        chars({201, 205, 187, 186, 188, 205, 200, 186}),     // 5 double, single divider
        chars({201, 205, 187, 186, 188, 205, 200, 186}),     // 6 double, double divider
        chars({213, 205, 184, 179, 190, 205, 212, 179}),     // 7 double across, single down
        chars({223, 223, 223, ' ', ' ', ' ', ' ', ' '}),     // 8 half blocks on top
        chars({214, 196, 183, 186, 189, 196, 211, 186}),     // 9 single across, double down
    };
    return frames[style >= 1 && style <= 9 ? style : 0];
}

// Left end, right end and line of the divider of styles 3 to 6.
std::string dividerOf(int style) {
    switch (style) {
    case 3: return chars({195, 180, 196});
    case 4: return chars({198, 181, 205});
    case 5: return chars({199, 182, 196});
    case 6: return chars({204, 185, 205});
    default: return {};
    }
}

int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A title centred on an edge row; one wider than the inside is cut so that it stays between
// the corners.
void title(int row, int left, int right, std::string_view text, int colour) {
    if (text.empty()) return;
    const std::string shown(text.substr(0, static_cast<std::size_t>(std::max(0, right - left - 1))));
    if (shown.empty()) return;
    const int length = static_cast<int>(shown.size());
    PRINT(row, left + floorDiv(right - left - length, 2) + 1, shown, colour);
}

} // namespace

bool ZRBOX(int top, int left, int bottom, int right, int colour, int shadowPos, int shadowAttr, int style,
           std::string_view topTitle, std::string_view bottomTitle) {
    bottom = std::min(bottom, MAXROW());
    right = std::min(right, MAXCOL());
    top = std::max(top, 0);
    left = std::max(left, 0);
    if (top > bottom || left > right) return false;
    // One attribute for every part, the divider included (the string helpers keep their own
    // idea of the current colour).
    if (colour < 0) colour = STANDARD();

    const std::string& frame = frameOf(style);
    if (shadowPos > 0) {
        BOX(top, left, bottom, right, frame, colour, shadowPos, shadowAttr);
    } else {
        BOX(top, left, bottom, right, frame, colour);
    }
    if (bottom - top >= 2 && right - left >= 2) SCROLL(top + 1, left + 1, bottom - 1, right - 1, 0, colour);

    const std::string divider = dividerOf(style);
    if (!divider.empty() && top + 2 <= bottom) {
        PRINT(top + 2, left, divider.substr(0, 1), colour);
        if (right > left) PRINT(top + 2, right, divider.substr(1, 1), colour);
        if (right - left >= 2) AREPLICATE(top + 2, left + 1, divider.substr(2, 1), right - left - 1, colour);
    }
    title(top, left, right, topTitle, colour);
    title(bottom, left, right, bottomTitle, colour);
    return true;
}

bool ZRBOX() { return ZRBOX(0, 0, MAXROW(), MAXCOL(), ROLOC(STANDARD()), 0, 8, 1, "", ""); }

} // namespace qx
