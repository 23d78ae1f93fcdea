#include <gtest/gtest.h>

#include "console/console.h"
#include "console/registers.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"
#include "shell/shell.h"
#include "console_rig.h"

namespace qx {
namespace {

struct Rig : testing::ConsoleRig {
    ProgramStateScope state;
};

TEST(Winset, BottomRowStopsAboveTheLowestUsableRow) {
    Rig r;
    M_DATA(kLowestRow, 22);
    M_TITLE("Main Menu");
    int bottom = 0, right = 0;
    WINSET(std::vector<std::string>(30, "  x  "), 4, 22, bottom, right);
    EXPECT_EQ(bottom, 21);
    WINSET(std::vector<std::string>(3, "  x  "), 4, 22, bottom, right);
    EXPECT_EQ(bottom, 10);
}

TEST(Winset, WidthIsTheLongerOfOptionsAndTitlePlusEleven) {
    Rig r;
    M_DATA(kLowestRow, 22);
    int bottom = 0, right = 0;
    M_TITLE("Main Menu"); // 9 + 11 = 20 beats options of 5
    WINSET({"abcde", "ab"}, 4, 22, bottom, right);
    EXPECT_EQ(right, 22 + 21);
    M_TITLE("");
    WINSET({"  a much longer option text  "}, 4, 10, bottom, right); // 29 characters
    EXPECT_EQ(right, 10 + 29 + 1);
    WINSET({"  a much longer option text  "}, 4, 60, bottom, right); // cut at MXCOL - 1
    EXPECT_EQ(right, program().MXCOL - 1);
}

} // namespace
} // namespace qx
