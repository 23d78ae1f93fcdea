#include "shell/home_check.h"

#include "platform/host/fs/host_fs.h"

namespace qx {

std::string homeDirectory(const DosConfig& config) {
    if (config.home) return *config.home;
    const std::string exe = host::fs::executablePath().value_or("/");
    const auto slash = exe.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : exe.substr(0, slash);
}

std::string homeDirectoryProblem(const DosConfig& config) {
    const std::string home = homeDirectory(config);
    const auto info = host::fs::stat(home);
    const auto real = host::fs::realPath(home);
    if (!info || info->type != host::fs::FileType::Directory || !real)
        return "home directory " + home + " does not exist";
    if (config.drives.driveOf(*real) < 0) return "home directory " + home + " is on no drive";
    return {};
}

} // namespace qx
