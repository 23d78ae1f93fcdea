// Where the pointer is, in text cells, and whether it is shown.
#include <cstdint>

#include "console/console.h"
#include "console/internal.h"
#include "console/mouse_internal.h"
#include "platform/mouse_driver.h"

namespace qx {

namespace {

// Converts between the mouse driver's coordinates and zero-based text cells, and pairs pointer
// show and hide calls with a shared flag. The M_ functions first ask mouse::driver() and, on null,
// give a neutral answer or do nothing. Position queries pass the driver's state through cellOf,
// and the region tests hand that cell to inside.
struct Cell { int row, col; };

Cell cellOf(const MouseDriver::State& s) { return {s.y / 8, s.x / mouse::cellWidth()}; }

// Edges included; compared as unsigned 16-bit numbers, so a negative top never matches.
bool inside(Cell c, int top, int left, int bottom, int right) {
    // A bottom or right of -1 becomes 65535, which leaves that side unbounded.
    const auto u = [](int v) { return static_cast<std::uint16_t>(v); };
    return u(c.row) >= u(top) && u(c.row) <= u(bottom) && u(c.col) >= u(left) && u(c.col) <= u(right);
}

} // namespace

int mouse::cellWidth() {
    const int w = videoState().mouse_cell_width;
    // The fallback also keeps cellOf from dividing by zero.
    return w > 0 ? w : 8;
}

int M_ROW() {
    MouseDriver* d = mouse::driver();
    return d ? cellOf(d->state()).row : -1;
}

int M_COL() {
    MouseDriver* d = mouse::driver();
    return d ? cellOf(d->state()).col : -1;
}

void M_CSRPUT(int row, int col) {
    // Gives the cell's top left corner: row 5, column 10 at width 8 becomes x 80, y 40.
    if (MouseDriver* d = mouse::driver()) d->setPosition(col * mouse::cellWidth(), row * 8);
}

bool M_REGION(int top, int left, int bottom, int right) {
    MouseDriver* d = mouse::driver();
    return d && inside(cellOf(d->state()), top, left, bottom, right);
}

int M_AREGION(const std::vector<int>& tops, const std::vector<int>& lefts, const std::vector<int>& bottoms,
              const std::vector<int>& rights) {
    MouseDriver* d = mouse::driver();
    if (!d) return 0;
    // One reading serves every rectangle, so the answer describes one pointer position.
    const Cell c = cellOf(d->state());
    for (std::size_t i = 0; i < tops.size(); ++i) {
        // Skipped entries still count, so results keep matching list positions.
        if (tops[i] == -1 || i >= lefts.size() || i >= bottoms.size() || i >= rights.size()) continue;
        // The first match wins where rectangles overlap; numbering from 1 leaves 0 for no hit.
        if (inside(c, tops[i], lefts[i], bottoms[i], rights[i])) return static_cast<int>(i + 1);
    }
    return 0;
}

void M_CSRON() {
    MouseDriver* d = mouse::driver();
    if (!d || mouse::pointerShown()) return;
    d->showPointer();
    mouse::setPointerShown(true);
}

void M_CSROFF() {
    MouseDriver* d = mouse::driver();
    // The driver counts hides, so a repeated one would need an extra show to undo.
    if (!d || !mouse::pointerShown()) return;
    d->hidePointer();
    mouse::setPointerShown(false);
}

bool M_ISCURSOR() { return mouse::driver() != nullptr && mouse::pointerShown(); }

} // namespace qx
