#include "platform/host/curses/screen_diff.h"

#include <algorithm>

namespace qx::host {

std::vector<CellRun> changedRuns(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& wanted,
                                 int rows, int cols) {
    std::vector<CellRun> runs;
    for (int r = 0; r < rows; ++r) {
        const std::size_t base = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols);
        // Most rows are as they were: a whole-row comparison passes over them.
        if (std::equal(shown.begin() + static_cast<std::ptrdiff_t>(base), shown.begin() + static_cast<std::ptrdiff_t>(base + cols),
                       wanted.begin() + static_cast<std::ptrdiff_t>(base)))
            continue;
        int start = -1;
        for (int c = 0; c <= cols; ++c) {
            const bool changed = c < cols && shown[base + c] != wanted[base + c];
            if (changed && start < 0) start = c;
            if (!changed && start >= 0) {
                runs.push_back({r, start, c - start});
                start = -1;
            }
        }
    }
    return runs;
}

} // namespace qx::host
