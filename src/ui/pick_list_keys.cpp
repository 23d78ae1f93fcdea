// Keys that change which options are shown or highlighted: paging, line by line, and the
// first-letter search.
#include <string>

#include "console/console.h"
#include "console/registers.h"
#include "dosfs/strings.h"
#include "ui/pick_list_state.h"

namespace qx::pick {

void pageUp(PickState& s) {
    if (s.lines <= 0 || s.first == 1) return;
    if (s.first <= s.lines + 1) {
        s.first = 1;
        s.line = 1;
    } else {
        s.first -= s.lines;
    }
}

void pageDown(PickState& s) {
    if (s.lines <= 0 || s.first >= s.lastPageStart()) return;
    if (s.first + s.lines > s.lastPageStart()) {
        s.first = s.lastPageStart();
        s.line = s.lines;
    } else {
        s.first += s.lines;
    }
}

void lineUp(PickState& s) {
    if (s.lines <= 0) return;
    if (s.line > 1) --s.line;
    else if (s.first > 1) --s.first;
}

void lineDown(PickState& s) {
    if (s.lines <= 0) return;
    if (s.line < s.lines) ++s.line;
    else if (s.first < s.lastPageStart()) ++s.first;
}

void firstLetter(PickState& s, int key) {
    // Only keys that stand for a character can match the start of an option.
    if (s.lines <= 0 || key < 1 || key > 255) return;
    const auto c = static_cast<char>(key);
    int found = firstRowWith(c, s.options, s.current() + 1);
    if (found == 0) found = firstRowWith(c, s.options, 1);
    if (found == 0) return;
    if (found + s.lines - 1 > s.count()) {
        s.first = s.lastPageStart();
        s.line = found - s.first + 1;
    } else {
        s.first = found;
        s.line = 1;
    }
    if (M_DATA(kLetterChooses) == 1) KEYBOARD("\r");
}

} // namespace qx::pick
