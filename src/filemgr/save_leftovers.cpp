#include "console/console.h"
#include "dosfs/dosfs.h"
#include "filemgr/filemgr_internal.h"
#include "shell/program_state.h"
#include "ui/dialogs.h"
#include "ui/file_naming.h"

namespace qx::filemgr {

void clearSaveLeftovers(const FileManagerState& fm) {
    for (const host::fs::InterruptedSave& left : FLEFTOVERS(fm.directory)) {
        M_DISP2(hostFileMessage("Saving was stopped: ", left.file), hostFileMessage("The whole text is in ", left.copy),
                program().NORM_DISP);
        M_CSROFF();
    }
}

} // namespace qx::filemgr
