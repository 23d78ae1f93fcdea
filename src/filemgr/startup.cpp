// The file manager's state and screen: the layout for the current screen size, its status
// line and free-space text.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/registers.h"
#include "dosfs/drives.h"
#include "dosfs/strings.h"
#include "filemgr/filemgr.h"
#include "filemgr/filemgr_internal.h"
#include "ui/file_naming.h"
#include "shell/shell.h"

namespace qx {

namespace {

FileManagerState* current = nullptr;
// The status line's columns for the file's name: 14 after "File: ", as far as the screen
// shows them (the line is 82 columns, cut at the screen's width).
std::size_t fileNameCells(const FileManagerState& fm) {
    return static_cast<std::size_t>(std::clamp(fm.lastCol + 1 - 68, 0, 14));
}

std::string fitted(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

std::string withCommas(unsigned long long n) { return COMMA(std::to_string(n)); }

} // namespace

FileManagerState& fileManager() { return *current; }

FileManagerScope::FileManagerScope() : previous_(current) { current = &state_; }
FileManagerScope::~FileManagerScope() { current = previous_; }

std::string freeSpaceText(unsigned long long bytes) {
    const std::string figure = bytes <= 999'999'999ULL ? withCommas(bytes) : withCommas(bytes / 1'000'000ULL) + " MB";
    return fitted("Freespace: " + figure, 22);
}

namespace filemgr {

void computeFreeSpace(FileManagerState& fm) {
    const int drive = fm.drive.empty() ? 0 : (fm.drive[0] & 0xDF) - 'A' + 1;
    const long long bytes = DISKBYTES(drive);
    fm.freeSpace = freeSpaceText(bytes < 0 ? 0ULL : static_cast<unsigned long long>(bytes));
}

void drawStatusLine(const FileManagerState& fm) {
    std::string line = fitted("Drive: " + fm.drive, 10) + "\xB3" + fitted("Directory: " + fm.directory, 50) + "\xB3" +
                       fitted("File: " + shownName(ALLTRIM(fm.file), fileNameCells(fm)), 20);
    line = fitted(line, static_cast<std::size_t>(fm.lastCol + 1));
    M_CSROFF();
    PRINT(fm.lastRow, 0, line, ROLOC(STANDARD()));
    PRINT(0, 57, fm.freeSpace, ROLOC(STANDARD()));
}

} // namespace filemgr

void STARTUP() {
    FileManagerState& fm = fileManager();
    const int R = fm.lastRow = MAXROW();
    const int C = fm.lastCol = MAXCOL();
    filemgr::computeFreeSpace(fm);
    M_CSROFF();
    CLS(STANDARD(), kShade);
    PRINT(0, 0, std::string(static_cast<std::size_t>(C + 1), ' '), ROLOC(STANDARD()));
    for (std::size_t i = 0; i < filemgr::kBar.size(); ++i)
        PRINT(0, filemgr::kBarColumns[i], filemgr::kBar[i], ROLOC(STANDARD()));
    const std::string rule(static_cast<std::size_t>(C + 1), '\xCD');
    PRINT(1, 0, rule, STANDARD());
    PRINT(R - 1, 0, rule, STANDARD());
    filemgr::drawStatusLine(fm);
    M_CSRON();

    M_DATA(kCloseOnOutsideClick, 1);
    M_DATA(kTopmostRow, 1);
    M_DATA(kLowestRow, R - 1);
    M_DATA(kRestoreUnder, 1);
    fm.directories = {1, 8, R - 3, 33};
    fm.files = {1, 19, R - 3, 50};
    fm.fileMenu = {2, 20, 8, 31};
    fm.viewer = {1, 0, R - 1, C};
    // One column wider than the longest mode text, so that the list's title shows whole.
    fm.modes = C <= 40 ? BoxCorners{1, C - 29, 9, C} : BoxCorners{1, 38, 9, 67};
}

} // namespace qx
