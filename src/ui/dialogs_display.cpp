// The message boxes: M_DISPLAY and M_DISP2 wait for a key or a click on their OK button's
// screen; M_MESSAGE draws and returns.
#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "dosfs/strings.h"
#include "ui/dialogs.h"
#include "ui/dialogs_internal.h"

namespace qx {
namespace {

using namespace dialogs;

// A box of one or two equally long lines over an OK button: rows row to row + 5 + n, the lines
// from row + 1, the button three rows high just below them.
int okBox(const std::vector<std::string>& lines, int colour, bool hideCursor) {
    const Colours c = colours(colour);
    const int n = static_cast<int>(lines.size());
    const int w = static_cast<int>(lines.front().size()) + 6;
    const int top = halfRows() - 1 - n;
    const int bottom = top + 5 + n;
    const int left = leftFor(w);
    const int right = left + w;
    const int button = halfCols() - 2;
    const int buttonTop = top + 2 + n;

    const CursorState cursor;
    M_CSROFF();
    if (hideCursor) CSROFF();
    const SavedArea area(top, left, bottom, right);
    M_WAIT(0);

    SCROLL(top, left, bottom, right, 0, c.box);
    framedBox(top, left, bottom, right, c.box);
    for (int i = 0; i < n; ++i) PRINT(top + 1 + i, left + 4, lines[i], c.box);
    BOX(buttonTop, button, buttonTop + 2, button + 5, M_FRAME(), c.highlight);
    PRINT(buttonTop + 1, button + 1, " OK ", c.highlight);

    M_CSRON();
    M_INBUTTON(0);
    area.restore();
    cursor.restore();
    return 0;
}

} // namespace

int M_DISPLAY(std::string_view text, int colour) { return okBox({fitText(text)}, colour, true); }

int M_DISP2(std::string_view text1, std::string_view text2, int colour) {
    std::string a(text1), b(text2);
    // The shorter line is centred to the longer one. When the longer one is cut, the shorter is
    // centred in the cut width instead, so that a line which fits is never cut with it.
    const int longer = static_cast<int>(std::max(a.size(), b.size()));
    const int width = std::min(longer, maxTextLength());
    std::string& shorter = a.size() < b.size() ? a : b;
    if (static_cast<int>(shorter.size()) <= width) shorter = STRCENTER(shorter, width);
    return okBox({fitText(a), fitText(b)}, colour, false);
}

bool M_MESSAGE(std::string_view text, int colour) {
    const Colours c = colours(colour);
    // The text is shown as it is; only one wider than the screen is cut so that the box fits.
    const std::size_t room = static_cast<std::size_t>(std::max(0, MAXCOL() - 6));
    const std::string shown(text.substr(0, room));
    const int w = static_cast<int>(shown.size()) + 6;
    const int top = halfRows() - 2;
    const int left = leftFor(w);
    M_CSROFF();
    SCROLL(top, left, top + 4, left + w, 0, c.box);
    framedBox(top, left, top + 4, left + w, c.box);
    PRINT(top + 2, left + 4, shown, c.box);
    return true;
}

} // namespace qx
