#pragma once
// Machine settings as the program would read them from an environment holding exactly these
// variables, so that a test never changes the process environment.
#include <map>
#include <string>
#include <vector>

#include "platform/settings.h"

namespace qx::testing {

// ... and a command line of these arguments (after the program's name).
inline MachineSettings settingsWith(const std::map<std::string, std::string>& variables,
                                    const std::vector<std::string>& arguments = {}) {
    return settingsFrom(
        [&variables](const char* name) -> std::optional<std::string> {
            const auto it = variables.find(name);
            if (it == variables.end()) return std::nullopt;
            return it->second;
        },
        arguments);
}

} // namespace qx::testing
