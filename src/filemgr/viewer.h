#pragma once
// The text viewer: a text file of any size in a framed, movable and resizable window, paged,
// scrolled sideways and searched without loading it. Only the lines on display are held,
// with the file offset of each.
#include <optional>
#include <string>
#include <variant>

namespace qx {

// A file name, which the viewer opens and closes itself, or a handle of the caller's, read
// from its current position and left open.
using ViewSource = std::variant<std::string, int>;

// Always returns the empty text; the outcome is left in the interface registers (kResult,
// kClosedByOutsideClick, kLastTop..kLastRight, kMoved, kViewerOffset). The corners receive
// the window's final place when the user moved or resized it.
std::string MAXVIEW(int& top, int& left, int& bottom, int& right, const ViewSource& file,
                    std::optional<int> colour = std::nullopt);

} // namespace qx
