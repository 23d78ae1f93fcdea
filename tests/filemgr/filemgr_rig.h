#pragma once
// The file manager's pieces on a booted DOS over a temporary tree (drives C, D and A), with a
// console and a fresh program state, and readers of the text screen.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/registers.h"
#include "dos_rig.h"
#include "shell/program_state.h"

namespace qx::testing {

struct FileRig : DosRig {
    ConsoleScope console{m};
    ProgramStateScope state;
    FileRig() {
        M_DATA(kShadowPos, 0);
        M_DATA(kLowestRow, 23);
        STANDARD(0x1F);
        ENHANCED(0x70);
        program().MODEIN = 24;
    }
    char ch(int row, int col) const { return static_cast<char>(m.rb(0xB8000 + (row * 80 + col) * 2)); }
    int attr(int row, int col) const { return m.rb(0xB8000 + (row * 80 + col) * 2 + 1); }
    std::string text(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += ch(row, col + i);
        return s;
    }
    std::string row(int r) const { return text(r, 0, 80); }
    bool screenHas(const std::string& what) const {
        for (int r = 0; r < 25; ++r)
            if (row(r).find(what) != std::string::npos) return true;
        return false;
    }
};

} // namespace qx::testing
