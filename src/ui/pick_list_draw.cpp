// Drawing the pick list: frame with shadow, separator, status line with the control strip,
// the option lines and the highlight.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "dosfs/strings.h"
#include "ui/pick_list_state.h"

namespace qx::pick {

int PickState::longestLength() {
    if (!longest) longest = options.longest();
    return *longest;
}

std::optional<int> PickState::controlColumn(Control c) const {
    int col = 0;
    switch (c) {
    case Control::Close: col = right - 10; break;
    case Control::Up: col = right - 8; break;
    case Control::Down: col = right - 6; break;
    case Control::Left: col = right - 4; break;
    case Control::Right: col = right - 2; break;
    case Control::None: return std::nullopt;
    }
    if (col <= left) return std::nullopt;
    return col;
}

Control PickState::controlAt(int row, int col) const {
    if (row != bottom - 1) return Control::None;
    for (Control c : {Control::Close, Control::Up, Control::Down, Control::Left, Control::Right})
        if (controlColumn(c) == col) return c;
    return Control::None;
}

void drawLine(PickState& s, int line, bool highlighted) {
    if (line < 1 || line > s.lines || s.width <= 0) return;
    const int index = s.first + line - 1;
    if (index < 1 || index > s.count()) return;
    const std::string_view text = s.options.row(index - 1);
    const std::size_t from = static_cast<std::size_t>(s.offset - 1);
    const std::string_view shown = from < text.size() ? text.substr(from, static_cast<std::size_t>(s.width)) : std::string_view();
    PRINT(s.top + line, s.left + 1, shown, highlighted ? s.highlight : s.normal, s.width);
}

void MAXDRAWBOX(PickState& s) {
    BOX(s.top, s.left, s.bottom, s.right, s.frame, s.normal, s.shadowPos, s.shadowAttr);
    if (s.width <= 0) return;
    PRINT(s.bottom - 2, s.left + 1, std::string(static_cast<std::size_t>(s.width), s.frame[5]), s.normal);
    const std::string status = UNTRIM(M_TITLE(), s.width - kControlStripLength) +
                               RIGHT(std::string(kControlStrip, kControlStripLength), s.width);
    PRINT(s.bottom - 1, s.left + 1, status, s.highlight);
}

void MAXDISP(PickState& s) {
    for (int line = 1; line <= s.lines; ++line) drawLine(s, line, line == s.line);
    s.drawnLine = s.line;
}

void UPDATECHO_(PickState& s) {
    if (s.drawnLine == s.line) return;
    drawLine(s, s.drawnLine, false);
    drawLine(s, s.line, true);
    s.drawnLine = s.line;
}

void MAXARRFILL(PickState& s) {
    const std::size_t slots = static_cast<std::size_t>(std::max(MAXROW() + 1, s.lines));
    s.tops.assign(slots, -1);
    s.lefts.assign(slots, -1);
    s.bottoms.assign(slots, -1);
    s.rights.assign(slots, -1);
    for (int line = 1; line <= s.lines; ++line) {
        const auto i = static_cast<std::size_t>(line - 1);
        s.tops[i] = s.bottoms[i] = s.top + line;
        s.lefts[i] = s.left + 1;
        s.rights[i] = s.left + s.width;
    }
}

void drawReversedFrame(const std::string& frame, int top, int left, int bottom, int right, int colour) {
    BOX(top, left, bottom, right, frame.substr(0, 8), ROLOC(colour));
}

} // namespace qx::pick
