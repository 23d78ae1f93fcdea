#pragma once
// The pick state of the running MAXCHOICE call and the procedures of the module that work on
// it (not for other modules).
#include <optional>
#include <string>
#include <vector>

#include "ui/input_wait.h"
#include "ui/pick_list.h"
#include "ui/pick_rows.h"

namespace qx::pick {

// The control strip on the status line: close, up, down, left and right between bars.
inline constexpr char kControlStrip[] = "\xB3\xF0\xB3\x18\xB3\x19\xB3\x1B\xB3\x1A\xB3";
inline constexpr int kControlStripLength = 11;

enum class Control { None, Close, Up, Down, Left, Right };

struct PickState {
    explicit PickState(const PickRows& opts) : options(opts) {}

    const PickRows& options; // never copied: a list may hold millions of rows
    int count() const { return options.count(); }

    int top = 0, left = 0, bottom = 0, right = 0;
    int firstTop = 0, firstLeft = 0, firstBottom = 0, firstRight = 0; // as first drawn

    int lines = 0;       // option lines: bottom - top - 3
    int width = 0;       // inside width: right - left - 1
    int first = 1;       // option shown on the first option line
    int line = 1;        // highlighted line
    int drawnLine = 1;   // highlighted line as last drawn
    int offset = 1;      // first character position shown
    std::optional<int> longest; // longest option length, found when first needed

    int normal = 0, highlight = 0;
    int shadowPos = 0, shadowAttr = 0;
    ShadowExtents shadow;

    bool cursorWasOn = false, pointerWasShown = false; // put back on the way out
    bool moved = false;        // the corners differ from those first drawn
    bool holdPause = false;    // a held button scrolls sideways: pause before repeating
    HeldRepeat held;           // the pace of that held button

    std::string background; // the whole screen before the window was drawn
    std::string frame;      // the eight frame characters

    // One rectangle per option line for M_AREGION; unused entries hold -1.
    std::vector<int> tops, lefts, bottoms, rights;

    int lastPageStart() const { return count() - lines + 1; }
    int current() const { return first + line - 1; }
    int longestLength();
    void recomputeSizes() {
        lines = bottom - top - 3;
        width = right - left - 1;
    }
    // Column of a control symbol on the status line, or nothing when it does not lie right of
    // the left edge.
    std::optional<int> controlColumn(Control c) const;
    Control controlAt(int row, int col) const;
    bool inWindow(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
};

// ---- drawing
void MAXDRAWBOX(PickState& s);   // frame, shadow, separator, status line
void MAXDISP(PickState& s);      // every option line
void UPDATECHO_(PickState& s);   // _UPDATECHO: the highlight from its last drawn line to the current one
void MAXARRFILL(PickState& s);   // option-line rectangles
void drawLine(PickState& s, int line, bool highlighted);
void drawReversedFrame(const std::string& frame, int top, int left, int bottom, int right, int colour);

// ---- keys that change what is shown
void pageUp(PickState& s);
void pageDown(PickState& s);
void lineUp(PickState& s);
void lineDown(PickState& s);
void firstLetter(PickState& s, int key);

// ---- moving and resizing
void MAXMOVEIT(PickState& s);
void MAXEXPAND_(PickState& s, bool byMouse, int pendingKey); // _MAXEXPAND

// ---- the way out
int MAXRET(PickState& s, int result);

} // namespace qx::pick
