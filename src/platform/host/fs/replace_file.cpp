#include "platform/host/fs/replace_file.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/fs/host_fs.h"
#include "platform/host/fs/save_names.h"

namespace qx::host::fs {

namespace {

constexpr int kTries = 20;
// How long a save waits for another program that holds the file it replaces locked.
constexpr int kLockWaitSteps = 200;
constexpr long kLockWaitStepNs = 10'000'000;

bool fail(int* err, int code) {
    if (err) *err = code;
    return false;
}

std::string dirOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The process's umask, read without changing it.
mode_t currentUmask() {
    static const mode_t mask = [] {
        mode_t m = 022;
        if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
            char line[256];
            unsigned value = 0;
            while (std::fgets(line, sizeof line, f))
                if (std::sscanf(line, "Umask: %o", &value) == 1) m = static_cast<mode_t>(value);
            std::fclose(f);
        }
        return m;
    }();
    return mask;
}

// Whether the group is the user's own (named after the user, with no other member), as
// distributions make one group per user.
bool privateGroup(gid_t gid, uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    const group* gr = ::getgrgid(gid);
    if (!pw || !gr || pw->pw_gid != gid || std::strcmp(pw->pw_name, gr->gr_name) != 0) return false;
    for (char** m = gr->gr_mem; *m; ++m)
        if (std::strcmp(*m, pw->pw_name) != 0) return false;
    return true;
}

// A link of ours that others cannot swap for another: they may not write its directory, or
// the directory is sticky and owned by us or by root.
bool followable(const std::string& link, const struct ::stat& ls) {
    const uid_t me = ::geteuid();
    if (ls.st_uid != me) return false;
    const std::string dir = dirOf(link);
    if (!writableByOthers(dir)) return true;
    struct ::stat ds {};
    return ::stat(dir.c_str(), &ds) == 0 && (ds.st_mode & S_ISVTX) && (ds.st_uid == me || ds.st_uid == 0);
}

void pause10ms() {
    timespec t{0, kLockWaitStepNs};
    ::nanosleep(&t, nullptr);
}

// The target opened and locked, so that two saves of one file (two copies of the program on
// one home) take turns; -1 when it cannot be opened. A lock another program keeps for long is
// not waited for beyond a couple of seconds.
int lockFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    for (int i = 0; i < kLockWaitSteps && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; ++i) pause10ms();
    return fd;
}

// A new temporary file for `name` in `dir`, for the owner alone until its mode is set, and
// locked for as long as it is open: a later start removes only temporary files no save holds.
int lockedTemporary(const std::string& dir, const std::string& name, std::string& path, int* err) {
    for (int i = 0; i < kTries; ++i) {
        path = temporaryPattern(dir, name);
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) {
            fail(err, errno);
            return -1;
        }
        struct ::stat a {}, b{};
        // Removed by a start in between? Then another name.
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_ino == b.st_ino &&
            a.st_dev == b.st_dev)
            return fd;
        ::close(fd);
    }
    fail(err, EEXIST);
    return -1;
}

bool writeAll(int fd, const char* p, std::size_t n, off_t at) {
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, n, at);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = ENOSPC;
            return false;
        }
        p += w, n -= static_cast<std::size_t>(w), at += w;
    }
    return true;
}

// All of `from` written to `to` from the start; the size of `from` in `size`.
bool copyContents(int from, int to, off_t& size) {
    char buf[65536];
    size = 0;
    for (;;) {
        const ssize_t n = ::pread(from, buf, sizeof buf, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(to, buf, static_cast<std::size_t>(n), size)) return false;
        size += n;
    }
}

