#include "platform/host/fs/save_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace qx::host::fs {

namespace {

constexpr std::string_view kTemporaryMark = ".qx-";
constexpr std::string_view kCopyMark = ".qx-copy-";
constexpr std::size_t kTail = 6;
constexpr std::string_view kTailLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isTail(std::string_view t) {
    return t.size() == kTail && std::all_of(t.begin(), t.end(), [](char c) { return kTailLetters.find(c) != std::string_view::npos; });
}

// The part of `name` before `mark` + a tail; empty when `name` does not end that way.
std::string_view stemBefore(std::string_view name, std::string_view mark) {
    if (name.size() <= mark.size() + kTail) return {};
    const std::size_t at = name.size() - kTail - mark.size();
    if (name.substr(at, mark.size()) != mark || !isTail(name.substr(at + mark.size()))) return {};
    return name.substr(0, at);
}

std::string joined(const std::string& dir, std::string_view name) {
    std::string p = dir;
    if (p.empty() || p.back() != '/') p += '/';
    p += name;
    return p;
}

bool sameEntry(const struct ::stat& a, const struct ::stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens an entry of the directory that is a regular file of this user, never through a link.
int openOurs(int dirFd, const char* name, struct ::stat& st) {
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A temporary file is left alone while a save holds it locked (it is still being written).
void removeIfAbandoned(int dirFd, const char* name) {
    struct ::stat st {}, now{};
    const int fd = openOurs(dirFd, name, st);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dirFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameEntry(st, now))
        ::unlinkat(dirFd, name, 0);
    ::close(fd);
}

bool sameContents(int a, int b, off_t size) {
    char x[65536], y[65536];
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(a, x, sizeof x, at);
        if (n <= 0 || ::pread(b, y, static_cast<std::size_t>(n), at) != n || std::memcmp(x, y, static_cast<std::size_t>(n)) != 0)
            return false;
        at += n;
    }
    return true;
}

} // namespace

std::string temporaryPattern(const std::string& dir, std::string_view name) {
    return joined(dir, "." + std::string(name) + std::string(kTemporaryMark) + "XXXXXX");
}

std::string temporaryName(const std::string& dir, std::string_view name) {
    static unsigned long long seed = 0;
    if (seed == 0) {
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        seed = static_cast<unsigned long long>(t.tv_nsec) ^ (static_cast<unsigned long long>(::getpid()) << 32) ^ 0x9E3779B97F4A7C15ULL;
    }
    std::string tail;
    for (std::size_t i = 0; i < kTail; ++i) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        tail += kTailLetters[seed % kTailLetters.size()];
    }
    return joined(dir, "." + std::string(name) + std::string(kTemporaryMark) + tail);
}

bool isTemporaryName(std::string_view name) {
    const std::string_view stem = stemBefore(name, kTemporaryMark);
    return stem.size() > 1 && stem.front() == '.';
}

std::string copyNameOf(const std::string& path, std::string_view temporaryPath) {
    return path + std::string(kCopyMark) + std::string(temporaryPath.substr(temporaryPath.size() - kTail));
}

std::optional<std::string> fileOfCopy(std::string_view name) {
    const std::string_view stem = stemBefore(name, kCopyMark);
    if (stem.empty()) return std::nullopt;
    return std::string(stem);
}

std::vector<InterruptedSave> clearLeftovers(const std::string& dir) {
    std::vector<InterruptedSave> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return out;
    const int dirFd = ::dirfd(d);
    std::vector<std::string> temporaries, copies;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (fileOfCopy(name)) copies.emplace_back(name);
        else if (isTemporaryName(name)) temporaries.emplace_back(name);
    }
    for (const std::string& t : temporaries) removeIfAbandoned(dirFd, t.c_str());
    for (const std::string& c : copies) {
        struct ::stat cs {}, fst{};
        const int copy = openOurs(dirFd, c.c_str(), cs);
        if (copy < 0) continue;
        const std::string file = *fileOfCopy(c);
        const int f = ::openat(dirFd, file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        const bool same = f >= 0 && ::fstat(f, &fst) == 0 && fst.st_size == cs.st_size && sameContents(copy, f, cs.st_size);
        if (f >= 0) ::close(f);
        if (same) ::unlinkat(dirFd, c.c_str(), 0);
        else out.push_back({joined(dir, file), joined(dir, c)});
        ::close(copy);
    }
    ::closedir(d);
    return out;
}

} // namespace qx::host::fs
