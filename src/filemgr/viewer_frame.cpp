// The viewer's frame, status line, move and end.
#include <algorithm>

#include "console/console.h"
#include "console/registers.h"
#include "dosfs/files.h"
#include "filemgr/viewer_state.h"

namespace qx::viewer {

namespace {

const char kControlStrip[] = "\xB3\xF0\xB3\x18\xB3\x19\xB3\x1B\xB3\x1A\xB3";
constexpr int kStripWidth = 11;

std::string fitted(std::string s, int width) {
    s.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return s;
}

} // namespace

void MAXVSTAT(ViewerState& v, const std::string& message) {
    if (v.lines < 1) return;
    std::string line;
    if (v.width >= 26) {
        line = fitted(message, 15) + fitted("\xB3" + M_TITLE(), v.width - 26) + kControlStrip;
    } else if (v.width >= kStripWidth) {
        line = fitted(message, v.width - kStripWidth) + kControlStrip;
    } else {
        line = std::string(kControlStrip).substr(static_cast<std::size_t>(kStripWidth - std::max(v.width, 0)));
    }
    M_CSROFF();
    PRINT(v.bottom - 1, v.left + 1, line, v.statusColour);
}

void MAXVIEWBOX(ViewerState& v) {
    const std::string frame = M_FRAME().substr(0, 8);
    BOX(v.top, v.left, v.bottom, v.right, frame, v.textColour, v.shadowPos, v.shadowAttr);
    if (v.bottom - v.top + 1 >= 4 && v.width > 0)
        PRINT(v.bottom - 2, v.left + 1, std::string(static_cast<std::size_t>(v.width), frame.size() > 5 ? frame[5] : '\xCD'),
              v.textColour);
    if (v.bottom - v.top + 1 >= 3) MAXVSTAT(v, v.title);
}

void MAXVIEWMOV(ViewerState& v, int mouseRow, int mouseCol) {
    M_CSROFF();
    const std::string window = SAVESCREEN(v.top, v.left, v.bottom, v.right);
    MAXMOV_(v.top, v.left, v.bottom, v.right, mouseRow, mouseCol, v.shadow, v.background, v.textColour);
    DONUT_(v.background, v.top, v.left, v.bottom, v.right);
    RESTSCREEN(v.top, v.left, v.bottom, v.right, window);
    MAXVIEWBOX(v);
}

void MAXVIEWRET(ViewerState& v, int& top, int& left, int& bottom, int& right) {
    M_DATA(kLastTop, v.top);
    M_DATA(kLastLeft, v.left);
    M_DATA(kLastBottom, v.bottom);
    M_DATA(kLastRight, v.right);
    // The register holds at most 2,147,483,647: a top line further into the file reads as that.
    const std::int64_t offset = v.lines > 0 ? v.offsets[0] : FTELL64(v.handle);
    M_DATA(kViewerOffset, static_cast<int>(std::min<std::int64_t>(offset, 2'147'483'647)));
    M_DATA(kClosedByOutsideClick, 0);
    const bool moved = v.top != v.startTop || v.left != v.startLeft || v.bottom != v.startBottom || v.right != v.startRight;
    M_DATA(kMoved, moved ? 1 : 0);
    if (moved) top = v.top, left = v.left, bottom = v.bottom, right = v.right;
    if (M_DATA(kRestoreUnder) == 1) RESTSCREEN(v.background);
    if (v.own) FCLOSE(v.handle);
}

} // namespace qx::viewer
