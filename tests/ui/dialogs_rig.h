#pragma once
// A headless console for the dialog tests, with helpers that read cells back off the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console_rig.h"
#include "dosfs/helper_screen.h"
#include "dosfs/strings.h"

namespace qx::testing {

constexpr int kStan = 0x1F, kEnh = 0x4E, kShadow = 0x08;

struct DialogRig : ConsoleRig {
    explicit DialogRig(bool mouse = true) : ConsoleRig({}, mouse) {
        STANDARD(kStan);
        ENHANCED(kEnh);
        M_DATA(kShadowPos, 3);
        M_DATA(kShadowAttr, kShadow);
    }
    // The string helpers draw on the console's screen (AREPLICATE) in the standard colour.
    HelperScreenScope helpers{m, [] { return STANDARD(); }};
};

inline std::string chars(std::initializer_list<int> codes) {
    std::string s;
    for (const int c : codes) s.push_back(static_cast<char>(c));
    return s;
}

inline int ch(int row, int col) { return static_cast<std::uint8_t>(SAVESCREEN(row, col, row, col)[0]); }
inline int at(int row, int col) { return static_cast<std::uint8_t>(SAVESCREEN(row, col, row, col)[1]); }
inline std::string text(int row, int col, int n) {
    const std::string cells = SAVESCREEN(row, col, row, col + n - 1);
    std::string s;
    for (std::size_t i = 0; i < cells.size(); i += 2) s.push_back(cells[i]);
    return s;
}
// True when every cell of the run has the attribute.
inline bool allAttr(int row, int col, int n, int attr) {
    for (int i = 0; i < n; ++i)
        if (at(row, col + i) != attr) return false;
    return true;
}

// A screen full of distinct characters and colours, so that a wrong repaint shows.
inline void patternScreen() {
    for (int r = 0; r <= MAXROW(); ++r)
        for (int c = 0; c <= MAXCOL(); ++c)
            PRINT(r, c, std::string(1, static_cast<char>('A' + (r * 7 + c) % 26)), 0x01 + (r + c) % 0x70);
}

} // namespace qx::testing
