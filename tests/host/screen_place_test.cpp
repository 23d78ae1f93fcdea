// The screen centred in a larger window, and mouse reports from window cells to screen cells.
#include "platform/host/curses/screen_place.h"

#include <gtest/gtest.h>

#include <string>

namespace qx::host {
namespace {

TEST(ScreenPlace, CentredWithTheOddCellBelowAndRight) {
    struct Case {
        int rows, cols, windowRows, windowCols;
        ScreenPlace place;
    } cases[] = {
        {25, 80, 25, 80, {0, 0}},
        {25, 80, 43, 132, {9, 26}},
        {25, 80, 26, 81, {0, 0}},
        {25, 80, 27, 83, {1, 1}},
        {43, 132, 50, 140, {3, 4}},
        {25, 80, 20, 70, {0, 0}}, // too small: the notice, never a negative place
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredIn(c.rows, c.cols, c.windowRows, c.windowCols), c.place)
            << c.rows << "x" << c.cols << " in " << c.windowRows << "x" << c.windowCols;
}

std::string shown(const std::optional<MouseInput>& m) {
    return m ? std::to_string(m->row) + "," + std::to_string(m->col) + " " + std::to_string(m->buttons) : "-";
}

TEST(PointerPlacement, ReportsMoveWithTheScreenAndAPressInTheMarginIsOnNothing) {
    struct Report {
        int row, col;
        std::uint8_t buttons;
        const char* seen; // what the program gets, "-" for nothing
    };
    struct Case {
        const char* what;
        std::vector<Report> reports;
    } cases[] = {
        {"a click on the screen", {{11, 30, 1, "2,4 1"}, {11, 30, 0, "2,4 0"}}},
        {"a click in the margin, then one on the screen",
         {{3, 5, 1, "-"}, {3, 5, 0, "-"}, {9, 26, 1, "0,0 1"}, {9, 26, 0, "0,0 0"}}},
        {"a drag from the margin onto the screen", {{9, 20, 1, "-"}, {10, 30, 1, "-"}, {10, 30, 0, "-"}, {10, 31, 0, "1,5 0"}}},
        {"a drag from the screen into the margin", {{10, 27, 2, "1,1 2"}, {10, 20, 2, "1,-6 2"}, {10, 20, 0, "1,-6 0"}}},
        {"a second button pressed in the margin while one is held",
         {{10, 27, 1, "1,1 1"}, {40, 27, 3, "31,1 3"}, {40, 27, 0, "31,1 0"}}},
        {"movement in the margin", {{0, 0, 0, "-9,-26 0"}}},
    };
    for (const Case& c : cases) {
        PointerPlacement p;
        for (const Report& r : c.reports)
            EXPECT_EQ(shown(p.onReport({r.row, r.col, r.buttons}, {9, 26}, 25, 80)), r.seen)
                << c.what << ": " << r.row << "," << r.col << " " << static_cast<int>(r.buttons);
    }
    PointerPlacement nothingDrawn;
    EXPECT_EQ(shown(nothingDrawn.onReport({3, 5, 1}, {}, 0, 0)), "3,5 1");
}

} // namespace
} // namespace qx::host
