// ZR_EDITIT: the file editor on the selected file, with the cursor shape the editor uses.
#include "console/console.h"
#include "console/state_kept.h"
#include "filemgr/filemgr.h"
#include "menuedit/menuedit.h"

namespace qx {

bool ZR_EDITIT() {
    FileManagerState& fm = fileManager();
    M_CSROFF();
    const TextCursorKept cursor;
    CSRSET(1, 7);
    CSRON();
    MEDIT(fm.file);
    return true;
}

} // namespace qx
