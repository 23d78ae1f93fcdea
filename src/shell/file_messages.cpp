#include "shell/file_messages.h"

#include "dosfs/dosfs.h"
#include "ui/dialogs.h"

namespace qx {

void tellRefusedLink(const std::string& dosName, int colour) {
    M_DISP2("Not written through a link others could change:", HOSTPATH(dosName), colour);
}

} // namespace qx
