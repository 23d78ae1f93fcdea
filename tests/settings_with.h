#pragma once
// Machine settings as the program would read them from an environment holding exactly these
// variables, so that a test never changes the process environment.
#include <map>
#include <string>

#include "platform/settings.h"

namespace qx::testing {

inline MachineSettings settingsWith(const std::map<std::string, std::string>& variables) {
    return settingsFrom([&variables](const char* name) -> std::optional<std::string> {
        const auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    });
}

} // namespace qx::testing
