#include "tools/key_check.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console_rig.h"
#include "platform/video_bios.h"

namespace qx::tools {
namespace {

std::string rowText(Machine& m, int row, int col, int width) {
    std::string s;
    for (int c = col; c < col + width; ++c) s += static_cast<char>(m.rb(linear(0xB800, 0) + (row * 80 + c) * 2));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::uint8_t attrAt(Machine& m, int row, int col) { return m.rb(linear(0xB800, 0) + (row * 80 + col) * 2 + 1); }

TEST(KeyCheck, ReportsWhatTheConsoleReadsAndLeavesOnEscTwice) {
    testing::ConsoleRig r;
    Machine& m = r.m;
    host::HeadlessTerminal& term = r.term;
    term.key("F1").key("Alt-X").key("Esc").key("Alt-=").key("Ctrl-W").click(4, 9, host::kRightButton).key("F12");
    term.key("Shift-F1").key("Esc").key("Esc");
    EXPECT_EQ(runKeyCheck(m), 0);
    EXPECT_TRUE(term.scriptDone());

    const char* expected[] = {
        "#1    key     28  scan 3B char 00 shift 00",
        "#2    key    301  scan 2D char 00 shift 08",
        "#3    key     27  scan 01 char 1B shift 00", // a single Esc does not end it
        "#4    key    387  scan 83 char 00 shift 08",
        "#5    key     23  scan 11 char 17 shift 04",
        "#6    mouse row  4 col   9  buttons -R-",
        "#7    mouse row  4 col   9  buttons ---",
        "#8    Scroll Lock on       shift 14",
        "#9    key    -10  scan 54 char 00 shift 12",
        "#10   key     27  scan 01 char 1B shift 10",
        "#11   key     27  scan 01 char 1B shift 10",
    };
    for (int i = 0; i < 11; ++i) EXPECT_EQ(rowText(m, 3 + i, 38, 42), expected[i]) << "line " << i;

    // The table shows every code in its row's attribute; bright backgrounds are on.
    EXPECT_EQ(m.rb(linear(0xB800, 0) + ((3 + 0xF) * 80 + 4 + 2 * 1) * 2), 0xF1);
    EXPECT_EQ(attrAt(m, 3 + 3, 4), 0xF1);
    EXPECT_FALSE(m.video().blink());
}

} // namespace
} // namespace qx::tools
