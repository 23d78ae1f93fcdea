#pragma once
// Breaking a message into lines of a window's width, for what the backend shows by itself.
#include <string>
#include <string_view>
#include <vector>

namespace qx::host {

// The text in lines of at most width characters, broken at blanks; a word longer than a whole
// line is split across lines. A width below 1 gives no lines.
std::vector<std::string> wrapText(std::string_view text, int width);

} // namespace qx::host
