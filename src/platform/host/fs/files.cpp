// Opening, reading, writing and naming files.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/host/fs/fs_internal.h"
#include "platform/host/fs/host_fs.h"

namespace qx::host::fs {

namespace {

bool fail(int* err) {
    if (err) *err = errno;
    return false;
}

} // namespace

int openFile(const std::string& path, Access access, int* err) {
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK; // never hang on a pipe or a device
    flags |= access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (err) *err = errno;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int createFile(const std::string& path, int* err) {
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        if (err) *err = errno;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int createNewPrivateFile(const std::string& path, int* err) {
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_RDWR | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0 && err) *err = errno;
    return fd;
}

long readAt(int fd, void* buf, std::size_t n, std::uint64_t offset) {
    for (;;) {
        const ssize_t r = ::pread(fd, buf, n, static_cast<off_t>(offset));
        if (r >= 0) return static_cast<long>(r);
        if (errno != EINTR) return -errno;
    }
}

long writeAt(int fd, const void* buf, std::size_t n, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pwrite(fd, static_cast<const char*>(buf) + done, n - done,
                                   static_cast<off_t>(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            if (done > 0) break; // what was written stands; the short count tells the rest
            return -errno;
        }
        if (r == 0) break;
        done += static_cast<std::size_t>(r);
    }
    return static_cast<long>(done);
}

bool truncate(int fd, std::uint64_t length, int* err) {
    return ::ftruncate(fd, static_cast<off_t>(length)) == 0 || fail(err);
}

std::optional<FileInfo> fstat(int fd, int* err) {
    struct ::stat st {};
    if (::fstat(fd, &st) != 0) {
        fail(err);
        return std::nullopt;
    }
    return infoOf(st);
}

void closeFile(int fd) {
    if (fd >= 0) ::close(fd);
}

bool setOwnerWritable(const std::string& path, bool writable, int* err) {
    struct ::stat st {};
    if (::stat(path.c_str(), &st) != 0) return fail(err);
    const mode_t mode = writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH));
    return ::chmod(path.c_str(), mode & 07777) == 0 || fail(err);
}

bool renameNoReplace(const std::string& oldPath, const std::string& newPath, int* err) {
    if (::renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return fail(err);
    // A filesystem without the no-replace flag: test, then rename.
    struct ::stat st {};
    if (::lstat(newPath.c_str(), &st) == 0) {
        if (err) *err = EEXIST;
        return false;
    }
    return ::rename(oldPath.c_str(), newPath.c_str()) == 0 || fail(err);
}

bool removeFile(const std::string& path, int* err) { return ::unlink(path.c_str()) == 0 || fail(err); }
bool makeDirectory(const std::string& path, int* err) { return ::mkdir(path.c_str(), 0777) == 0 || fail(err); }
bool removeDirectory(const std::string& path, int* err) { return ::rmdir(path.c_str()) == 0 || fail(err); }

std::optional<Space> space(const std::string& path, int* err) {
    struct ::statvfs v {};
    if (::statvfs(path.c_str(), &v) != 0) {
        fail(err);
        return std::nullopt;
    }
    return Space{static_cast<std::uint64_t>(v.f_bavail) * v.f_frsize, static_cast<std::uint64_t>(v.f_blocks) * v.f_frsize};
}

std::optional<std::string> realPath(const std::string& path) {
    char* r = ::realpath(path.c_str(), nullptr);
    if (!r) return std::nullopt;
    std::string out(r);
    std::free(r);
    return out;
}

std::optional<std::string> currentDirectory() {
    char* r = ::getcwd(nullptr, 0);
    if (!r) return std::nullopt;
    std::string out(r);
    std::free(r);
    return out;
}

std::optional<std::string> executablePath() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::nullopt;
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

} // namespace qx::host::fs