// Makes a rename in the directory last through a crash. A filesystem that cannot sync a
// directory has nothing more to do.
void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The old file's group (and owner, for root) on the new one; a group the user is not in
// cannot be given, and the new file then has the user's.
void keepOwnership(int fd, const struct ::stat& old) {
    if (::geteuid() == 0) {
        [[maybe_unused]] const int r = ::fchown(fd, old.st_uid, old.st_gid);
        return;
    }
    struct ::stat now {};
    if (::fstat(fd, &now) == 0 && now.st_gid != old.st_gid) [[maybe_unused]] const int r = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

enum class Existing : std::uint8_t { Replaced, Kept };

// Gives the file at `from` the name `to`; a file already named so is replaced, or kept (the
// rename then fails with EEXIST).
bool renameTo(const std::string& from, const std::string& to, Existing existing, int* err) {
    if (existing == Existing::Kept) return renameNoReplace(from, to, err);
    return ::rename(from.c_str(), to.c_str()) == 0 || fail(err, errno);
}

// A whole copy of `from` made as `path` (taking the name only when it is complete), with the
// mode and group of `like`.
bool copyAs(int from, const struct ::stat& like, const std::string& path, Existing existing, int* err) {
    std::string temp;
    const int fd = lockedTemporary(dirOf(path), nameOf(path), temp, err);
    if (fd < 0) return false;
    keepOwnership(fd, like);
    off_t size = 0;
    int e = 0;
    bool ok = ::fchmod(fd, like.st_mode & 07777) == 0 && copyContents(from, fd, size) && ::fsync(fd) == 0;
    if (!ok) e = errno;
    else ok = renameTo(temp, path, existing, &e);
    if (!ok) ::unlink(temp.c_str());
    ::close(fd);
    if (!ok) return fail(err, e);
    syncDirectory(dirOf(path));
    return true;
}

FileIdentity identityOfStat(const struct ::stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

} // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct ::stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return identityOfStat(st);
}

bool writableByOthers(const std::string& dir) {
    struct ::stat st {};
    if (::stat(dir.c_str(), &st) != 0) return false;
    const uid_t me = ::geteuid();
    if (st.st_mode & S_IWOTH) return true;
    if (st.st_uid != me && st.st_uid != 0) return true; // its owner may always make it writable
    return (st.st_mode & S_IWGRP) && !privateGroup(st.st_gid, me);
}

std::unique_ptr<Replacement> Replacement::begin(const std::string& path, const ReplaceOptions& options, int* err) {
    std::unique_ptr<Replacement> r(new Replacement);
    struct ::stat& st = r->old_;
    r->target_ = path;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return fail(err, errno), nullptr;
    } else {
        if (S_ISLNK(st.st_mode)) {
            if (!followable(path, st)) return fail(err, ELOOP), nullptr;
            const auto real = realPath(path);
            if (!real || ::lstat(real->c_str(), &st) != 0) return fail(err, ENOENT), nullptr;
            r->target_ = *real;
        }
        if (!S_ISREG(st.st_mode)) return fail(err, S_ISDIR(st.st_mode) ? EISDIR : EACCES), nullptr;
        if ((st.st_mode & S_IWUSR) == 0) return fail(err, EACCES), nullptr;
        r->exists_ = true;
    }
    const bool shared = r->exists_ && (st.st_nlink > 1 || st.st_uid != ::geteuid());
    r->inPlace_ = options.keepHardLinks && shared;
    if (r->exists_) r->targetLock_ = lockFile(r->target_);

    int e = 0;
    r->fd_ = lockedTemporary(dirOf(r->target_), nameOf(r->target_), r->temporary_, &e);
    if (r->fd_ < 0) {
        r->temporary_.clear();
        // A writable file in a directory where nothing may be made is still written in place.
        if (!(options.keepHardLinks && r->exists_ && (e == EACCES || e == EPERM))) return fail(err, e), nullptr;
        r->fd_ = ::memfd_create("quillox-save", MFD_CLOEXEC);
        if (r->fd_ < 0) return fail(err, e), nullptr;
        r->inPlace_ = true;
    }
    mode_t mode = 0600;
    if (options.mode == NewMode::Kept) mode = r->exists_ ? (st.st_mode & 07777) : (0666 & ~currentUmask());
    if (r->inPlace_) mode &= 0777; // the copy beside the file runs nothing as anyone
    if (r->exists_ && options.mode == NewMode::Kept && !r->inPlace_) keepOwnership(r->fd_, st);
    if (::fchmod(r->fd_, mode) != 0) return fail(err, errno), nullptr;
    return r;
}

