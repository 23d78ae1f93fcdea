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

DosConfig::HomeState DosConfig::homeState() const {
    const std::string dir = homeDirectory();
    const auto info = host::fs::stat(dir);
    const auto real = host::fs::realPath(dir);
    if (!info || info->type != host::fs::FileType::Directory || !real) return HomeState::Missing;
    return drives.driveOf(*real) < 0 ? HomeState::OffTheDrives : HomeState::Usable;
}

} // namespace qx
