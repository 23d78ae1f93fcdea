#include "shell/home_check.h"

namespace qx {

std::string homeDirectoryProblem(const DosConfig& config) {
    const std::string home = config.homeDirectory();
    switch (config.homeState()) {
    case DosConfig::HomeState::Missing: return "home directory " + home + " does not exist";
    case DosConfig::HomeState::OffTheDrives: return "home directory " + home + " is on no drive";
    case DosConfig::HomeState::Usable: break;
    }
    return {};
}

} // namespace qx
