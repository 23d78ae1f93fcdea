// Repairs the screen around a rectangle from a whole-screen image, band by band.
#include "console/console.h"
#include "ui/pick_list.h"

namespace qx {

namespace {
void repaint(const std::string& image, int top, int left, int bottom, int right) {
    if (top > bottom || left > right) return;
    RESTSCREEN(top, left, bottom, right, SAVESCREEN(top, left, bottom, right, image));
}
} // namespace

void DONUT_(const std::string& background, int top, int left, int bottom, int right) {
    const int lastRow = MAXROW(), lastCol = MAXCOL();
    if (top > 0) repaint(background, 0, 0, top - 1, lastCol);
    if (left > 0) repaint(background, top, 0, bottom, left - 1);
    if (right < lastCol) repaint(background, top, right + 1, bottom, lastCol);
    if (bottom < lastRow) repaint(background, bottom + 1, 0, lastRow, lastCol);
}

} // namespace qx
