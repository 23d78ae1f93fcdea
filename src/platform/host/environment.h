#pragma once
// The host process environment, read in one place.
#include <optional>
#include <string>

namespace qx::host {

std::optional<std::string> getEnv(const char* name);

} // namespace qx::host
