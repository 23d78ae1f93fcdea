/*
 * Resolves the path to the real file, checks it, then takes one of two routes: a temporary file
 * renamed over the target, or a write into the target itself. The first route falls back to the
 * second when the directory refuses a new file. Both use one write loop and an fsync before they
 * report success. Errors travel in errno, so it is copied before a cleanup call can change it.
 */
#include "platform/host/fs/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace qx::host::fs {

namespace {

bool fail(int* err, int code) {
    if (err) *err = code;
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t r = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write that takes nothing becomes an error, since the loop would otherwise spin without
        // progress.
        if (r == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(r);
    }
    return true;
}

// Written, flushed to the disk and closed; a failed close counts as a failed write.
bool finish(int fd, std::string_view bytes) {
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok) errno = saved;
    return ok && closed;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool inPlace(const std::string& target, const struct ::stat& st, std::string_view bytes, int* err) {
    struct ::statvfs vfs {};
    if (::statvfs(directoryOf(target).c_str(), &vfs) != 0) return fail(err, errno);
    const auto freeBytes = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
    const auto size = static_cast<unsigned long long>(st.st_size);
    // Only growth needs room: going from 10000 to 14000 bytes asks for 4000. The first comparison
    // also keeps the unsigned subtraction from wrapping when the file shrinks.
    if (bytes.size() > size && bytes.size() - size > freeBytes) return fail(err, ENOSPC);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(err, errno);
    // The new bytes first, then the end cut where they end.
    const bool ok = writeAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
    const int e = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok) return fail(err, e);
    if (!closed) return fail(err, errno);
    return true;
}

bool throughTemporary(const std::string& target, const struct ::stat& st, std::string_view bytes, int* err) {
    const std::size_t slash = target.find_last_of('/');
    // For /data/a.txt the template is /data/.a.txt.qx-XXXXXX. It must be in the same directory
    // because rename cannot cross file systems.
    std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".qx-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    // A directory the user may not write in still lets a writable file be written in place.
    if (fd < 0 && errno == EACCES) return inPlace(target, st, bytes, err);
    if (fd < 0) return fail(err, errno);
    // The error is passed by value, so it is read from errno before unlink can overwrite it.
    const auto drop = [&](int e) {
        ::unlink(temp.c_str());
        return fail(err, e);
    };
    // mkostemp creates the file with mode 0600, so the target's permission bits have to be set
    // before the rename.
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
        const int e = errno;
        ::close(fd);
        return drop(e);
    }
    if (!finish(fd, bytes)) return drop(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return drop(errno);
    return true;
}

} // namespace

bool replaceFile(const std::string& path, std::string_view bytes, int* err) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return fail(err, errno);
    const std::string target = resolved;
    struct ::stat st {};
    if (::stat(target.c_str(), &st) != 0) return fail(err, errno);
    // A rename needs write permission on the directory only, so a read-only file would be replaced
    // without this test.
    if (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0) return fail(err, EACCES);
    if (st.st_nlink > 1 || st.st_uid != ::geteuid()) return inPlace(target, st, bytes, err);
    return throughTemporary(target, st, bytes, err);
}

} // namespace qx::host::fs
