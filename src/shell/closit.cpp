// CLOSIT: the orderly end of the program.
#include <string>

#include "console/console.h"
#include "shell/shell.h"

namespace qx {

void CLOSIT() {
    M_CSROFF();
    BLINKBIT(true);
    if (hasProgram()) {
        const std::string& saved = program().HOLDDOSC;
        const std::size_t comma = saved.find(',');
        if (comma != std::string::npos) {
            STANDARD(std::stoi(saved.substr(0, comma)));
            ENHANCED(std::stoi(saved.substr(comma + 1)));
        }
    }
    CLS();
    CSRON();
    // No input field outlives the procedure that reads it, and files are closed where they
    // are used, so nothing else is pending: unwind to SHELLB.
    throw ShellEnd{hasProgram() ? program().exitStatus : 0};
}

void markFailedEnd(std::string_view reason) {
    if (hasProgram()) program().exitStatus = kFailureExit;
    if (!reason.empty()) tellEndReason(reason);
}

} // namespace qx
