#pragma once
// A headless PC with a console for pick-list tests, and readers of the text screen.
#include <string>

#include <gtest/gtest.h>
#include <vector>

#include "console_rig.h"
#include "platform/mouse_driver.h"
#include "ui/pick_list.h"

namespace qx::test {

struct PickRig : testing::ConsoleRig {
    explicit PickRig(bool mouse = true) : ConsoleRig({}, mouse) {
        M_DATA(kShadowPos, 0); // no shadow unless a test asks for one
        STANDARD(0x1F);
        ENHANCED(0x70);
    }

    std::uint32_t cellAt(int row, int col) const { return 0xB8000u + static_cast<std::uint32_t>((row * 80 + col) * 2); }
    char charAt(int row, int col) const { return static_cast<char>(m.rb(cellAt(row, col))); }
    int attrAt(int row, int col) const { return m.rb(cellAt(row, col) + 1); }
    // The whole screen, character and attribute bytes.
    std::vector<std::uint8_t> screen() const {
        const std::uint8_t* p = m.ptr(0xB8000);
        return {p, p + 4000};
    }
    // Fills the screen with a pattern that differs from cell to cell.
    void paintBackground() {
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c) {
                m.wb(cellAt(r, c), static_cast<std::uint8_t>('a' + (r * 7 + c) % 26));
                m.wb(cellAt(r, c) + 1, static_cast<std::uint8_t>(0x02 + (r + c) % 5));
            }
    }
};

inline std::vector<std::string> numbered(int n, const std::string& prefix = "Option ") {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(prefix + std::to_string(i));
    return v;
}

inline std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

} // namespace qx::test
