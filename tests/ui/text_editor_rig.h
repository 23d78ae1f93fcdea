#pragma once
// A headless PC with a console for text-editor tests, and readers of the text screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console_rig.h"
#include "ui/text_editor.h"

namespace qx::test {

struct EditorRig : testing::ConsoleRig {
    EditorRig() {
        STANDARD(0x1F);
        ENHANCED(0x70);
        SETINSMODE(true);
    }

    int attrAt(int row, int col) const { return attr(row, col); }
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
