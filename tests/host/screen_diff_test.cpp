// The screen diff: which runs of cells are sent to bring the terminal up to date.
#include "platform/host/curses/screen_diff.h"

#include <gtest/gtest.h>

#include <string>

namespace qx::host {
namespace {

// A grid from rows of text, one character per cell (the attribute stays 0x07).
std::vector<std::uint32_t> grid(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> cells;
    for (const std::string& r : rows)
        for (const char c : r) cells.push_back(c == '?' ? kUnknownCell : (0x07u << 8) | static_cast<unsigned char>(c));
    return cells;
}

TEST(ScreenDiff, RunsOfChangedCellsRowByRow) {
    struct Case {
        const char* what;
        std::vector<std::string> shown, wanted;
        std::vector<CellRun> runs;
    } cases[] = {
        {"nothing changed", {"abcd", "efgh"}, {"abcd", "efgh"}, {}},
        {"one cell", {"abcd", "efgh"}, {"abXd", "efgh"}, {{0, 2, 1}}},
        {"neighbours make one run", {"abcd", "efgh"}, {"aXYd", "efgh"}, {{0, 1, 2}}},
        {"a gap makes two", {"abcde"}, {"XbcdY"}, {{0, 0, 1}, {0, 4, 1}}},
        {"a run ends with its row", {"abcd", "efgh"}, {"abXY", "ZZgh"}, {{0, 2, 2}, {1, 0, 2}}},
        {"whole rows", {"abcd", "efgh"}, {"wxyz", "WXYZ"}, {{0, 0, 4}, {1, 0, 4}}},
        {"unknown cells are always sent", {"a??d"}, {"abcd"}, {{0, 1, 2}}},
    };
    for (const Case& c : cases) {
        const int rows = static_cast<int>(c.wanted.size());
        const int cols = static_cast<int>(c.wanted[0].size());
        EXPECT_EQ(changedRuns(grid(c.shown), grid(c.wanted), rows, cols), c.runs) << c.what;
    }
}

TEST(ScreenDiff, AChangedAttributeAloneIsAChange) {
    std::vector<std::uint32_t> shown = grid({"abcd"}), wanted = shown;
    wanted[3] = (0x1Fu << 8) | 'd';
    EXPECT_EQ(changedRuns(shown, wanted, 1, 4), (std::vector<CellRun>{{0, 3, 1}}));
}

} // namespace
} // namespace qx::host
