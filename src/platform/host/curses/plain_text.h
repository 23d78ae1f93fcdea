#pragma once
// The screen as a program started from the menu finds it: when the terminal is handed over,
// the terminal's own screen is cleared and shows the text of the video memory last drawn,
// without colours, so that a command processor's prompt follows the lines left for it.
#include <cstdint>
#include <string>
#include <vector>

namespace qx::host {

// The UTF-8 text of a rows x cols grid of cells (attribute << 8 | character), each line ended
// with CR LF, blanks at the end of a line and blank lines at the end of the screen left out.
std::string plainScreenText(const std::vector<std::uint32_t>& cells, int rows, int cols);

} // namespace qx::host
