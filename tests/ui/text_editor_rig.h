#pragma once
// A headless PC with a console for text-editor tests, and readers of the text screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"
#include "ui/text_editor.h"

namespace qx::test {

struct EditorRig {
    EditorRig() {
        STANDARD(0x1F);
        ENHANCED(0x70);
        SETINSMODE(true);
    }
    ~EditorRig() { EXPECT_TRUE(term.scriptDone()) << "steps of the script were never reached"; }
    host::FakeClock clock;
    host::HeadlessTerminal term{clock};
    Machine m{term, clock};
    ConsoleScope console{m};

    std::uint32_t cellAt(int row, int col) const { return 0xB8000u + static_cast<std::uint32_t>((row * 80 + col) * 2); }
    std::string text(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(m.rb(cellAt(row, col + i)));
        return s;
    }
    int attrAt(int row, int col) const { return m.rb(cellAt(row, col) + 1); }
    // Rows of a window, as shown.
    std::vector<std::string> rows(int top, int left, int bottom, int right) const {
        std::vector<std::string> v;
        for (int r = top; r <= bottom; ++r) v.push_back(text(r, left, right - left + 1));
        return v;
    }
    // Scripts keys: a name of one character is typed, a longer one is a key name.
    EditorRig& keys(const std::vector<std::string>& names) {
        for (const std::string& k : names) {
            if (k.size() == 1)
                term.type(k);
            else
                term.key(k.c_str());
        }
        return *this;
    }
};

} // namespace qx::test