Replacement::~Replacement() {
    if (!installed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    if (fd_ >= 0) ::close(fd_);
    if (targetLock_ >= 0) ::close(targetLock_);
}

bool Replacement::flush(int* err) { return ::fsync(fd_) == 0 || fail(err, errno); }

bool Replacement::unchanged(const FileIdentity& expected) const {
    const auto now = identityOf(target_);
    return now && *now == expected;
}

bool Replacement::backUp(const std::string& backup, int* err) {
    if (!exists_) return true;
    const std::string dir = dirOf(backup);
    std::string temp;
    bool linked = false;
    for (int i = 0; i < kTries && !linked; ++i) {
        temp = temporaryName(dir, nameOf(backup));
        if (::link(target_.c_str(), temp.c_str()) == 0) linked = true;
        else if (errno != EEXIST) break;
    }
    if (!linked) {
        // No second name for it here (another filesystem, or links not allowed): a copy.
        const int from = ::open(target_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (from < 0) return fail(err, errno);
        const bool ok = copyAs(from, old_, backup, Existing::Replaced, err);
        ::close(from);
        return ok;
    }
    // The target is locked meanwhile, so no start takes the new name for a leftover.
    const bool renamed = ::rename(temp.c_str(), backup.c_str()) == 0;
    const int e = errno;
    // Both names were links of one file already (a save killed after its backup): the
    // rename changed nothing, and the temporary name goes.
    struct ::stat left {};
    if (::lstat(temp.c_str(), &left) == 0) ::unlink(temp.c_str());
    if (!renamed) return fail(err, e);
    if (dir != dirOf(target_)) syncDirectory(dir);
    return true;
}

bool Replacement::install(int* err) {
    if (inPlace_) return installInPlace(err);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail(err, errno);
    installed_ = true;
    syncDirectory(dirOf(target_));
    return true;
}

bool Replacement::installInPlace(int* err) {
    // The whole copy first, under a name that says what it is; the file is then rewritten
    // from it. A kill in between leaves the old file whole, one during the rewrite the copy.
    if (!temporary_.empty()) {
        const std::string copy = copyNameOf(target_, temporary_);
        int e = 0;
        if (!renameNoReplace(temporary_, copy, &e)) return fail(err, e);
        temporary_.clear();
        copyLeft_ = copy;
        syncDirectory(dirOf(target_));
    }
    struct ::stat now {};
    if (::fstat(fd_, &now) != 0) return fail(err, errno);
    struct ::statvfs vfs {};
    if (::statvfs(dirOf(target_).c_str(), &vfs) == 0) {
        const auto freeBytes = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
        if (now.st_size > old_.st_size && static_cast<unsigned long long>(now.st_size - old_.st_size) > freeBytes)
            return fail(err, ENOSPC);
    }
    const int out = ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (out < 0) return fail(err, errno);
    off_t size = 0;
    const bool ok = copyContents(fd_, out, size) && ::ftruncate(out, size) == 0 && ::fsync(out) == 0;
    const int e = errno;
    const bool closed = ::close(out) == 0;
    if (!ok || !closed) return fail(err, ok ? errno : e);
    if (!copyLeft_.empty()) {
        ::unlink(copyLeft_.c_str());
        copyLeft_.clear();
        syncDirectory(dirOf(target_));
    }
    installed_ = true;
    return true;
}

std::optional<FileIdentity> Replacement::identity() const {
    if (inPlace_) return identityOf(target_);
    struct ::stat st {};
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    return identityOfStat(st);
}

bool Replacement::installAs(const std::string& other, int* err) {
    if (!temporary_.empty()) {
        int e = 0;
        if (renameNoReplace(temporary_, other, &e)) {
            installed_ = true;
            syncDirectory(dirOf(other));
            return true;
        }
        if (e != EXDEV) return fail(err, e);
    }
    // On another filesystem than the temporary file: a copy there.
    struct ::stat like {};
    if (::fstat(fd_, &like) != 0) return fail(err, errno);
    if (!copyAs(fd_, like, other, Existing::Kept, err)) return false;
    installed_ = true;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    return true;
}

} // namespace qx::host::fs
