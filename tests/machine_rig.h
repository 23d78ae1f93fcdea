#pragma once
// The bottom of the test rigs: a headless PC on the fake clock (20 March 2001, 09:00 unless a
// case starts it elsewhere), the scripted terminal, and readers of the text screen in the mode
// in use. The rigs above it add DOS (dos_rig.h), the console (console_rig.h), the shell's
// procedures on both (program_rig.h) and whole runs of the program (shell/shell_rig.h).
//
// A rig fails its case when steps of its script, checks included, were never reached: a
// check placed after the point where the program stopped waiting cannot pass unseen.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/bda.h"
#include "platform/host/headless_terminal.h"
#include "platform/host/pc_keys.h"
#include "platform/machine.h"

namespace qx::testing {

inline host::FakeClock startOfTheTests() { return host::FakeClock{2001, 3, 20, 9, 0, 0}; }

struct MachineRig {
    explicit MachineRig(MachineSettings settings = {}, bool mouse = true, int rows = 25, int cols = 80,
                        host::FakeClock start = startOfTheTests())
        : clock(start), term(clock, rows, cols, mouse), m(term, clock, std::move(settings)) {}
    ~MachineRig() { EXPECT_TRUE(term.scriptDone()) << "steps of the script were never reached"; }
    MachineRig(const MachineRig&) = delete;
    MachineRig& operator=(const MachineRig&) = delete;

    host::FakeClock clock;
    host::HeadlessTerminal term;
    Machine m;

    // ---- the text screen in the mode in use (80 x 25 before a mode is set)
    int cols() const {
        const int c = m.rw(bda::kColumns);
        return c > 0 ? c : 80;
    }
    int rows() const {
        const int last = m.rb(bda::kRowsMinus1); // 0 on adapters before EGA: 25 rows
        return last > 0 ? last + 1 : 25;
    }
    std::uint32_t cell(int row, int col) const {
        const std::uint32_t buffer = m.rb(bda::kVideoMode) == 7 ? 0xB0000u : 0xB8000u;
        return buffer + static_cast<std::uint32_t>((row * cols() + col) * 2);
    }
    char ch(int row, int col) const { return static_cast<char>(m.rb(cell(row, col))); }
    int attr(int row, int col) const { return m.rb(cell(row, col) + 1); }
    std::string text(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n && col + i < cols(); ++i) s += ch(row, col + i);
        return s;
    }
    std::string row(int r) const { return text(r, 0, cols()); }
    bool screenHas(const std::string& what) const {
        for (int r = 0; r < rows(); ++r)
            if (row(r).find(what) != std::string::npos) return true;
        return false;
    }
    std::string screen() const {
        std::string s;
        for (int r = 0; r < rows(); ++r) s += row(r) + "\n";
        return s;
    }
    // The page's character and attribute bytes.
    std::string cells() const {
        const std::uint8_t* p = m.ptr(cell(0, 0));
        return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(rows() * cols() * 2));
    }

    // ---- checks at the next wait
    MachineRig& expectOnScreen(const std::string& what) {
        term.then([this, what] { EXPECT_TRUE(screenHas(what)) << "missing \"" << what << "\" on\n" << screen(); });
        return *this;
    }
    MachineRig& expectNotOnScreen(const std::string& what) {
        term.then([this, what] { EXPECT_FALSE(screenHas(what)) << "unexpected \"" << what << "\" on\n" << screen(); });
        return *this;
    }
};

} // namespace qx::testing
