// ZR_EDITIT: the file editor on the selected file, with the cursor shape the editor uses.
#include "console/console.h"
#include "filemgr/filemgr.h"
#include "menuedit/menuedit.h"

namespace qx {

bool ZR_EDITIT() {
    FileManagerState& fm = fileManager();
    M_CSROFF();
    fm.cursorTop = CSRTOP();
    fm.cursorBottom = CSRBOT();
    CSRSET(1, 7);
    CSRON();
    MEDIT(fm.file);
    CSRSET(fm.cursorTop, fm.cursorBottom);
    CSROFF();
    return true;
}

} // namespace qx
