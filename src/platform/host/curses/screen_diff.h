#pragma once
// What must be sent to bring a terminal from what it shows to what should be shown: the runs
// of cells that differ, row by row. Pure, so the drawing code only turns runs into output.
#include <cstdint>
#include <vector>

namespace qx::host {

// A cell as drawn: attribute << 8 | character. kUnknownCell stands for a cell whose content on
// the terminal is not known, which therefore differs from every cell.
inline constexpr std::uint32_t kUnknownCell = 0xFFFFFFFF;

struct CellRun {
    int row = 0, col = 0, length = 0;
    bool operator==(const CellRun&) const = default;
};

// The maximal runs of cells of a rows x cols grid where shown and wanted differ, in screen
// order; a run never continues onto the next row. Both grids hold rows * cols cells.
std::vector<CellRun> changedRuns(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& wanted,
                                 int rows, int cols);

} // namespace qx::host
