// Entries of a directory looked up one name at a time, without reading the directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/fs/fs_internal.h"
#include "platform/host/fs/host_fs.h"

namespace qx::host::fs {

DirLookup::DirLookup(const std::string& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    struct ::stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = static_cast<std::uint64_t>(st.st_size);
}

DirLookup::~DirLookup() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

std::optional<FileType> typeAt(int dirFd, const char* name) {
    struct ::stat st {};
    // Most names looked up are not there: one call for those.
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    if (!S_ISLNK(st.st_mode)) return S_ISREG(st.st_mode) ? FileType::Regular : S_ISDIR(st.st_mode) ? FileType::Directory : FileType::Other;
    const auto info = statAt(dirFd, name, nullptr);
    return info ? info->type : FileType::Other;
}

} // namespace

std::optional<FileType> DirLookup::type(const std::string& name) const {
    if (fd_ < 0) return std::nullopt;
    return typeAt(fd_, name.c_str());
}

std::optional<FileType> entryType(const std::string& path) { return typeAt(AT_FDCWD, path.c_str()); }

} // namespace qx::host::fs
