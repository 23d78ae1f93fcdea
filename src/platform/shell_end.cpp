#include "platform/shell_end.h"

namespace qx {

namespace {
std::string reason; // one program, one run at a time
} // namespace

void tellEndReason(std::string_view why) {
    if (reason.empty()) reason = std::string(why);
}

std::string endReason() { return reason; }

void clearEndReason() { reason.clear(); }

} // namespace qx
