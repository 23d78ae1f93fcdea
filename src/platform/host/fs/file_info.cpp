// Metadata of files and directories.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/host/fs/fs_internal.h"
#include "platform/host/fs/host_fs.h"

namespace qx::host::fs {

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// The local offset from UTC, asked of the C library once per quarter hour of file time
// (offsets change only at such boundaries), since asking costs more than the stat itself.
long utcOffsetAt(std::time_t t) {
    constexpr std::time_t kBucket = 900;
    thread_local std::time_t cachedBucket = -1;
    thread_local long cachedOffset = 0;
    const std::time_t bucket = t >= 0 ? t / kBucket : (t - kBucket + 1) / kBucket;
    if (bucket != cachedBucket) {
        std::tm tm{};
        localtime_r(&t, &tm);
        cachedOffset = tm.tm_gmtoff;
        cachedBucket = bucket;
    }
    return cachedOffset;
}

FileType typeOf(mode_t mode) {
    if (S_ISREG(mode)) return FileType::Regular;
    if (S_ISDIR(mode)) return FileType::Directory;
    return FileType::Other;
}

} // namespace

LocalTime localTimeOf(std::int64_t unixSeconds) {
    const std::int64_t local = unixSeconds + utcOffsetAt(static_cast<std::time_t>(unixSeconds));
    const std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    const std::int64_t secs = local - days * 86400;
    LocalTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

FileInfo infoOf(const struct ::stat& st) {
    FileInfo info;
    info.type = typeOf(st.st_mode);
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.mode = static_cast<std::uint32_t>(st.st_mode & 07777);
    info.ownerWritable = (st.st_mode & S_IWUSR) != 0;
    info.modified = localTimeOf(st.st_mtim.tv_sec);
    info.device = st.st_dev;
    info.inode = st.st_ino;
    info.links = st.st_nlink;
    return info;
}

std::optional<FileInfo> statEntryAt(int dirFd, const char* name) {
    constexpr unsigned kMask = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_MTIME;
    struct ::statx sx {};
    // A link that leads nowhere, an entry gone, or no statx here: the plain way tells which.
    if (::statx(dirFd, name, 0, kMask, &sx) != 0) return statAt(dirFd, name, nullptr);
    FileInfo info;
    info.type = typeOf(sx.stx_mode);
    info.size = sx.stx_size;
    info.mode = sx.stx_mode & 07777;
    info.ownerWritable = (sx.stx_mode & S_IWUSR) != 0;
    info.modified = localTimeOf(sx.stx_mtime.tv_sec);
    info.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    info.inode = sx.stx_ino;
    info.links = sx.stx_nlink;
    return info;
}

std::optional<FileInfo> statAt(int dirFd, const char* name, int* err) {
    struct ::stat st {};
    if (::fstatat(dirFd, name, &st, 0) == 0) return infoOf(st);
    const int e = errno;
    // A dangling symbolic link still is an entry: something that is no file.
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        FileInfo info = infoOf(st);
        info.type = FileType::Other;
        info.size = 0;
        return info;
    }
    if (err) *err = e;
    return std::nullopt;
}

std::optional<FileInfo> stat(const std::string& path, int* err) { return statAt(AT_FDCWD, path.c_str(), err); }

bool exists(const std::string& path) {
    struct ::stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool userMayWrite(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

std::optional<DirStamp> dirStamp(const std::string& path, int* err) {
    struct ::stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (err) *err = errno;
        return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (err) *err = ENOTDIR;
        return std::nullopt;
    }
    DirStamp s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return s;
}

} // namespace qx::host::fs

namespace qx::host::fs {

std::int64_t fileClockNowNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::int64_t monotonicNowNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts); // a few milliseconds fine, and cheap to ask
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

} // namespace qx::host::fs
