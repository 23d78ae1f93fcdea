#pragma once
// The viewer's state for one call and its parts, which work on it.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/pick_list.h"

namespace qx::viewer {

struct ViewerState {
    int top = 0, left = 0, bottom = 0, right = 0;
    int startTop = 0, startLeft = 0, startBottom = 0, startRight = 0;
    int width = 0; // text columns inside the frame
    int lines = 0; // rows of text
    int handle = -1;
    bool own = false; // the viewer opened the file and closes it
    std::string title;
    std::vector<std::string> text;  // the lines on display
    std::vector<std::int64_t> offsets; // the file offset each of them starts at
    int hoff = 1;                   // first character shown: 1, 9, 17, ...
    std::string search;
    int textColour = 0, statusColour = 0, markerColour = 0;
    int shadowPos = 0, shadowAttr = 8;
    ShadowExtents shadow;
    std::string background;
};

// The read window of the line functions: a line shows at most this many characters.
inline constexpr int kReadWindow = 256;

void MAXVIEWFIL(ViewerState& v, int from); // fills the page from text line `from` (0-based)
void MAXVIEWDSP(ViewerState& v, int from); // shows the text lines from `from` on
void MAXVIEWBOX(ViewerState& v);
void MAXVSTAT(ViewerState& v, const std::string& message);
bool MAXBACKWRD(ViewerState& v);
bool MAXFORWARD(ViewerState& v);
void MAXFINDER(ViewerState& v);
void MAXVIEWMOV(ViewerState& v, int mouseRow, int mouseCol);
// MAXVXPAND_ is _MAXVXPAND: the resize, by the right button on the frame or by Shift and
// the keypad digits; firstKey is a digit already read with Shift held (0 for none).
void MAXVXPAND_(ViewerState& v, bool byMouse, int mouseRow, int mouseCol, int firstKey = 0);
void MAXVIEWRET(ViewerState& v, int& top, int& left, int& bottom, int& right);

void pageBack(ViewerState& v);
void pageForward(ViewerState& v);
void firstPage(ViewerState& v);
void lastPage(ViewerState& v);
void askAndSearch(ViewerState& v);
void openAnother(ViewerState& v);
// A file's title in the status line: its real name, shortened in the middle to the status
// line's message field.
inline constexpr std::size_t kTitleCells = 15;
std::string titleOf(const std::string& name);

} // namespace qx::viewer
