// Injected failures for tests.
#include "platform/dos/faults.h"

#include "platform/dos/dos_names.h"

namespace qx::dos {

namespace {

// Keeps a list of failures asked for beforehand and hands each out once: take removes the first
// entry whose operation and path match, so equal entries answer successive calls in the order they
// were added.
bool samePath(const std::string& a, const std::string& b, bool exact) {
    if (exact) return a == b;
    const auto sa = a.rfind('/'), sb = b.rfind('/');
    // Directories must agree in case: /d/New.txt matches /d/NEW.TXT, not /D/New.txt.
    return a.compare(0, sa, b, 0, sb) == 0 && sa == sb && upper(a.substr(sa)) == upper(b.substr(sb));
}

} // namespace

void Faults::add(Dos::Operation op, std::string hostPath, bool exists, Dos::WriteFailure how) {
    pending_.push_back({op, std::move(hostPath), exists, how});
}

std::optional<Dos::WriteFailure> Faults::take(Dos::Operation op, const std::string& hostPath) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->op != op || !samePath(it->hostPath, hostPath, it->exact)) continue;
        const Dos::WriteFailure how = it->how;
        pending_.erase(it);
        return how;
    }
    return std::nullopt;
}

} // namespace qx::dos
