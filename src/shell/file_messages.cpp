#include "shell/file_messages.h"

#include "dosfs/dosfs.h"
#include "ui/dialogs.h"
#include "ui/file_naming.h"

namespace qx {

void tellRefusedLink(const std::string& dosName, int colour) {
    M_DISP2("Not written through a link others could change:", fileMessage("", dosName), colour);
}

std::string fileReason(const std::string& dosName, std::string_view cause) {
    return HOSTPATH(dosName) + ": " + std::string(cause);
}

} // namespace qx
