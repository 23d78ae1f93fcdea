#include "platform/host/environment.h"

#include <cstdlib>

namespace qx::host {

std::optional<std::string> getEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

} // namespace qx::host
