// The viewer's page: the lines on display with their offsets, read again from the recorded
// offsets on every scroll, so a file of any length is viewed with one page in memory.
#include <algorithm>

#include "console/console.h"
#include "dosfs/files.h"
#include "dosfs/strings.h"
#include "dosfs/textfile.h"
#include "filemgr/viewer_state.h"
#include "platform/user_text.h"

namespace qx::viewer {

namespace {

// The next line as shown: UTF-8 text as the PC's characters, tabs expanded.
std::string readLine(ViewerState& v) {
    std::string line = usertext::shownPiece(FREADLINE(v.handle, kReadWindow));
    if (line.find('\t') != std::string::npos) line = TABEXPAND(line, 3);
    return line;
}

bool atEnd(ViewerState& v) { return FTELL64(v.handle) >= FLEN64(v.handle); }

// Nothing but the empty line that the line reader finds after a final line end is left from
// the position on; the position does not change.
bool nothingLeft(ViewerState& v) {
    const std::int64_t here = FTELL64(v.handle);
    if (here >= FLEN64(v.handle)) return true;
    const bool empty = FREADLINE(v.handle, kReadWindow).empty() && atEnd(v);
    FSEEK64(v.handle, here);
    return empty;
}

// The line at the position, or an empty line at the file's end.
void readInto(ViewerState& v, int row) {
    const std::int64_t here = FTELL64(v.handle);
    v.offsets[static_cast<std::size_t>(row)] = here;
    // The empty line the line reader finds after a final line end reads as empty anyway.
    v.text[static_cast<std::size_t>(row)] = here >= FLEN64(v.handle) ? std::string() : readLine(v);
}

void backLines(ViewerState& v, int n) {
    for (int i = 0; i < n && FTELL64(v.handle) > 0; ++i) FREWIND(v.handle, kReadWindow);
}

} // namespace

void MAXVIEWFIL(ViewerState& v, int from) {
    if (v.lines > 0) MAXVSTAT(v, "Reading....   ");
    for (int k = from; k < v.lines; ++k) readInto(v, k);
    if (v.lines > 0) FSEEK64(v.handle, v.offsets[0]);
}

void MAXVIEWDSP(ViewerState& v, int from) {
    M_CSROFF();
    for (int k = from; k < v.lines; ++k) {
        const std::string& line = v.text[static_cast<std::size_t>(k)];
        std::string shown = static_cast<int>(line.size()) >= v.hoff ? line.substr(static_cast<std::size_t>(v.hoff - 1)) : "";
        shown.resize(static_cast<std::size_t>(std::max(v.width, 0)), ' ');
        PRINT(v.top + 1 + k, v.left + 1, shown, v.textColour);
    }
}

bool MAXBACKWRD(ViewerState& v) {
    if (v.lines < 1) return false;
    FSEEK64(v.handle, v.offsets[0]);
    if (FTELL64(v.handle) == 0) return false;
    FREWIND(v.handle, kReadWindow);
    std::rotate(v.text.begin(), v.text.begin() + v.lines - 1, v.text.begin() + v.lines);
    std::rotate(v.offsets.begin(), v.offsets.begin() + v.lines - 1, v.offsets.begin() + v.lines);
    readInto(v, 0);
    FSEEK64(v.handle, v.offsets[0]);
    MAXVIEWDSP(v, 0);
    return true;
}

bool MAXFORWARD(ViewerState& v) {
    if (v.lines < 1) return false;
    FSEEK64(v.handle, v.offsets[static_cast<std::size_t>(v.lines - 1)]);
    FADVANCE(v.handle, kReadWindow);
    if (nothingLeft(v)) {
        FSEEK64(v.handle, v.offsets[0]);
        return false;
    }
    std::rotate(v.text.begin(), v.text.begin() + 1, v.text.begin() + v.lines);
    std::rotate(v.offsets.begin(), v.offsets.begin() + 1, v.offsets.begin() + v.lines);
    readInto(v, v.lines - 1);
    FSEEK64(v.handle, v.offsets[0]);
    MAXVIEWDSP(v, 0);
    return true;
}

void pageBack(ViewerState& v) {
    if (v.lines < 1) return;
    FSEEK64(v.handle, v.offsets[0]);
    if (FTELL64(v.handle) == 0) return;
    backLines(v, v.lines);
    MAXVIEWFIL(v, 0);
    MAXVIEWDSP(v, 0);
}

void pageForward(ViewerState& v) {
    if (v.lines < 1) return;
    FSEEK64(v.handle, v.offsets[static_cast<std::size_t>(v.lines - 1)]);
    FADVANCE(v.handle, kReadWindow);
    if (nothingLeft(v)) {
        FSEEK64(v.handle, v.offsets[0]);
        return;
    }
    MAXVIEWFIL(v, 0);
    MAXVIEWDSP(v, 0);
}

void firstPage(ViewerState& v) {
    if (v.lines < 1) return;
    FSEEK64(v.handle, 0);
    MAXVIEWFIL(v, 0);
    MAXVIEWDSP(v, 0);
}

void lastPage(ViewerState& v) {
    if (v.lines < 1) return;
    FSEEK64(v.handle, 0, 2);
    // The last line is the one holding the end, unless the file ends with a line end: then
    // the line before the end is the last, and no empty line is shown after it.
    FBOL(v.handle, kReadWindow);
    backLines(v, nothingLeft(v) ? v.lines : v.lines - 1);
    MAXVIEWFIL(v, 0);
    MAXVIEWDSP(v, 0);
}

} // namespace qx::viewer
