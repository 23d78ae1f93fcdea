#pragma once
// What the dialog functions share: their colours, the centring on the screen, the fitting of
// message texts and the area saved under a box.
#include <string>
#include <string_view>

namespace qx::dialogs {

struct Colours {
    int box;       // the box and its normal text
    int highlight; // buttons and the highlighted prompt
};
// Negative: the standard and enhanced attributes; otherwise c and ROLOC(c).
Colours colours(int colour);

// Half the screen: (MAXROW() + 1) div 2 and (MAXCOL() + 1) div 2.
int halfRows();
int halfCols();
// Left column of a box whose right column lies w columns right of it.
int leftFor(int w);
// The longest message the boxes with buttons show: MAXCOL() - 9 characters.
int maxTextLength();
// A message text as the boxes with buttons show it: centred in 16 when shorter, cut to
// maxTextLength() when longer.
std::string fitText(std::string_view text);

// The screen from one row above to one row below a box and one column either side (room for
// its shadow), saved when register 22 is 1 and put back by restore().
class SavedArea {
public:
    SavedArea(int top, int left, int bottom, int right);
    void restore() const;

private:
    bool saved_ = false;
    int top_, left_, bottom_, right_;
    std::string cells_;
};

// The hardware cursor as a dialog found it, so that a field being edited under a message keeps
// its cursor.
class CursorState {
public:
    CursorState();
    void restore() const;

private:
    bool shown_;
};

// Tells whether the mouse pointer has moved to another cell since the last question (or since
// it was made). Hovering selects only on such a move, so that a pointer resting over a button
// or prompt does not undo a selection made with the keys.
class PointerMoves {
public:
    PointerMoves();
    bool moved();

private:
    int row_, col_;
};

// Draws a box frame with the frame string and the shadow of registers 16 and 17.
void framedBox(int top, int left, int bottom, int right, int attr);

} // namespace qx::dialogs
