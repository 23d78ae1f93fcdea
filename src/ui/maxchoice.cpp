// MAXCHOICE: start-up of the pick list, its wait and the table of actions.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "console/console.h"
#include "console/registers.h"
#include "console/key_codes.h"
#include "platform/machine.h"
#include "ui/pick_list.h"
#include "ui/pick_list_state.h"

namespace qx {

ShadowExtents shadowExtents(int position) {
    const int p = position & 0xFF;
    ShadowExtents e;
    e.up = (p == 7 || p == 8 || p == 9) ? 1 : 0;
    e.right = (p == 9 || p == 6 || p == 3) ? 1 : 0;
    e.down = (p == 1 || p == 2 || p == 3) ? 1 : 0;
    e.left = (p == 7 || p == 4 || p == 1) ? 1 : 0;
    return e;
}

namespace pick {
namespace {

bool inOptionLines(const PickState& s, int row, int col) {
    return s.lines > 0 && row > s.top && row <= s.top + s.lines && col > s.left && col < s.right;
}

bool onEdgeRow(const PickState& s, int edgeRow, int row, int col) {
    return row == edgeRow && col > s.left && col < s.right;
}

// While the left button stays down the highlight follows the option line under the pointer;
// the line where it is released is chosen, none when released off the option lines.
bool followHeldButton(PickState& s) {
    while (ISBUTTON_(0)) {
        if (const int line = M_AREGION(s.tops, s.lefts, s.bottoms, s.rights)) {
            s.line = line;
            UPDATECHO_(s);
        }
    }
    const int line = M_AREGION(s.tops, s.lefts, s.bottoms, s.rights);
    if (line == 0) return false;
    s.line = line;
    return true;
}

// One row of the action table; a result when the pick list ends.
std::optional<int> act(PickState& s, const UserInput& in) {
    const Control control = s.controlAt(in.row, in.col);
    const bool inside = s.inWindow(in.row, in.col);

    if (in.left && !inside) {
        if (M_DATA(kCloseOnOutsideClick) == 1) return MAXRET(s, kResultOutsideClick);
        return std::nullopt;
    }
    const bool rightOnEdge = in.right && inside && (in.col == s.right || in.row == s.bottom);
    if (in.leftShift || rightOnEdge) {
        MAXEXPAND_(s, rightOnEdge, rightOnEdge ? 0 : in.key);
        return std::nullopt;
    }
    if (in.key == kEsc || (in.left && control == Control::Close)) {
        PUTKEY(kEsc);
        return MAXRET(s, 0);
    }
    if (in.key == kEnter || (in.left && inOptionLines(s, in.row, in.col))) {
        if (s.lines <= 0) return std::nullopt;
        if (in.key != kEnter && !followHeldButton(s)) return std::nullopt;
        PUTKEY(kEnter);
        return MAXRET(s, s.current());
    }
    if (in.key == kPgUp || (in.right && control == Control::Up)) {
        PUTKEY(kPgUp);
        pageUp(s);
        M_WAIT(1);
        return std::nullopt;
    }
    if (in.key == kPgDn || (in.right && control == Control::Down)) {
        PUTKEY(kPgDn);
        pageDown(s);
        M_WAIT(1);
        return std::nullopt;
    }
    if (in.scrollLock || (in.right && inside)) {
        MAXMOVEIT(s);
        return std::nullopt;
    }
    if (in.key == kUp || (in.left && control == Control::Up)) {
        M_WAIT(0);
        PUTKEY(kUp);
        lineUp(s);
        return std::nullopt;
    }
    if (in.key == kDown || (in.left && control == Control::Down)) {
        M_WAIT(0);
        PUTKEY(kDown);
        lineDown(s);
        return std::nullopt;
    }
    if (in.key == kLeft || (in.left && control == Control::Left)) {
        PUTKEY(kLeft);
        if (s.offset > 1) {
            --s.offset;
            s.holdPause = in.left;
        }
        return std::nullopt;
    }
    if (in.key == kRight || (in.left && control == Control::Right)) {
        PUTKEY(kRight);
        if (s.offset < s.longestLength() - s.width + 1) {
            ++s.offset;
            s.holdPause = in.left;
        }
        return std::nullopt;
    }
    if (in.key == kCtrlHome || (in.left && onEdgeRow(s, s.top, in.row, in.col))) {
        PUTKEY(kCtrlHome);
        s.first = 1;
        s.line = 1;
        return std::nullopt;
    }
    if (in.key == kHome) {
        PUTKEY(kHome);
        s.line = 1;
        return std::nullopt;
    }
    if (in.key == kCtrlEnd || (in.left && onEdgeRow(s, s.bottom, in.row, in.col))) {
        PUTKEY(kCtrlEnd);
        if (s.lines > 0) {
            s.first = s.lastPageStart();
            s.line = s.lines;
        }
        return std::nullopt;
    }
    if (in.key == kEnd) {
        PUTKEY(kEnd);
        s.line = std::max(1, s.lines);
        return std::nullopt;
    }
    if (in.key != 0) firstLetter(s, in.key);
    return std::nullopt;
}

// Before the first drawing: colours, resume point, shadow, sizes, shrinking to the options
// and the fit test.
// False when the window does not fit.
bool prepare(PickState& s, std::optional<int> colour) {
    if (colour) {
        s.normal = *colour & 0xFF;
        s.highlight = ROLOC(*colour);
    } else {
        s.normal = STANDARD();
        s.highlight = ENHANCED();
    }
    if (M_DATA(kResume) == 1) {
        s.first = std::max(1, M_DATA(kFirstShown));
        s.line = std::max(1, M_DATA(kHighlightLine));
    }
    s.shadowPos = M_DATA(kShadowPos);
    s.shadowAttr = M_DATA(kShadowAttr);
    s.shadow = shadowExtents(s.shadowPos);
    s.recomputeSizes();
    if (s.count() < s.lines) {
        s.bottom = s.top + s.count() + 3;
        s.lines = s.count();
    }
    // A window too small for its frame, separator and status line cannot be drawn either.
    if (s.top < M_DATA(kTopmostRow) || s.left < M_DATA(kLeftmostCol) || s.bottom > M_DATA(kLowestRow) || s.right > M_DATA(kRightmostCol) || s.lines < 0 ||
        s.width < 0)
        return false;
    if (s.first + s.lines - 1 > s.count()) {
        s.first = std::max(1, s.lastPageStart());
        s.line = std::max(1, s.lines);
    }
    s.first = std::min(s.first, s.count());
    if (s.line > s.lines) s.line = std::max(1, s.lines);
    return true;
}

int run(PickCorners& at, const PickRows& options, std::optional<int> colour) {
    if (options.count() == 0) {
        M_DATA(kResult, kResultEmpty);
        return kResultEmpty;
    }
    PickState s(options);
    s.top = at.top;
    s.left = at.left;
    s.bottom = at.bottom;
    s.right = at.right;
    if (!prepare(s, colour)) {
        M_DATA(kResult, kResultNoFit);
        return kResultNoFit;
    }

    MAXARRFILL(s);
    s.firstTop = s.top;
    s.firstLeft = s.left;
    s.firstBottom = s.bottom;
    s.firstRight = s.right;
    s.cursorWasOn = ISCURSOR();
    s.pointerWasShown = M_ISCURSOR();
    CSROFF();
    M_CSROFF();
    s.background = SAVESCREEN();
    M_WAIT(0);
    SCROLL(s.top, s.left, s.bottom, s.right, 0, s.normal);
    s.frame = M_FRAME();
    s.frame.resize(8, ' '); // a frame cut short by a zero byte still has all eight characters
    MAXDRAWBOX(s);

    bool redrawAll = true;
    for (;;) {
        if (redrawAll) MAXDISP(s);
        else UPDATECHO_(s);
        M_CSRON();
        // A held sideways symbol scrolls at a steady pace.
        if (!s.holdPause) s.held = HeldRepeat{};
        else s.held.stillHeld();
        s.holdPause = false;

        const UserInput in = waitForInput();
        const int first = s.first, offset = s.offset;
        if (const auto result = act(s, in)) {
            // A window the user moved or resized hands its final place back.
            if (s.moved) at = PickCorners{s.top, s.left, s.bottom, s.right};
            return *result;
        }
        redrawAll = s.first != first || s.offset != offset;
    }
}

} // namespace
} // namespace pick

int MAXCHOICE(int& top, int& left, int& bottom, int& right, const PickRows& options, std::optional<int> colour,
              WriteBack writeBack) {
    PickCorners at{top, left, bottom, right};
    const int result = pick::run(at, options, colour);
    top = at.top;
    left = at.left;
    if (writeBack == WriteBack::AllCorners) {
        bottom = at.bottom;
        right = at.right;
    }
    return result;
}

int MAXCHOICE(int& top, int& left, int& bottom, int& right, const std::vector<std::string>& options,
              std::optional<int> colour, WriteBack writeBack) {
    return MAXCHOICE(top, left, bottom, right, TextRows(options), colour, writeBack);
}

int MAXCHOICE(PickCorners at, const std::vector<std::string>& options, std::optional<int> colour) {
    return pick::run(at, TextRows(options), colour);
}

} // namespace qx
