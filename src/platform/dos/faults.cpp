// Injected failures for tests.
#include "platform/dos/faults.h"

namespace qx::dos {

void Faults::add(Dos::Operation op, std::string hostPath, Dos::WriteFailure how) {
    pending_.push_back({op, std::move(hostPath), how});
}

std::optional<Dos::WriteFailure> Faults::take(Dos::Operation op, const std::string& hostPath) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->op != op || it->hostPath != hostPath) continue;
        const Dos::WriteFailure how = it->how;
        pending_.erase(it);
        return how;
    }
    return std::nullopt;
}

} // namespace qx::dos
