// MAXVIEW: the viewer's start and the rules that act on its keys and clicks.
#include "filemgr/viewer.h"

#include <algorithm>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "dosfs/files.h"
#include "dosfs/strings.h"
#include "filemgr/viewer_state.h"
#include "ui/input_wait.h"

namespace qx {

namespace {

using viewer::ViewerState;

bool inside(const ViewerState& v, int row, int col) {
    return row >= v.top && row <= v.bottom && col >= v.left && col <= v.right;
}

int longestLine(const ViewerState& v) {
    int longest = 0;
    for (int k = 0; k < v.lines; ++k) longest = std::max(longest, static_cast<int>(v.text[static_cast<std::size_t>(k)].size()));
    return longest;
}

// A click on a symbol of the control strip: which one, or 0.
enum Symbol { kNone, kClose, kUpSymbol, kDownSymbol, kLeftSymbol, kRightSymbol };
Symbol symbolAt(const ViewerState& v, int row, int col) {
    if (row != v.bottom - 1) return kNone;
    if (col == v.right - 10) return kClose;
    if (col == v.right - 8) return kUpSymbol;
    if (col == v.right - 6) return kDownSymbol;
    if (col == v.right - 4) return kLeftSymbol;
    if (col == v.right - 2) return kRightSymbol;
    return kNone;
}

// The status line's text, between the left frame and the control strip (the last 11 columns
// inside the frame, from the bar before the close symbol on).
bool onStatusText(const ViewerState& v, int row, int col) {
    return row == v.bottom - 1 && col > v.left && col < v.right - 11;
}

// One line step for a click on an arrow symbol, repeated while the left button stays down:
// after a short delay, one step a tick.
void stepWhileHeld(ViewerState& v, bool (*step)(ViewerState&)) {
    HeldRepeat held;
    while (step(v))
        if (!held.stillHeld()) return;
    M_WAIT(0);
}

bool start(ViewerState& v, int top, int left, int bottom, int right, const ViewSource& file, std::optional<int> colour) {
    if (const auto* name = std::get_if<std::string>(&file)) {
        const std::string trimmed = ALLTRIM(*name);
        v.handle = FOPEN(trimmed, 0);
        if (v.handle < 0) {
            M_DATA(kResult, kResultCannotOpen);
            return false;
        }
        v.own = true;
        v.title = viewer::titleOf(trimmed);
    } else {
        v.handle = std::get<int>(file);
        v.title = "SIZE: " + std::to_string(FLEN64(v.handle));
    }
    v.textColour = colour.value_or(STANDARD());
    v.statusColour = ROLOC(v.textColour);
    v.markerColour = colour ? ROLOC(*colour) : ENHANCED();
    v.top = v.startTop = top, v.left = v.startLeft = left, v.bottom = v.startBottom = bottom,
    v.right = v.startRight = right;
    v.width = right - left - 1;
    v.shadowPos = M_DATA(kShadowPos);
    v.shadowAttr = M_DATA(kShadowAttr);
    v.shadow = shadowExtents(v.shadowPos);
    if (top < M_DATA(kTopmostRow) || left < M_DATA(kLeftmostCol) || bottom > M_DATA(kLowestRow) ||
        right > M_DATA(kRightmostCol)) {
        if (v.own) FCLOSE(v.handle);
        M_DATA(kResult, kResultNoFit);
        return false;
    }
    // The tables hold as many lines as the tallest window the screen allows.
    const auto capacity = static_cast<std::size_t>(std::max(MAXROW() - 4, 0));
    v.text.assign(capacity, "");
    v.offsets.assign(capacity, 0);
    v.lines = std::clamp(bottom - top - 3, 0, static_cast<int>(capacity));
    return true;
}

} // namespace

std::string MAXVIEW(int& top, int& left, int& bottom, int& right, const ViewSource& file, std::optional<int> colour) {
    ViewerState v;
    if (!start(v, top, left, bottom, right, file, colour)) return "";
    v.background = SAVESCREEN();
    M_WAIT(0);
    SCROLL(v.top, v.left, v.bottom, v.right, 0, v.textColour);
    viewer::MAXVIEWBOX(v);
    CSROFF();
    viewer::MAXVIEWFIL(v, 0);
    viewer::MAXVSTAT(v, v.title);
    viewer::MAXVIEWDSP(v, 0);

    for (;;) {
        viewer::MAXVSTAT(v, v.title);
        const UserInput in = waitForInput();
        const bool mouseIn = (in.left || in.right) && inside(v, in.row, in.col);
        const Symbol symbol = mouseIn ? symbolAt(v, in.row, in.col) : kNone;
        const bool onRightFrame = in.right && mouseIn && (in.col == v.right || in.row == v.bottom);

        if (in.left && !mouseIn) {
            if (M_DATA(kCloseOnOutsideClick) != 1) continue;
            viewer::MAXVIEWRET(v, top, left, bottom, right);
            M_DATA(kClosedByOutsideClick, 1);
            M_DATA(kResult, kResultOutsideClick);
            return "";
        }
        if (in.leftShift || onRightFrame) {
            // A keypad digit that came with Shift is the resize's first step.
            viewer::MAXVXPAND_(v, onRightFrame, in.row, in.col, onRightFrame ? 0 : in.key);
        } else if (in.key == kEsc || (in.left && symbol == kClose)) {
            if (in.left) PUTKEY(kEsc);
            viewer::MAXVIEWRET(v, top, left, bottom, right);
            M_DATA(kResult, kResultClosed);
            return "";
        } else if (in.key == kUp || (in.left && symbol == kUpSymbol)) {
            if (in.left) PUTKEY(kUp), stepWhileHeld(v, viewer::MAXBACKWRD);
            else viewer::MAXBACKWRD(v);
        } else if (in.key == kDown || (in.left && symbol == kDownSymbol)) {
            if (in.left) PUTKEY(kDown), stepWhileHeld(v, viewer::MAXFORWARD);
            else viewer::MAXFORWARD(v);
        } else if (in.key == kLeft || (in.left && symbol == kLeftSymbol)) {
            if (in.left) PUTKEY(kLeft);
            if (v.hoff > 1) v.hoff -= 8, viewer::MAXVIEWDSP(v, 0);
            M_WAIT(0);
        } else if (in.key == kRight || (in.left && symbol == kRightSymbol)) {
            if (in.left) PUTKEY(kRight);
            if (v.hoff < longestLine(v)) v.hoff += 8, viewer::MAXVIEWDSP(v, 0);
            M_WAIT(0);
        } else if (in.key == kPgUp || (in.right && symbol == kUpSymbol)) {
            if (in.right) PUTKEY(kPgUp);
            viewer::pageBack(v);
            M_WAIT(1);
        } else if (in.key == kPgDn || (in.right && symbol == kDownSymbol)) {
            if (in.right) PUTKEY(kPgDn);
            viewer::pageForward(v);
            M_WAIT(1);
        } else if (in.scrollLock || (in.right && mouseIn)) {
            // The frame keeps its distance to the pointer, wherever the pointer is now.
            viewer::MAXVIEWMOV(v, M_ROW(), M_COL());
        } else if (in.key == kCtrlHome || (in.left && in.row == v.top && in.col > v.left && in.col < v.right)) {
            if (in.left) PUTKEY(kCtrlHome);
            viewer::firstPage(v);
        } else if (in.key == kHome) {
            if (v.lines > 0) FSEEK64(v.handle, v.offsets[0]);
        } else if (in.key == kEnd) {
            if (v.lines > 0) FSEEK64(v.handle, v.offsets[static_cast<std::size_t>(v.lines - 1)]);
        } else if (in.key == kCtrlEnd || (in.left && in.row == v.bottom)) {
            if (in.left) PUTKEY(kCtrlEnd);
            viewer::lastPage(v);
        } else if (in.key == kAltS || (in.left && onStatusText(v, in.row, in.col))) {
            if (in.left) PUTKEY(kAltS);
            viewer::askAndSearch(v);
        } else if (in.key == kAltA) {
            viewer::MAXVSTAT(v, "Searching.... ");
            viewer::MAXFINDER(v);
        } else if (in.key == kAltO) {
            viewer::openAnother(v);
        }
    }
}

} // namespace qx
