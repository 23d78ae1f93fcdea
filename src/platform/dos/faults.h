#pragma once
// Failures a test asks for: the next operation of a kind on a host path fails.
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace qx::dos {

class Faults {
public:
    // A path that names no entry yet matches its name without regard to case, as DOS would.
    void add(Dos::Operation op, std::string hostPath, bool exists, Dos::WriteFailure how);
    // The failure due for this operation on this path, taken off the list; nothing if none.
    std::optional<Dos::WriteFailure> take(Dos::Operation op, const std::string& hostPath);
    bool empty() const { return pending_.empty(); }

private:
    struct Fault {
        Dos::Operation op;
        std::string hostPath;
        bool exact;
        Dos::WriteFailure how;
    };
    std::vector<Fault> pending_;
};

} // namespace qx::dos
