// The program's home directory on the host, tested before DOS boots.
#include "platform/dos/dos.h"
#include "platform/host/fs/host_fs.h"

namespace qx {

std::string DosConfig::homeDirectory() const {
    if (home) return *home;
    const std::string exe = host::fs::executablePath().value_or("/");
    const auto slash = exe.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : exe.substr(0, slash);
}

std::string DosConfig::homeProblem() const {
    const std::string dir = homeDirectory();
    const auto info = host::fs::stat(dir);
    const auto real = host::fs::realPath(dir);
    if (!info || info->type != host::fs::FileType::Directory || !real) return "home directory " + dir + " does not exist";
    if (drives.driveOf(*real) < 0) return "home directory " + dir + " is on no drive";
    return {};
}

} // namespace qx
