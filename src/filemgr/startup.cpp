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
#include "platform/user_text.h"
#include "ui/file_naming.h"
#include "shell/shell.h"

namespace qx {

namespace {

FileManagerState* current = nullptr;
// The status line's fields: the drive's, the directory's, and where the file's name starts
// (after "File: ").
constexpr std::size_t kDriveField = 10, kDirectoryField = 50, kNameColumn = 68;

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
    const auto edge = static_cast<std::size_t>(fm.lastCol + 1);
    const std::string directory = "Directory: " + fm.directory;
    // The name has the columns up to the screen's edge; a longer one takes the blanks of the
    // directory's field but one, and is shortened only when it is longer still.
    const std::string name = shownName(ALLTRIM(fm.file), std::string::npos);
    const std::size_t room = edge > kNameColumn ? edge - kNameColumn : 0;
    const std::size_t spare = directory.size() < kDirectoryField ? kDirectoryField - directory.size() - 1 : 0;
    const std::size_t taken = room > 0 && name.size() > room ? std::min(spare, name.size() - room) : 0;
    std::string line = fitted("Drive: " + fm.drive, kDriveField) + "\xB3" + fitted(directory, kDirectoryField - taken) +
                       "\xB3" + "File: " + usertext::shortenMiddle(name, room + taken);
    line = fitted(line, edge);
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
